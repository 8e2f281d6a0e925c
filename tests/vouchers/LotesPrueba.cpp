#include "LotesPrueba.h"

namespace lotesprueba {

namespace {

QString literal(const char* t) {
  return t ? QStringLiteral("'%1'").arg(QString::fromUtf8(t).replace(u'\'', QStringLiteral("''"))) : QStringLiteral("NULL");
}

}  // namespace

PruebaLotes::PruebaLotes()
    : BaseDatosPrueba({.prefijoPg = QStringLiteral("kt_lotes"),
                       .nombre = QStringLiteral("lotes"),
                       .contenido = ktprueba::OpcionesBase::Contenido::Esquema,
                       .vaciarEnPg = {QStringLiteral("TA_CONFIGURACION"), QStringLiteral("V_MA_ARTICULOS"),
                                      QStringLiteral("STK_SERIES_Y_LOTES"), QStringLiteral("STK_SALDOS_UNIDADES"),
                                      QStringLiteral("STK_LOTES_AUTOMATICOS"), QStringLiteral("V_MV_STOCK"),
                                      QStringLiteral("AC_SALDOSLAYOUT"), QStringLiteral("MA_POSICIONES"),
                                      QStringLiteral("S_TA_EQUIV")}}) {}

void PruebaLotes::configurar(const QString& clave, const QString& valor) {
  ejecutar(QStringLiteral("DELETE FROM TA_CONFIGURACION WHERE CLAVE = '%1'").arg(clave));
  ejecutar(QStringLiteral("INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, VALOR) VALUES ('DATOS', '%1', '%2')")
               .arg(clave, valor));
}

void PruebaLotes::articulo(const QString& codigo, bool serie, bool lote, const QString& unidad) {
  ejecutar(QStringLiteral("INSERT INTO V_MA_ARTICULOS (IDARTICULO, DESCRIPCION, IDUNIDAD, USASERIE, USALOTE) "
                          "VALUES ('%1', 'ARTICULO %1', '%2', %3, %4)")
               .arg(QString(codigo).replace(u'\'', QStringLiteral("''")), unidad)
               .arg(serie ? 1 : 0)
               .arg(lote ? 1 : 0));
}

void PruebaLotes::stock(const QString& articulo, const QString& deposito, const char* lote, const char* serie,
                        double cantidad, const char* posicion) {
  ejecutar(QStringLiteral("INSERT INTO STK_SERIES_Y_LOTES (IDARTICULO, IDDEPOSITO, NROLOTE, NROSERIE, IDPOSICION, "
                          "CANTIDAD) VALUES ('%1', '%2', %3, %4, %5, %6)")
               .arg(QString(articulo).replace(u'\'', QStringLiteral("''")), deposito, literal(lote), literal(serie),
                    literal(posicion))
               .arg(cantidad));
}

}  // namespace lotesprueba
