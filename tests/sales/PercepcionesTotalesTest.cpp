// The perceptions of the totals tab after a discount: charged again on the
// new base at their rate, dropped at or under the non-taxable minimum, only
// where the totalling would charge them; the total rebuilt.
#include "TotalesPrueba.h"

#include "sales/EstadoTotales.h"
#include "sales/PercepcionesTotales.h"

#include "config/EstadoConfig.h"
#include "data/DB_Dll.h"

namespace {

using totalesprueba::m;

class PercepcionesTotales : public ktprueba::BaseDatosPrueba {
 protected:
  PercepcionesTotales()
      : BaseDatosPrueba({.prefijoPg = QStringLiteral("kt_percepciones"),
                         .nombre = QStringLiteral("percepciones"),
                         .contenido = ktprueba::OpcionesBase::Contenido::Esquema,
                         .vaciarEnPg = {QStringLiteral("V_Ta_Percepcion"), QStringLiteral("TA_CONFIGURACION")}}) {}
  void despuesDeAbrir() override {
    estadoConfig().gCantidadDecimales = QStringLiteral("2");
    // 1: 3 % over 1000; 2 and 4: 3 %, a stored minimum of -10; 3: excluded
    // from the VAT computation; 5: 1.2346 % over nothing.
    ejecutar(QStringLiteral("INSERT INTO V_Ta_Percepcion (IdPercepcion, Percepcion, MinimoNoImponible, CIVA_Excluir3) "
                            "VALUES ('   1', 3, 1000, '0'), ('   2', 3, -10, '0'), ('   3', 3, 0, '1'), "
                            "('   4', 3, -10, '0'), ('   5', 1.2346, 0, '0')"));
    agentes(true, true);
  }
  void agentes(bool ganancias, bool percepcion) {
    ejecutar(QStringLiteral("DELETE FROM TA_CONFIGURACION"));
    ejecutar(QStringLiteral("INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, VALOR) VALUES ('DATOS', "
                            "'AGENTEDERETENCIONGAN', '%1'), ('DATOS', 'AGENTEDERETENCION', '%2')")
                 .arg(ganancias ? QStringLiteral("SI") : QStringLiteral("NO"),
                      percepcion ? QStringLiteral("SI") : QStringLiteral("NO")));
  }
  // A voucher as the window holds it: a perception of 1 on each code given.
  static EdicionComprobante voucher(const char* iva, const char* ib) {
    EdicionComprobante v;
    v.cabecera.idPercepIVA = QString::fromLatin1(iva);
    v.cabecera.idPercepIB = QString::fromLatin1(ib);
    v.totales.percepcionIVA = *iva ? m(1) : m(0);
    v.totales.percepcionIBrutos = *ib ? m(1) : m(0);
    v.totales.total = m(7);
    return v;
  }
  // The totals tab: `neto` taxed at 21 %, 5 untaxed, a discount of 10 %;
  // the perception boxes show what no code recomputes: nothing.
  static CamposPercepcion campos(double neto, double descuento = 10) {
    CamposPercepcion c;
    c.PorcentDescuento = descuento;
    c.NetoGravado = m(neto);
    c.ImporteIVA = m(neto * 0.21);
    c.NetoNoGravado = m(5);
    return c;
  }
};

TEST_P(PercepcionesTotales, FollowTheDiscountedBaseAndTheMinimum) {
  RecalculoPercepcion recalculo(db().gCnn());
  struct Caso {
    const char* nombre;
    const char *iva, *ib;
    double neto, percIva, percIb;
  } casos[] = {
      {"at the minimum nothing", "1", "", 1000, 0, 0},
      {"above it the whole base", "1", "", 1000.01, 30.0003, 0},
      {"a negative base charges back", "1", "", -5000, -150, 0},
      {"gross income, rounded to two decimals", "", "5", 1000, 0, 12.35},
      {"a negative minimum as stored for gross income", "", "2", 5, 0, 0.15},
      {"in absolute value for VAT", "4", "", 5, 0, 0},
      {"both", "1", "5", 2000, 60, 24.69},
      {"a code without row charges nothing", "9", "9", 2000, 0, 0},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    const CamposPercepcion f = campos(c.neto);
    const ResultadoPercepcion r = recalculo.RecalculaPercepcion(voucher(c.iva, c.ib), f, false);
    ASSERT_TRUE(r.recalculada);
    EXPECT_EQ(r.pPercepcionIVA, m(c.percIva));
    EXPECT_EQ(r.pPercepcionIBrutos, m(c.percIb));
    EXPECT_EQ(r.PercepIVA.has_value(), *c.iva != 0);
    EXPECT_EQ(r.PercepIb.has_value(), *c.ib != 0);
    EXPECT_EQ(r.pTotal, f.NetoGravado + f.ImporteIVA + f.NetoNoGravado + m(c.percIva) + m(c.percIb));
  }
  // The IVA perception keeps its four decimals; its box shows them plainly.
  const ResultadoPercepcion r = recalculo.RecalculaPercepcion(voucher("1", ""), campos(1000.01), true);
  EXPECT_EQ(*r.PercepIVA, vb::Variant(m(30.0003)).toString());
  EXPECT_EQ(r.TOTAL, QStringLiteral("1245.01"));
}

TEST_P(PercepcionesTotales, NothingWithoutDiscountOrOnAPurchaseOrWithoutPerceptions) {
  RecalculoPercepcion recalculo(db().gCnn());
  EdicionComprobante compra = voucher("1", "2");
  compra.cabecera.esProveedores = true;
  EdicionComprobante sin = voucher("1", "2");
  sin.totales.percepcionIVA = sin.totales.percepcionIBrutos = m(0);
  for (auto [v, f, forzar] : {std::tuple{voucher("1", "2"), campos(5000, 0), false},
                              std::tuple{compra, campos(5000), true}, std::tuple{sin, campos(5000), true}}) {
    const ResultadoPercepcion r = recalculo.RecalculaPercepcion(v, f, forzar);
    EXPECT_FALSE(r.recalculada);
    EXPECT_EQ(r.pTotal, m(7)) << "not even the total changes";
    EXPECT_EQ(r.pPercepcionIVA, v.totales.percepcionIVA);
  }
  // Forced after the discount went back to 0: recomputed.
  EXPECT_EQ(recalculo.RecalculaPercepcion(voucher("1", ""), campos(2000, 0), true).pPercepcionIVA, m(60));
}

TEST_P(PercepcionesTotales, OnlyWhereTheTotallingChargesThem) {
  // No VAT perception for a company that is not an agent of it, nor for a
  // perception excluded from the computation; gross income still follows.
  agentes(false, true);
  {
    RecalculoPercepcion recalculo(db().gCnn());
    const ResultadoPercepcion r = recalculo.RecalculaPercepcion(voucher("1", "5"), campos(2000), false);
    EXPECT_EQ(r.pPercepcionIVA, m(1)) << "left as the totalling gave it";
    EXPECT_FALSE(r.PercepIVA.has_value());
    EXPECT_EQ(r.pPercepcionIBrutos, m(24.69));
  }
  agentes(true, false);
  RecalculoPercepcion recalculo(db().gCnn());
  ResultadoPercepcion r = recalculo.RecalculaPercepcion(voucher("3", "5"), campos(2000), false);
  EXPECT_EQ(r.pPercepcionIVA, m(1));
  EXPECT_EQ(r.pPercepcionIBrutos, m(1));
  r = recalculo.RecalculaPercepcion(voucher("1", ""), campos(2000), false);
  EXPECT_EQ(r.pPercepcionIVA, m(60));
}

TEST_P(PercepcionesTotales, AnOnLineRateReplacesTheTable) {
  RecalculoPercepcion recalculo(db().gCnn());
  gPercepcionOnLine() = QStringLiteral("2");
  const ResultadoPercepcion r = recalculo.RecalculaPercepcion(voucher("", "5"), campos(1000), false);
  gPercepcionOnLine().clear();
  EXPECT_EQ(r.pPercepcionIBrutos, m(20));
}

TEST(PercentagesOfAnAmount, TakenAndLeft) {
  struct Caso {
    double importe, porc, dto, resto;
  } casos[] = {{100, 10.5, 10.5, 89.5}, {0, 10, 0, 0}, {100, 0, 0, 100}, {100, 100, 100, 0}, {100, -10, -10, 110}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.importe);
    EXPECT_EQ(RecalculoPercepcion::ImportePorcentajeDto(m(c.importe), c.porc), m(c.dto));
    EXPECT_EQ(RecalculoPercepcion::ImporteMenosPorcDto(m(c.importe), c.porc), m(c.resto));
  }
}

// Typed into the totals tab: the discount charges the perception again on
// the discounted base and the total follows; a cash invoice proposes its
// payment again. Without a change nothing is recomputed.
TEST_P(PercepcionesTotales, ADiscountTypedInTheTabChargesThePerceptionAgain) {
  RecalculoPercepcion recalculo(db().gCnn());
  AjustesTotales a;
  a.PIVA = QStringLiteral("21");
  EdicionComprobante v;
  v.totales.parcial = v.totales.netoGravado = v.totales.netoGravado1 = m(2000);
  v.totales.alicIVA = QStringLiteral("21");
  v.totales.importeIVA = m(420);
  v.cabecera.idPercepIVA = QStringLiteral("1");
  v.totales.percepcionIVA = m(60);
  v.cabecera.esFacturaContado = true;
  EstadoTotales e(v, a);
  e.gMaxDto = m(50);
  e.percepciones = &recalculo;
  int propuestas = 0;
  e.mediosPagoDefault = [&] { ++propuestas; };
  e.tomarBases();
  e.CalcularTotales(true, true);
  e.recordarTextos();
  EXPECT_EQ(e.texto(QStringLiteral("TOTAL")), QStringLiteral("2,480.00"));

  e.setTexto(QStringLiteral("PorcentDescuento"), QStringLiteral("10"));
  ASSERT_TRUE(e.CampoValida(QStringLiteral("PorcentDescuento")).valido);
  EXPECT_EQ(v.totales.percepcionIVA, m(54)) << "3 % of 1800";
  EXPECT_EQ(e.texto(QStringLiteral("TOTAL")), QStringLiteral("2,232.00")) << "1800 + 378 + 54";
  EXPECT_EQ(v.totales.total, m(2232));
  EXPECT_EQ(propuestas, 1);

  // Down to the minimum: the perception goes and the total without it.
  e.setTexto(QStringLiteral("PorcentDescuento"), QStringLiteral("50"));
  ASSERT_TRUE(e.CampoValida(QStringLiteral("PorcentDescuento")).valido);
  EXPECT_EQ(v.totales.percepcionIVA, m(0));
  EXPECT_EQ(v.totales.total, m(1210));
}

INSTANTIATE_TEST_SUITE_P(Motores, PercepcionesTotales, KT_MOTORES);

}  // namespace
