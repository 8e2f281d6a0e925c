#include "TotalesPrueba.h"

#include "config/EstadoConfig.h"

#include <QDate>

namespace totalesprueba {

PruebaTotales::PruebaTotales()
    : BaseDatosPrueba({.prefijoPg = QStringLiteral("kt_totales"),
                       .nombre = QStringLiteral("totales"),
                       .contenido = ktprueba::OpcionesBase::Contenido::Esquema,
                       .vaciarEnPg = {QStringLiteral("TA_CONFIGURACION")}}) {}

void PruebaTotales::despuesDeAbrir() {
  estadoConfig().gCantidadDecimales = QStringLiteral("2");
  reponerFixture();
}

void PruebaTotales::reponerFixture() {
  ejecutar(QStringLiteral("DELETE FROM V_TARIFARIO"));
  ejecutar(QStringLiteral("DELETE FROM V_MA_ARTICULOS"));
  ejecutar(QStringLiteral("DELETE FROM TA_COTIZACION"));
  ejecutar(QStringLiteral(
      "INSERT INTO V_MA_ARTICULOS (IDARTICULO, DESCRIPCION, COSTO, PRECIO1, PRECIO2, PRECIO3, MONEDA, EXENTO, "
      "IMPUESTOS) VALUES "
      "('ART', 'Articulo', 50, 100, 121, 0, '1', 0, 5), "
      "('EXE', 'Exento', 50, 100, 121, 0, '1', 1, 0), "
      "('OFE', 'En oferta', 50, 100, 121, 80, '1', 0, 0), "
      "('DOL', 'En dolares', 5, 10, 12, 0, '2', 0, 0), "
      "('SOLO', 'Solo maestro', 20, 33.3333, 0, 0, '1', 0, 0)"));
  ejecutar(QStringLiteral(
      "INSERT INTO V_TARIFARIO (IDLISTA, TIPOLISTA, IDARTICULO, IDARTICULOPROVEEDOR, COSTO, PRECIO1, PRECIO2, "
      "PRECIO3, CANTIDADOF2, PRECIO9, CANTIDADOF3, PRECIO10, CONIVA, IDMONEDA) VALUES "
      "('   1', 'V', 'ART', 'PROV-ART', 80, 121, 200, 90, 6, 60, 12, 96, 1, 1), "
      "('   1', 'V', 'EXE', NULL, 80, 121, 200, 90, NULL, NULL, NULL, NULL, 1, 1), "
      "('   1', 'V', 'DOL', NULL, 8, 10, 12, 0, NULL, NULL, NULL, NULL, 0, 2), "
      "('   2', 'C', 'ART', 'P-100', 100, 100, 0, 0, NULL, NULL, NULL, NULL, 0, 1)"));
  ejecutar(QStringLiteral(
      "INSERT INTO TA_COTIZACION (FECHA_HORA, MONEDA1, MONEDA2) VALUES ('01/06/2024', 1, 350)"));
}

QString PruebaTotales::fechaRelativa(int dias) {
  return u'\'' + QDate::currentDate().addDays(dias).toString(QStringLiteral("dd/MM/yyyy")) + u'\'';
}

}  // namespace totalesprueba
