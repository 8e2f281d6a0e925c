// The totals tab without its window: the recomputation and the check of a
// confirmed box on small vouchers, as a cashier types them.
#include "sales/EstadoTotales.h"

#include "config/EstadoConfig.h"

#include "platform/vb/Currency.h"
#include "platform/vb/Variant.h"

#include <gtest/gtest.h>
#include <tuple>

namespace {

using vb::Currency;

Currency mon(double v) { return Currency::fromDouble(v); }

class EstadoTotalesTest : public ::testing::Test {
 protected:
  EstadoTotalesTest() : e(v, ajustes()) {
    estadoConfig().gCantidadDecimales = QStringLiteral("2");
    e.gMaxDto = mon(10);
  }
  static AjustesTotales ajustes() {
    AjustesTotales a;
    a.PIVA = QStringLiteral("21");
    return a;
  }
  // A customer's voucher of `neto` taxable at 21 %.
  void venta(double neto, double noGravado = 0) {
    v.totales.parcial = mon(neto + noGravado);
    v.totales.netoGravado = v.totales.netoGravado1 = mon(neto);
    v.totales.netoNoGravado = mon(noGravado);
    v.totales.alicIVA = QStringLiteral("21");
    v.totales.importeIVA = mon(neto * 0.21);
  }
  // The window's load: bases kept, first recomputation, texts remembered.
  void cargar() {
    e.tomarBases();
    e.CalcularTotales(true, true);
    e.recordarTextos();
  }
  ResultadoCampo tipear(const QString& campo, const QString& texto) {
    e.setTexto(campo, texto);
    return e.CampoValida(campo);
  }
  QString caja(const char* campo) const { return e.texto(QString::fromLatin1(campo)); }

  EdicionComprobante v;
  EstadoTotales e;
};

TEST_F(EstadoTotalesTest, ADiscountIsTakenFromTheTaxableAmountAndItsVat) {
  venta(1000);
  cargar();
  EXPECT_EQ(caja("TOTAL"), QStringLiteral("1,210.00"));
  const ResultadoCampo r = tipear(QStringLiteral("PorcentDescuento"), QStringLiteral("10"));
  EXPECT_TRUE(r.valido) << r.mensaje.toStdString();
  EXPECT_EQ(caja("ImpDescuento"), QStringLiteral("100.00"));
  EXPECT_EQ(caja("SubTOTAL"), QStringLiteral("900.00"));
  EXPECT_EQ(caja("NetoGravado"), QStringLiteral("900.00"));
  EXPECT_EQ(caja("ImporteIVA"), QStringLiteral("189.00"));
  EXPECT_EQ(caja("TOTAL"), QStringLiteral("1,089.00"));
  EXPECT_EQ(v.totales.total, mon(1089));
  EXPECT_EQ(v.totales.netoGravado1CDto, mon(900));
  EXPECT_EQ(v.totales.netoGravado, mon(1000)) << "the caller's taxable amount stays as passed";

  // Again: the discount starts from the kept amounts, never twice.
  e.CalcularTotales(true, true);
  EXPECT_EQ(caja("NetoGravado"), QStringLiteral("900.00"));
}

TEST_F(EstadoTotalesTest, ARefusedDiscountChangesNothing) {
  venta(1000);
  cargar();
  struct Caso {
    const char* texto;
    const char* mensaje;
  };
  for (const Caso& c : {Caso{"100.01", "El Porcentaje debe ser >= 0 y <= 100"},
                        Caso{"-1", "El Porcentaje debe ser >= 0 y <= 100"},
                        Caso{"diez", "El Campo debe ser numerico"},
                        Caso{"15", "* No se puede ingresar un descuento mayor al  10 %"},
                        Caso{"15", "* No se puede ingresar un descuento mayor al  10 %"}}) {
    SCOPED_TRACE(c.texto);
    const ResultadoCampo r = tipear(QStringLiteral("PorcentDescuento"), QString::fromLatin1(c.texto));
    EXPECT_FALSE(r.valido);
    EXPECT_TRUE(e.mCampoInvalido);
    EXPECT_EQ(r.mensaje, QString::fromUtf8(c.mensaje));
    EXPECT_EQ(r.foco, QStringLiteral("PorcentDescuento"));
    EXPECT_EQ(v.totales.descuento, 0);
    EXPECT_EQ(e.mAntPorcentDescuento, QStringLiteral("0.00"));
    EXPECT_FALSE(e.mRecalcularIva || e.mRecalcularIvaRec || e.mRecalcularIva2);
    EXPECT_EQ(caja("TOTAL"), QStringLiteral("1,210.00"));
  }
  // An allowed value afterwards is taken; exactly 100 passes the limit.
  EXPECT_TRUE(tipear(QStringLiteral("PorcentDescuento"), QStringLiteral("5")).valido);
  EXPECT_EQ(caja("NetoGravado"), QStringLiteral("950.00"));
  EXPECT_TRUE(tipear(QStringLiteral("PorcentDescuento"), QStringLiteral("100")).valido);
  EXPECT_EQ(caja("TOTAL"), QStringLiteral("0.00"));
  // A supplier's voucher has no limit.
  v.cabecera.esProveedores = true;
  EXPECT_TRUE(tipear(QStringLiteral("PorcentDescuento"), QStringLiteral("50")).valido);
}

TEST_F(EstadoTotalesTest, ADiscountAmountBecomesItsPercentage) {
  venta(1000);
  cargar();
  EXPECT_TRUE(tipear(QStringLiteral("ImpDescuento"), QStringLiteral("121")).valido);
  EXPECT_DOUBLE_EQ(v.totales.descuento, 10);
  EXPECT_EQ(caja("NetoGravado"), QStringLiteral("900.00"));

  // Above the total: a percentage above 100, refused by the nested check.
  const ResultadoCampo r = tipear(QStringLiteral("ImpDescuento"), QStringLiteral("5000"));
  EXPECT_FALSE(r.valido);
  EXPECT_EQ(r.mensaje, QStringLiteral("El Porcentaje debe ser >= 0 y <= 100"));
  EXPECT_EQ(r.foco, QStringLiteral("PorcentDescuento"));

  // With the total at zero there is no percentage: refused, never passed.
  e.setTexto(QStringLiteral("Total"), QStringLiteral("0.00"));
  const ResultadoCampo cero = tipear(QStringLiteral("ImpDescuento"), QStringLiteral("50"));
  EXPECT_FALSE(cero.valido);
  EXPECT_FALSE(cero.mensaje.isEmpty());
  EXPECT_TRUE(e.mCampoInvalido);
}

TEST_F(EstadoTotalesTest, AnAdvanceIsTakenFromTheTaxableThenTheUntaxableAmount) {
  struct Caso {
    double neto, noGravado, anticipo;
    const char *netoVisto, *noGravadoVisto;
  };
  for (const Caso& c : {Caso{1000, 0, 300, "700.00", "0.00"}, Caso{200, 500, 300, "0.00", "400.00"},
                        Caso{200, 100, 1000, "0.00", "0.00"}}) {
    SCOPED_TRACE(c.anticipo);
    EdicionComprobante vars;
    EstadoTotales est(vars, ajustes());
    vars.totales.netoGravado = mon(c.neto);
    vars.totales.netoNoGravado = mon(c.noGravado);
    vars.totales.alicIVA = QStringLiteral("21");
    vars.totales.importeFCAnticipo = mon(c.anticipo);
    est.tomarBases();
    est.CalcularTotales(true, true);
    EXPECT_EQ(est.texto(QStringLiteral("NetoGravado")), QString::fromLatin1(c.netoVisto));
    EXPECT_EQ(est.texto(QStringLiteral("NetoNoGravado")), QString::fromLatin1(c.noGravadoVisto));
  }
}

TEST_F(EstadoTotalesTest, TheTotalIsTheSumOfTheAmountsShown) {
  venta(100);
  v.totales.importeIVA = mon(21.02);
  e.setTexto(QStringLiteral("TxtTot_Debitos"), QStringLiteral("121.00"));
  cargar();
  // The marks of the load recompute 21.00; a VAT typed on a supplier's voucher stays.
  EXPECT_EQ(caja("TOTAL"), QStringLiteral("121.00"));
  v.cabecera.esProveedores = true;
  EXPECT_TRUE(tipear(QStringLiteral("ImporteIVA"), QStringLiteral("21.02")).valido);
  EXPECT_EQ(caja("TOTAL"), QStringLiteral("121.02")) << "no total shown before is kept, however close";
  EXPECT_EQ(caja("TxtTot_Debitos"), QStringLiteral("121.02"));
}

TEST_F(EstadoTotalesTest, ATaxedCardSurchargeIsNeitherDiscountedNorReduced) {
  venta(1010);
  v.totales.descuento = 10;
  for (const auto& [detalle, sinIva, conIva] : {std::tuple{"Recargo", 10.0, 12.10}, std::tuple{" Recargo", 99.0, 99.0}}) {
    const int i = v.otros.agregar();
    v.otros.ponerTexto(i, lineas::coloc::kDetalle, QString::fromLatin1(detalle));
    v.otros.poner(i, lineas::coloc::kImporteSinIva, vb::Variant(mon(sinIva)));
    v.otros.poner(i, lineas::coloc::kImporte, vb::Variant(mon(conIva)));
  }
  cargar();
  EXPECT_EQ(caja("NetoGravado"), QStringLiteral("910.00"));
  EXPECT_EQ(e.sesion.recargoTarjeta(), mon(12.10)) << "a concept with a leading blank is no surcharge";
}

TEST_F(EstadoTotalesTest, VatRatesWithinZeroToAHundred) {
  venta(1000);
  cargar();
  struct Caso {
    const char* texto;
    bool valido;
    const char* iva;
  };
  for (const Caso& c : {Caso{"0", true, "0.00"}, Caso{"100", true, "1000.00"}, Caso{"100.01", false, nullptr},
                        Caso{"-1", false, nullptr}, Caso{"10.5", true, "105.00"}}) {
    SCOPED_TRACE(c.texto);
    const QString antes = caja("ImporteIVA");
    const ResultadoCampo r = tipear(QStringLiteral("AlicIva"), QString::fromLatin1(c.texto));
    EXPECT_EQ(r.valido, c.valido);
    if (c.valido) {
      EXPECT_EQ(caja("ImporteIVA"), QString::fromLatin1(c.iva));
    } else {
      EXPECT_EQ(r.mensaje, QStringLiteral("La Alicuota de Iva debe ser mayor a cero y menor o igual a 100"));
      EXPECT_EQ(caja("ImporteIVA"), antes);
    }
  }
}

TEST_F(EstadoTotalesTest, SupplierChainedDiscountsStayWithinAHundred) {
  v.cabecera.esProveedores = true;
  venta(1000);
  e.ajustes.UsaMultiplesDescuentosCompras = true;
  v.totales.porcMDescuento = {10, 5, 0, 0, 0};
  cargar();
  EXPECT_EQ(v.totales.impMDescuento[0], mon(100));
  EXPECT_EQ(v.totales.impMDescuento[1], mon(45));
  EXPECT_EQ(caja("ImpMDescuento2"), QStringLiteral("855"));
  EXPECT_EQ(caja("lblTotalDescontado"), QStringLiteral("145"));
  EXPECT_EQ(caja("Parcial"), QStringLiteral("1000.00")) << "the partial shows them not";

  const ResultadoCampo r = tipear(QStringLiteral("PorcMDescuento3"), QStringLiteral("150"));
  EXPECT_FALSE(r.valido);
  EXPECT_EQ(r.mensaje, QStringLiteral("El Porcentaje debe ser >= 0 y <= 100"));
  EXPECT_EQ(v.totales.porcMDescuento[2], 0);
  EXPECT_TRUE(tipear(QStringLiteral("PorcMDescuento3"), QStringLiteral("50")).valido);
  EXPECT_EQ(v.totales.porcMDescuento[2], 50);
}

TEST_F(EstadoTotalesTest, ATabDiscountNeedsASubtotal) {
  venta(1000);
  v.totales.serviciosSinIVA = mon(0);
  cargar();
  EXPECT_TRUE(tipear(QStringLiteral("PorcentDescuento1"), QStringLiteral("0")).valido);
  const ResultadoCampo r = tipear(QStringLiteral("PorcentDescuento1"), QStringLiteral("5"));
  EXPECT_FALSE(r.valido);
  EXPECT_EQ(r.mensaje, QStringLiteral("No puede descontar Servicios porque el Importe es 0.00"));
  EXPECT_EQ(r.valor, QStringLiteral("0.00"));
  EXPECT_EQ(v.totales.descuento1, 0);
}

TEST_F(EstadoTotalesTest, ATypedTotalMustBeAPositiveNumber) {
  venta(100);
  cargar();
  EXPECT_EQ(tipear(QStringLiteral("TOTAL"), QStringLiteral("abc")).mensaje,
            QString::fromUtf8("Debe Ingresar un valor numérico."));
  EXPECT_EQ(tipear(QStringLiteral("TOTAL"), QStringLiteral("-5")).mensaje, QStringLiteral("Debe ingresar un positivo."));
  EXPECT_TRUE(tipear(QStringLiteral("TOTAL"), QStringLiteral("99.999")).valido);
  EXPECT_EQ(caja("TOTAL"), QStringLiteral("100.00"));
  EXPECT_TRUE(tipear(QStringLiteral("ITC"), QStringLiteral("anything")).valido) << "no branch: passes";
}

TEST_F(EstadoTotalesTest, TheLoadTakesTheRatesFromSettingsAndVatConditions) {
  struct Caso {
    const char *alicIva, *condicion;
    int condEmpresa;
    const char *iva, *ivaRec;
  };
  for (const Caso& c : {Caso{"0", "1", 1, "21", "0"}, Caso{"0.00", " 2 ", 1, "21", "10.5"},
                        Caso{"10.5", "6", 1, "10.5", "10.5"}, Caso{"21", "2", 5, "0", "0"},
                        Caso{"21", "1", 7, "0", "0"}}) {
    SCOPED_TRACE(c.alicIva);
    EdicionComprobante vars;
    AjustesTotales a = ajustes();
    a.PIVARec = QStringLiteral("10.5");
    EstadoTotales est(vars, a);
    vars.totales.alicIVA = QString::fromLatin1(c.alicIva);
    vars.cabecera.condicionIVA = QString::fromLatin1(c.condicion);
    vars.totales.netoGravado = mon(100);
    est.cargar(c.condEmpresa);
    EXPECT_EQ(vars.totales.alicIVA, QString::fromLatin1(c.iva));
    EXPECT_EQ(vars.totales.alicIVARec, QString::fromLatin1(c.ivaRec));
    // Every remembered text equals its box: an unchanged box is seen unchanged.
    EXPECT_EQ(est.mAntAlicIva, est.texto(QStringLiteral("AlicIva")));
    EXPECT_EQ(est.mAntImporteIVA, est.texto(QStringLiteral("ImporteIVA")));
    EXPECT_TRUE(est.CampoValida(QStringLiteral("AlicIva")).valido);
    EXPECT_FALSE(est.mRecalcularIva);
  }
}

}  // namespace
