// What a totals object reads when it is created, and its VAT and discount arithmetic.
#include "TotalesPrueba.h"

#include "sales/clsTotales.h"

#include "platform/vb/App.h"
#include "platform/vb/Currency.h"

namespace totalesprueba {
namespace {

using Totales = PruebaTotales;

// The settings are read once, when the object is created.
TEST_P(Totales, LosAjustesSeLeenAlCrearElObjeto) {
  ejecutar(QStringLiteral(
      "INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, VALOR) VALUES ('DATOS', 'ClasePrecioOferta', '3'), "
      "('DATOS', 'OfertaPorDescuento', 'si'), ('DATOS', 'Clase2ConIVA', ' SI'), ('DATOS', 'PreciosFinales', 'SI'), "
      "('DATOS', 'CompraSoloLoDeLista', 'NO'), ('DATOS', 'MaestroArticuloConIVA', 'Si'), "
      "('DATOS', 'PIVARec', '3')"));
  clsTotales t;
  EXPECT_EQ(t.ajustes().ClasePrecioOferta, 3);
  EXPECT_TRUE(t.ajustes().OfertaPorDescuento);
  EXPECT_FALSE(t.ajustes().Clase2ConIVA);
  EXPECT_TRUE(t.ajustes().PreciosFinales);
  EXPECT_FALSE(t.ajustes().CompraSoloLoDeLista);
  EXPECT_TRUE(t.ajustes().MaestroArticuloConIVA);
  EXPECT_FALSE(t.ajustes().OfertaCantidadPrecioUnitario);
  EXPECT_EQ(t.ajustes().PIVARec, QStringLiteral("3"));
  EXPECT_FALSE(t.noCalculaDescuentos());
  EXPECT_FALSE(t.devolucionProveedor());

  ejecutar(QStringLiteral("UPDATE TA_CONFIGURACION SET VALOR = 'NO' WHERE CLAVE = 'OfertaPorDescuento'"));
  EXPECT_TRUE(t.ajustes().OfertaPorDescuento);
  EXPECT_FALSE(clsTotales().ajustes().OfertaPorDescuento);

  // The purchases program never prices at final prices; the counters always do.
  vb::App::setEXEName(QStringLiteral("compras"));
  EXPECT_FALSE(clsTotales().ajustes().PreciosFinales);
  ejecutar(QStringLiteral("UPDATE TA_CONFIGURACION SET VALOR = 'NO' WHERE CLAVE = 'PreciosFinales'"));
  vb::App::setEXEName(QStringLiteral("PuntoDeVenta"));
  EXPECT_TRUE(clsTotales().ajustes().PreciosFinales);
  vb::App::setEXEName(QStringLiteral("tarifario"));
}

TEST_P(Totales, AritmeticaDeIvaYDescuentos) {
  const clsTotales t;
  const struct {
    double importe, tasa, conIva, sinIva, dto;
  } casos[] = {
      {100, 21, 121, 82.6446, 21},   {121, 21, 146.41, 100, 25.41}, {100, 0, 100, 100, 0},
      {0, 21, 0, 0, 0},              {10.5, 10.5, 11.6025, 9.5023, 1.1025}, {-100, 21, -121, -82.6446, -21},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(testing::Message() << c.importe << " " << c.tasa);
    EXPECT_EQ(t.ImporteConIva(m(c.importe), c.tasa), m(c.conIva));
    EXPECT_EQ(t.ImporteSinAlicIva(m(c.importe), c.tasa), m(c.sinIva));
    EXPECT_EQ(t.ImportePorcentajeDto(m(c.importe), c.tasa), m(c.dto));
  }
}

INSTANTIATE_TEST_SUITE_P(Motores, Totales, KT_MOTORES);

}  // namespace
}  // namespace totalesprueba
