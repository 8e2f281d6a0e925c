#include "PruebaStock.h"

namespace stockprueba {

PruebaStock::PruebaStock()
    : BaseDatosPrueba({.prefijoPg = QStringLiteral("kt_stock"),
                       .nombre = QStringLiteral("stock"),
                       .contenido = ktprueba::OpcionesBase::Contenido::Esquema,
                       .vaciarEnPg = {QStringLiteral("TA_CONFIGURACION"), QStringLiteral("V_TA_CPTE"),
                                      QStringLiteral("V_MV_CPTE"), QStringLiteral("V_MV_CPTEINSUMOS"),
                                      QStringLiteral("V_MV_STOCK"), QStringLiteral("V_MV_CARGOS"),
                                      QStringLiteral("V_MV_CPTEACCIONES"), QStringLiteral("V_TA_MOTIVOSTOCK"),
                                      QStringLiteral("V_TA_MOTIVOVTA"), QStringLiteral("V_TA_INPUT_VENTAS"),
                                      QStringLiteral("V_MA_ARTICULOS"), QStringLiteral("MV_ASIENTOS"),
                                      QStringLiteral("MV_ASIENTOS_CTROL"), QStringLiteral("MA_SUBDIARIOS"),
                                      QStringLiteral("MA_SUBDIARIOSCOMPROBANTES"),
                                      QStringLiteral("V_MV_CTROL_CPTE"), QStringLiteral("C_MV_CPTE"),
                                      QStringLiteral("MV_PREPARACION"), QStringLiteral("MV_PREPARACION_DETALLES"),
                                      QStringLiteral("V_MV_CPTETERCEROS"), QStringLiteral("MV_APLICACION")}}) {}

void PruebaStock::tipo(const QString& codigo, const QString& sistema, const QString& signo, const QString& es,
                       const QString& debeHaber) {
  ejecutar(QStringLiteral("INSERT INTO V_TA_CPTE (CODIGO, TALONARIO, SISTEMA, SIGNO, ES, DEBEHABER) "
                          "VALUES (%1, 1, %2, %3, %4, %5)")
               .arg(codigo, sistema, signo, es, debeHaber));
}

void PruebaStock::configurar(const QString& clave, const QString& valor) {
  ejecutar(QStringLiteral("DELETE FROM TA_CONFIGURACION WHERE CLAVE = '%1'").arg(clave));
  ejecutar(QStringLiteral("INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, VALOR) VALUES ('DATOS', '%1', '%2')")
               .arg(clave, valor));
}

}  // namespace stockprueba
