// What the totals tab does when the focus enters or leaves a box and when a
// total is typed by hand, without the window.
#include "sales/EstadoTotales.h"

#include "config/EstadoConfig.h"

#include <gtest/gtest.h>

namespace {

using vb::Currency;

Currency importe(double v) { return Currency::fromDouble(v); }

class FocoTotalesTest : public ::testing::Test {
 protected:
  FocoTotalesTest() : e(v, AjustesTotales{}) { estadoConfig().gCantidadDecimales = QStringLiteral("2"); }
  void cargar(bool proveedor, bool totalManual) {
    v.cabecera.esProveedores = proveedor;
    v.totales.totalManual = totalManual;
    v.totales.alicIVA = QStringLiteral("21");
    v.totales.parcial = v.totales.netoGravado = v.totales.netoGravado1 = importe(1000);
    v.totales.importeIVA = importe(210);
    e.tomarBases();
    e.CalcularTotales(true, true);
    e.recordarTextos();
    e.fijarBloqueos();
  }
  void poner(const char* campo, const char* texto) { e.setTexto(QString::fromLatin1(campo), QString::fromLatin1(texto)); }
  QString caja(const char* campo) const { return e.texto(QString::fromLatin1(campo)); }

  EdicionComprobante v;
  EstadoTotales e;
};

TEST_F(FocoTotalesTest, ASuppliersTypedNetsBecomeTheWindowsNets) {
  cargar(true, false);
  poner("NetoGravado", "500");
  poner("NetoNoGravado", "20");
  e.alResaltar(QStringLiteral("NetoGravado"));
  e.alResaltar(QStringLiteral("netonogravado"));
  EXPECT_EQ(v.totales.netoGravado, importe(500));
  EXPECT_EQ(e.totales.base.netoGravado, importe(500));
  EXPECT_EQ(v.totales.netoNoGravado, importe(20));
  EXPECT_EQ(e.totales.base.netoNoGravado, importe(20));
  // Nothing is taken while accepting.
  poner("NetoGravado", "700");
  e.mTotalesCongelados = true;
  e.alResaltar(QStringLiteral("NetoGravado"));
  EXPECT_EQ(v.totales.netoGravado, importe(500));
}

TEST_F(FocoTotalesTest, ACustomersNetsAreShownNotTaken) {
  cargar(false, false);
  poner("NetoGravado", "500");
  e.alResaltar(QStringLiteral("NetoGravado"));
  EXPECT_EQ(v.totales.netoGravado, importe(1000));
  EXPECT_TRUE(e.bloqueados.contains(QStringLiteral("NETOGRAVADO")));
  EXPECT_TRUE(e.deshabilitados.contains(QStringLiteral("PARCIAL")));
}

TEST_F(FocoTotalesTest, WithATotalTypedByHandTheTabRowsMakeThePartial) {
  cargar(false, true);
  EXPECT_TRUE(e.bloqueados.contains(QStringLiteral("TOTAL")));
  poner("SubServicios", "100");
  poner("SubArticulos", "50.5");
  poner("SubOtrosConceptos", "0");
  e.alResaltar(QStringLiteral("SubArticulos"));
  EXPECT_FALSE(e.bloqueados.contains(QStringLiteral("TOTAL"))) << "the total may be typed now";
  EXPECT_EQ(v.totales.parcial, importe(150.5));
  EXPECT_EQ(e.totales.base.parcial, importe(150.5));
  EXPECT_EQ(v.totales.netoGravado, importe(150.5));
  EXPECT_EQ(caja("Parcial"), QStringLiteral("150.50"));
  EXPECT_EQ(caja("NetoGravado"), QStringLiteral("150.50")) << "recomputed and shown";

  // A box outside the tab rows changes nothing.
  poner("SubArticulos", "1");
  e.alResaltar(QStringLiteral("PorcentDescuento"));
  EXPECT_EQ(v.totales.parcial, importe(150.5));
}

TEST_F(FocoTotalesTest, ATypedTotalGivesTheTaxableAmountLeftOfItsTaxes) {
  cargar(false, true);
  struct Caso {
    const char *total, *iva, *percepcion, *neto;
  };
  for (const Caso& c : {Caso{"100", "21", "0", "79.00"}, Caso{"10", "21", "0", "0.00"}, Caso{"130", "21", "9", "100.00"}}) {
    SCOPED_TRACE(c.total);
    poner("TOTAL", c.total);
    poner("ImporteIVA", c.iva);
    poner("PercepIb", c.percepcion);
    e.netoDesdeTotal();
    EXPECT_EQ(caja("NetoGravado"), QString::fromLatin1(c.neto));
  }
  EXPECT_EQ(v.totales.netoGravado, importe(1000)) << "only the box changes";
}

}  // namespace
