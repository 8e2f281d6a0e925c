// The supermarket article's price rules over typed boxes: the formula
// evaluator's cases, the cost built from the supplier's list price, the
// prices from a policy's factors or formulas, and the cases of the price
// boxes. Policies and tariffs come from a table in memory here; the reads of
// the database are in DatosPreciosSuperTest.
#include "articles_super/PreciosSuper.h"

#include "PreciosSuperPrueba.h"
#include "platform/vb/VbError.h"

#include <QHash>
#include <gtest/gtest.h>

namespace {

using articulos_super::AjustesPreciosSuper;
using articulos_super::CajasPreciosSuper;
using articulos_super::EstadoPrecios;
using articulos_super::PreciosSuper;
using articulos_super::ResultadoPrecios;
using articulos_super::TarifaFlete;
using preciossuperprueba::importe;
using preciossuperprueba::marcoDeEjemplo;
using preciossuperprueba::t;
using vb::Currency;

class FuenteEnMemoria : public articulos_super::FuentePreciosSuper {
 public:
  std::optional<articulos::PoliticaArticulo> Politica(const QString& codigo) override {
    ++lecturas;
    const auto p = politicas.find(codigo.trimmed());
    if (p == politicas.end()) return std::nullopt;
    return *p;
  }
  std::optional<TarifaFlete> Tarifa(const QString& codigo) override {
    const auto p = tarifas.find(codigo.trimmed());
    if (p == tarifas.end()) return std::nullopt;
    return *p;
  }
  // A policy of factors (class 1 first).
  void factores(const QString& codigo, std::initializer_list<int> f) {
    articulos::PoliticaArticulo p;
    p.existe = true;
    int k = 0;
    for (int x : f) p.factores[k++] = Currency::fromInt(x);
    politicas[codigo] = p;
  }
  // A policy of formulas: the cost's, then classes 1 to 8 (missing ones empty).
  void formulas(const QString& codigo, const QString& costo, std::initializer_list<const char*> clases) {
    articulos::PoliticaArticulo p;
    p.existe = true;
    p.formulaCosto = costo;
    int k = 0;
    for (const char* f : clases) p.formulasClase[k++] = QString::fromLatin1(f);
    politicas[codigo] = p;
  }

  QHash<QString, articulos::PoliticaArticulo> politicas;
  QHash<QString, TarifaFlete> tarifas;
  int lecturas = 0;
};

class PreciosSuperTest : public ::testing::Test {
 protected:
  PreciosSuper precios() const { return PreciosSuper(ajustes, const_cast<FuenteEnMemoria&>(fuente)); }

  AjustesPreciosSuper ajustes;
  FuenteEnMemoria fuente;
  EstadoPrecios estado;
};

// ---- the formula evaluator ---------------------------------------------------------------

TEST_F(PreciosSuperTest, FormulasOverTheBoxesAsTheyShow) {
  // Cost 100, class 1 120, class 2 0, VAT 21, kilos 2, m3 0, taxes 5.
  CajasPreciosSuper base;
  base.costo = QStringLiteral("100");
  base.precio[0] = QStringLiteral("120");
  base.precio[1] = QStringLiteral("0");
  base.tasaIva = QStringLiteral("21");
  base.kilos = QStringLiteral("2");
  base.m3 = QStringLiteral("0");
  base.impuestos = QStringLiteral("5");
  ajustes.pIva = 21;

  struct Caso {
    const char* formula;
    const char* resultado;
    std::function<void(CajasPreciosSuper&)> cambio = nullptr;
  };
  const Caso casos[] = {
      {"<COSTO>", "100"},
      {"<costo>", "100"},
      {"<COSTO>%+30", "130"},
      {"<CLASE1>%-10", "108"},
      {"<COSTO> + 10 * 2", "220"},  // blanks removed, no precedence
      {"<COSTO>*2+<IVA>", "221"},
      {"<COSTO>*<KILOS>+<IMPUESTOS>", "205"},
      {"<COSTO>/3", "33.3333"},
      {"<COSTO>\\7", "14"},
      {"<COSTO>\\2", "3", [](auto& c) { c.costo = QStringLiteral("6.5"); }},  // whole numbers, ties to even
      {"<COSTO>\\2", "4", [](auto& c) { c.costo = QStringLiteral("7.5"); }},
      {"<COSTO>%+<IVA>", "12.1121", [](auto& c) { c.costo = QStringLiteral("10.01"); }},
      {"5+<COSTO>", "100"},   // text before the first "<" is ignored
      {"<COSTO>2*3", "300.00"},  // and so is text before the first operator
      {"150", "0"},
      {"", "0"},
      {"<CLASE2>+50", "0"},  // a leading variable worth 0
      {"<PRECIO1>*2", "0"},  // an unknown leading variable: 0, never an earlier result
      {"<COSTO>*0", "100"},  // a last operand of 0 is not applied
      {"<COSTO>*0+1", "1"},
      {"<COSTO>/0", "100"},
      {"<COSTO>+<M3>", "100"},
      {"<COSTO>%+<IVA>", "121", [](auto& c) { c.tasaIva = QStringLiteral("0"); }},  // the general rate
      {"<COSTO>%+<IVA>", "100", [](auto& c) { c.exento = true; }},  // exempt: the operand is 0
      {"<IVA>", "21", [](auto& c) { c.exento = true; }},            // leading, it is still the rate
      {"<COSTO>%+<IVA>+<IVA>", "142"},
      {"<COSTO>>5", "100"},
      {"<COSTO>%10", "100"},  // a lone "%" is no operator
      {"<COSTO>-<CLASE3>", "95", [](auto& c) { c.precio[2] = QStringLiteral("-5"); }},
      {"<COSTO>*<CLASE3>", "-5", [](auto& c) { c.precio[2] = QStringLiteral("-5"); }},
  };
  for (const Caso& c : casos) {
    CajasPreciosSuper cajas = base;
    if (c.cambio) c.cambio(cajas);
    const QString formula = QString::fromLatin1(c.formula);
    EXPECT_EQ(precios().EvaluaFormulaPrecio(formula, cajas), importe(c.resultado)) << c.formula;
  }
}

TEST_F(PreciosSuperTest, FormulasThatCannotBeEvaluatedRaise) {
  CajasPreciosSuper cajas;
  cajas.costo = QStringLiteral("100");
  cajas.kilos = QStringLiteral("dos");
  struct Caso {
    QString formula;
    long error;
  };
  const Caso casos[] = {
      {QStringLiteral("<COSTO>/0+1"), vb::errDivisionByZero},
      {QStringLiteral("<COSTO>+"), vb::errTypeMismatch},  // an empty last operand
      {QStringLiteral("<COSTO>*<KILOS>"), vb::errTypeMismatch},  // a box that holds no number
      {QStringLiteral(">COSTO<"), vb::errInvalidProcCall},
      {QStringLiteral("<COSTO>*999999999999999"), vb::errOverflow},
      {QStringLiteral("<COSTO>") + QString(32768, u'+'), vb::errOverflow},  // beyond 16-bit positions
  };
  for (const Caso& c : casos) {
    try {
      precios().EvaluaFormulaPrecio(c.formula, cajas);
      ADD_FAILURE() << c.formula.left(40).toStdString() << " did not raise";
    } catch (const vb::VbError& e) {
      EXPECT_EQ(e.Number, c.error) << c.formula.left(40).toStdString();
    }
  }
}

// ---- the recomputation -------------------------------------------------------------------

TEST_F(PreciosSuperTest, CostFromTheListPriceAndPricesFromThePolicyFactors) {
  ajustes.claseListaProv = QStringLiteral("1");
  fuente.factores(QStringLiteral("4"), {0, 0, 0, 30});
  CajasPreciosSuper c = marcoDeEjemplo();
  c.politicaPrecios = QStringLiteral("4");

  const ResultadoPrecios r = precios().CalculaCostoYPrecios(c, estado);
  ASSERT_TRUE(r.valido) << r.mensaje.toStdString();
  EXPECT_TRUE(r.mensaje.isEmpty());
  EXPECT_TRUE(r.recalculado);
  EXPECT_EQ(r.cajas.precio[2], t("1.500"));  // the insurance, with three decimals
  EXPECT_EQ(r.cajas.precioNeto, t("90.21"));
  EXPECT_EQ(r.cajas.costo, t("95.71"));
  EXPECT_EQ(r.cajas.precio[3], t("124.42"));  // 95.71 + 30 %
  // Classes without a positive factor keep their texts.
  EXPECT_EQ(r.cajas.precio[0], QStringLiteral("100"));
  EXPECT_EQ(r.cajas.precio[4], QStringLiteral("7"));
  EXPECT_EQ(r.cajas.precio[1], QStringLiteral("4"));
}

TEST_F(PreciosSuperTest, DiscountChainsSurchargesAndTheBonusDates) {
  ajustes.claseListaProv = QStringLiteral("2");
  estado.hoy = QDate(2026, 6, 15);
  struct Caso {
    const char* que;
    std::function<void(CajasPreciosSuper&)> cajas;
    const char* costo;
  };
  // List price 200 in class 2 less Dto1 10 and the bonus Dto4 10; freight
  // and insurance are classes 2 and 3, so the freight is the list price.
  const auto conBonos = [](const char* desde, const char* hasta) {
    return [desde, hasta](CajasPreciosSuper& c) {
      c.dto[0] = QStringLiteral("10");
      c.dto[3] = QStringLiteral("10");
      c.fhDtoDesde = QString::fromLatin1(desde);
      c.fhDtoHasta = QString::fromLatin1(hasta);
    };
  };
  const Caso casos[] = {
      {"both dates blank: the bonus applies", conBonos("", ""), "362.00"},  // 200 - 38 + 200
      {"today inside the dates", conBonos("01/06/2026", "30/06/2026"), "362.00"},
      {"first and last day count", conBonos("15/06/2026", "15/06/2026"), "362.00"},
      {"after the last day", conBonos("01/05/2026", "14/06/2026"), "380.00"},
      {"before the first day", conBonos("16/06/2026", "30/06/2026"), "380.00"},
      {"last day before the first", conBonos("30/06/2026", "01/06/2026"), "380.00"},
      {"one date blank", conBonos("01/06/2026", ""), "380.00"},
      {"no date", conBonos("01/06/2026", "mañana"), "380.00"},
      {"negative and zero discounts take no part",
       [](auto& c) {
         c.dto[0] = QStringLiteral("-5");
         c.dto[1] = QStringLiteral("0");
       },
       "400.00"},
      {"discounts 7 to 9 count", [](auto& c) { c.dto[8] = QStringLiteral("50"); }, "300.00"},
      {"surcharges compound after the discounts",
       [](auto& c) {
         c.dto[2] = QStringLiteral("10");
         c.rec[0] = QStringLiteral("10");
         c.rec[2] = QStringLiteral("10");
       },
       "417.80"},  // 200 x 0.9 x 1.1 x 1.1 = 217.8, plus the freight
      {"to the cent", [](auto& c) { c.dto[0] = QStringLiteral("33.333"); }, "333.33"},  // 133.334 rounded
  };
  for (const Caso& caso : casos) {
    CajasPreciosSuper c;
    c.precio[1] = QStringLiteral("200");
    caso.cajas(c);
    const ResultadoPrecios r = precios().CalculaCostoYPrecios(c, estado);
    ASSERT_TRUE(r.valido) << caso.que;
    EXPECT_EQ(r.cajas.costo, t(caso.costo)) << caso.que;
  }
}

TEST_F(PreciosSuperTest, InsuranceIsTakenOnTheListPriceOrSetToZero) {
  ajustes.claseListaProv = QStringLiteral("1");
  struct Caso {
    const char* porcentaje;
    const char* seguro;
    const char* porcentajeDespues;
  };
  const Caso casos[] = {{"", "0", "0"}, {"0", "0", "0"}, {"-2", "0", "0"}, {"2.5", "2.500", "2.5"},
                        {"0.333", "0.333", "0.333"}};
  for (const Caso& caso : casos) {
    CajasPreciosSuper c;
    c.precio[0] = QStringLiteral("100");
    c.dto[0] = QStringLiteral("50");  // the discounted price is not the insurance's base
    c.precio[2] = QStringLiteral("9");
    c.porcSeguro = QString::fromLatin1(caso.porcentaje);
    const ResultadoPrecios r = precios().CalculaCostoYPrecios(c, estado);
    EXPECT_EQ(r.cajas.precio[2], t(caso.seguro)) << caso.porcentaje;
    EXPECT_EQ(r.cajas.porcSeguro, t(caso.porcentajeDespues)) << caso.porcentaje;
  }
}

TEST_F(PreciosSuperTest, WithoutAListClassTheCostStaysAndTheUserIsTold) {
  fuente.factores(QStringLiteral("1"), {10});
  CajasPreciosSuper c = marcoDeEjemplo();
  c.costo = QStringLiteral("50");
  c.precioNeto = QStringLiteral("...");
  c.politicaPrecios = QStringLiteral("1");
  for (const char* clase : {"", "9", "x"}) {
    ajustes.claseListaProv = QString::fromLatin1(clase);
    const ResultadoPrecios r = precios().CalculaCostoYPrecios(c, estado);
    EXPECT_TRUE(r.valido);
    EXPECT_EQ(r.mensaje,
              QStringLiteral("No se puede calcular los descuentos y recargos si no configura la Clase de Precio "
                             "utilizada como Precios de Lista Proveedor!"));
    EXPECT_EQ(r.cajas.costo, QStringLiteral("50"));
    EXPECT_EQ(r.cajas.precioNeto, QStringLiteral("..."));
    EXPECT_EQ(r.cajas.precio[2], QStringLiteral("")) << "no list price to take the insurance on";
    EXPECT_EQ(r.cajas.precio[0], t("55.00")) << "the prices follow the cost as its box holds it";
  }
}

TEST_F(PreciosSuperTest, WhatThePolicyDecides) {
  ajustes.claseListaProv = QStringLiteral("1");
  fuente.factores(QStringLiteral("UNO"), {0, 0, 0, 0, 10});
  fuente.factores(QStringLiteral("CERO"), {10, -10});  // adds up to 0: its formulas decide
  fuente.politicas[QStringLiteral("CERO")].formulaCosto = QStringLiteral("<COSTO>");
  fuente.politicas[QStringLiteral("CERO")].formulasClase[4] = QStringLiteral("<COSTO>*2");
  struct Caso {
    const char* politica;
    const char* clase5;
    const char* clase1;
    const char* mensaje;
  };
  const Caso casos[] = {
      {"", "7", "100", ""},                                     // no policy: the prices stay
      {"UNO", "95.93", "100", ""},                              // one class from its factor
      {"CERO", "174.42", "0.00", ""},                           // the formulas; empty ones give 0
      {"NADA", "7", "100", "La Politica informada no existe"},  // no row: no price changes
  };
  for (const Caso& caso : casos) {
    CajasPreciosSuper c = marcoDeEjemplo();
    c.porcSeguro.clear();
    c.precio[1].clear();
    c.impuestos.clear();
    c.politicaPrecios = QString::fromLatin1(caso.politica);
    const ResultadoPrecios r = precios().CalculaCostoYPrecios(c, estado);
    EXPECT_TRUE(r.valido) << caso.politica;
    EXPECT_EQ(r.mensaje, QString::fromUtf8(caso.mensaje)) << caso.politica;
    EXPECT_EQ(r.cajas.costo, t("87.21")) << caso.politica;  // the formula <COSTO> keeps it
    EXPECT_EQ(r.cajas.precio[4], t(caso.clase5)) << caso.politica;
    EXPECT_EQ(r.cajas.precio[0], t(caso.clase1)) << caso.politica;
  }
}

TEST_F(PreciosSuperTest, TheSaveRecomputesOnlyInItsLastPass) {
  ajustes.claseListaProv = QStringLiteral("1");
  const CajasPreciosSuper c = marcoDeEjemplo();
  estado.grabando = true;
  ResultadoPrecios r = precios().CalculaCostoYPrecios(c, estado);
  EXPECT_FALSE(r.recalculado);
  EXPECT_EQ(r.cajas, c);
  CajasPreciosSuper sinSeguro = c;
  sinSeguro.porcSeguro.clear();
  EXPECT_EQ(precios().CalculaCostoYPrecios(sinSeguro, estado).cajas.precio[2], sinSeguro.precio[2]);
  EXPECT_FALSE(precios().PasadaFinal(c, estado).recalculado);
  estado.validacionFinal = true;
  r = precios().CalculaCostoYPrecios(c, estado);
  EXPECT_TRUE(r.recalculado);
  EXPECT_EQ(r.cajas.costo, t("95.71"));
  // The last pass's tail: the recomputation and the sales class's mark-up.
  ajustes.clasePrecioVenta = QStringLiteral("1");
  r = precios().PasadaFinal(c, estado);
  EXPECT_TRUE(r.recalculado && r.refrescoMarkUp);
  EXPECT_EQ(r.cajas.utilidad, QStringLiteral("4.4823"));  // 100 over 95.71
}

// ---- the policy's formulas ----------------------------------------------------------------

TEST_F(PreciosSuperTest, PolicyFormulasReadTheBoxesAsTheStepsBeforeLeftThem) {
  struct Caso {
    const char* que;
    std::function<void(FuenteEnMemoria&)> politica;
    std::function<void(AjustesPreciosSuper&, CajasPreciosSuper&)> cajas;
    std::array<const char*, 9> esperado;  // cost, classes 1 to 8
  };
  const Caso casos[] = {
      {"each class reads the classes before it as just written",
       [](auto& f) { f.formulas("F", "<CLASE4>", {"<COSTO>%+30", "<CLASE1>%-10", "", "<CLASE4>"}); },
       [](auto&, auto& c) { c.precio[3] = QStringLiteral("100"); },
       {"100.00", "130.00", "117.00", "0.00", "100.00", "0.00", "0.00", "0.00", "0.00"}},
      {"rounded texts feed the next formula",
       [](auto& f) { f.formulas("F", "<COSTO>", {"<COSTO>/3", "<CLASE1>*3"}); },
       [](auto&, auto& c) { c.costo = QStringLiteral("100"); },
       {"100.00", "33.33", "99.99", "0.00", "0.00", "0.00", "0.00", "0.00", "0.00"}},
      {"the cost formula takes the discounts off",
       [](auto& f) {
         f.formulas("F", "<CLASE5>",
                    {"<CLASE1>", "<CLASE2>", "<CLASE3>", "<CLASE4>", "<CLASE5>", "<CLASE6>", "<CLASE7>", "<CLASE8>"});
       },
       [](auto& a, auto& c) {
         a.claseListaProv = QStringLiteral("1");
         c.precio[0] = QStringLiteral("100");
         c.dto[0] = QStringLiteral("10");
         c.precio[4] = QStringLiteral("200");
       },
       {"190.00", "100.00", "0.00", "0.00", "0.00", "200.00", "0.00", "0.00", "0.00"}},
      {"a leading variable worth 0 leaves the cost less the discounts",
       [](auto& f) { f.formulas("F", "<CLASE5>", {"<CLASE1>"}); },
       [](auto& a, auto& c) {
         a.claseListaProv = QStringLiteral("1");
         c.precio[0] = QStringLiteral("100");
         c.dto[0] = QStringLiteral("10");
       },
       {"-10.00", "100.00", "0.00", "0.00", "0.00", "0.00", "0.00", "0.00", "0.00"}},
      {"VAT-included classes and an exempt article",
       [](auto& f) { f.formulas("F", "<COSTO>", {"<COSTO>%+<IVA>", "<COSTO>%+<IVA>%+10"}); },
       [](auto& a, auto& c) {
         a.pIva = 21;
         c.costo = QStringLiteral("80");
         c.tasaIva = QStringLiteral("10.5");
       },
       {"80.00", "88.40", "97.24", "0.00", "0.00", "0.00", "0.00", "0.00", "0.00"}},
      {"exempt: no VAT added",
       [](auto& f) { f.formulas("F", "<COSTO>", {"<COSTO>%+<IVA>", "<COSTO>%+<IVA>%+10"}); },
       [](auto& a, auto& c) {
         a.pIva = 21;
         c.costo = QStringLiteral("80");
         c.exento = true;
       },
       {"80.00", "80.00", "88.00", "0.00", "0.00", "0.00", "0.00", "0.00", "0.00"}},
  };
  for (const Caso& caso : casos) {
    FuenteEnMemoria f;
    caso.politica(f);
    AjustesPreciosSuper a;
    CajasPreciosSuper c;
    c.politicaPrecios = QStringLiteral("F");
    caso.cajas(a, c);
    const ResultadoPrecios r = PreciosSuper(a, f).CalculaCostoYPrecios(c, estado);
    ASSERT_TRUE(r.valido) << caso.que << ": " << r.mensaje.toStdString();
    EXPECT_EQ(r.cajas.costo, t(caso.esperado[0])) << caso.que;
    for (int k = 1; k <= 8; ++k) EXPECT_EQ(r.cajas.precio[k - 1], t(caso.esperado[k])) << caso.que << ", class " << k;
  }
}

TEST_F(PreciosSuperTest, AFailingFormulaLeavesEveryBoxAsItWas) {
  ajustes.claseListaProv = QStringLiteral("1");
  fuente.formulas(QStringLiteral("F"), QStringLiteral("<COSTO>"), {"<COSTO>%+30", "<CLASE1>", "<CLASE3>+"});
  fuente.formulas(QStringLiteral("D"), QStringLiteral("<COSTO>/<CLASE8>+1"), {});
  for (const char* politica : {"F", "D"}) {
    CajasPreciosSuper c = marcoDeEjemplo();
    c.precio[7] = QStringLiteral("0");
    c.politicaPrecios = QString::fromLatin1(politica);
    const ResultadoPrecios r = precios().CalculaCostoYPrecios(c, estado);
    EXPECT_FALSE(r.valido) << politica;
    EXPECT_FALSE(r.recalculado) << politica;
    EXPECT_EQ(r.cajas, c) << politica << ": no half-applied formulas";
    EXPECT_TRUE(r.mensaje.startsWith(QStringLiteral("No se pudo calcular la fórmula de")))
        << r.mensaje.toStdString();
  }
  // The validation that ran it refuses its value and keeps the focus.
  CajasPreciosSuper c = marcoDeEjemplo();
  c.politicaPrecios = QStringLiteral("F");
  c.dto[2] = QStringLiteral("3");
  const auto r = precios().ValidaCampo(QStringLiteral("Dto3"), c, estado);
  ASSERT_TRUE(r);
  EXPECT_FALSE(r->valido);
  EXPECT_EQ(r->foco, QStringLiteral("Dto3"));
  EXPECT_EQ(r->cajas, c);
  EXPECT_FALSE(r->costoAnterior);
}

// ---- the cases of the price boxes -----------------------------------------------------------

TEST_F(PreciosSuperTest, APriceTypedAsAPercentageOverTheCost) {
  struct Caso {
    const char* campo;
    const char* tecleado;
    const char* costo;
    const char* queda;
  };
  const Caso casos[] = {
      {"precio1", "25%", "80", "100.00"}, {"precio1", "25%x", "80", ""}, {"precio1", "%25", "80", ""},
      {"precio1", "0%", "80", ""},        {"precio1", "25%", "0", ""},   {"Impuestos", "10%", "50", "55.00"},
      {"PRECIO4", "12.5%", "80", "90.00"},
  };
  for (const Caso& caso : casos) {
    CajasPreciosSuper c;
    c.costo = QString::fromLatin1(caso.costo);
    const QString campo = QString::fromLatin1(caso.campo);
    *c.Caja(campo) = QString::fromLatin1(caso.tecleado);
    const auto r = precios().ValidaCampo(campo, c, estado);
    ASSERT_TRUE(r && r->valido) << caso.campo << " " << caso.tecleado;
    EXPECT_TRUE(r->recalculado);
    EXPECT_EQ(*r->cajas.Caja(campo), t(caso.queda)) << caso.campo << " " << caso.tecleado;
  }
}

TEST_F(PreciosSuperTest, ClassTwoTypedWithVatGivesTheListPriceWithout) {
  ajustes.pIva = 10.5;
  struct Caso {
    bool clase2ConIva;
    const char* tasa;
    const char* precio2;
    const char* precio1;
  };
  const Caso casos[] = {
      {true, "21", "121", "100.00"},
      {true, "", "110.5", "100.00"},  // the general rate
      {true, "0", "110.5", "100.00"},
      {false, "21", "121", "7"},      // the setting is off
      {true, "21", "0", "7"},         // no price
      {true, "21", "25%", "7"},       // a percentage follows its own rule only
  };
  for (const Caso& caso : casos) {
    ajustes.clase2ConIva = caso.clase2ConIva;
    CajasPreciosSuper c;
    c.costo = QStringLiteral("80");
    c.tasaIva = QString::fromLatin1(caso.tasa);
    c.precio[0] = QStringLiteral("7");
    c.precio[1] = QString::fromLatin1(caso.precio2);
    const auto r = precios().ValidaCampo(QStringLiteral("PRECIO2"), c, estado);
    ASSERT_TRUE(r && r->valido);
    EXPECT_EQ(r->cajas.precio[0], t(caso.precio1)) << caso.precio2 << " at " << caso.tasa;
  }
}

TEST_F(PreciosSuperTest, CostDiscountAndMarkUpCases) {
  ajustes.claseListaProv = QStringLiteral("1");
  ajustes.clasePrecioVenta = QStringLiteral("3");
  fuente.factores(QStringLiteral("P"), {0, 0, 25});
  CajasPreciosSuper c;
  c.precio[0] = QStringLiteral("100");
  c.costo = QStringLiteral("100");
  c.politicaPrecios = QStringLiteral("P");
  estado.costoAnterior = importe("100");

  // The same cost: no recomputation, the sales mark-up all the same.
  auto r = precios().ValidaCampo(QStringLiteral("Costo"), c, estado);
  ASSERT_TRUE(r && r->valido);
  EXPECT_FALSE(r->recalculado);
  EXPECT_TRUE(r->refrescoMarkUp);
  EXPECT_EQ(r->costoAnterior, importe("100"));
  // A new cost without a policy: no recomputation, the new cost kept.
  CajasPreciosSuper sinPolitica = c;
  sinPolitica.politicaPrecios.clear();
  sinPolitica.costo = QStringLiteral("120");
  r = precios().ValidaCampo(QStringLiteral("Costo"), sinPolitica, estado);
  EXPECT_FALSE(r->recalculado);
  EXPECT_EQ(r->costoAnterior, importe("120"));

  // An empty discount does nothing; a word is refused; a bonus recomputes.
  r = precios().ValidaCampo(QStringLiteral("Dto2"), c, estado);
  EXPECT_TRUE(r->valido);
  EXPECT_FALSE(r->recalculado);
  EXPECT_FALSE(r->refrescoMarkUp);
  CajasPreciosSuper palabra = c;
  palabra.rec[1] = QStringLiteral("abc");
  r = precios().ValidaCampo(QStringLiteral("Rec2"), palabra, estado);
  EXPECT_FALSE(r->valido);
  EXPECT_EQ(r->mensaje, QStringLiteral("Debe ingresar un valor numérico."));
  EXPECT_EQ(r->foco, QStringLiteral("Rec2"));
  EXPECT_FALSE(r->costoAnterior);
  CajasPreciosSuper bono = c;
  bono.dto[3] = QStringLiteral("5");
  r = precios().ValidaCampo(QStringLiteral("Dto4"), bono, estado);
  ASSERT_TRUE(r->valido);
  EXPECT_EQ(r->cajas.costo, t("95.00"));
  EXPECT_EQ(r->costoAnterior, importe("95"));
  EXPECT_EQ(r->cajas.precio[2], t("118.75"));  // class 3: 25 % over the new cost
  EXPECT_EQ(r->cajas.utilidad, QStringLiteral("25"));  // the sales class's real mark-up

  // Only the sales class's own box refreshes the mark-up.
  r = precios().ValidaCampo(QStringLiteral("precio3"), c, estado);
  EXPECT_TRUE(r->refrescoMarkUp);
  r = precios().ValidaCampo(QStringLiteral("precio1"), c, estado);
  EXPECT_FALSE(r->refrescoMarkUp);
  ajustes.clasePrecioVenta.clear();
  r = precios().ValidaCampo(QStringLiteral("precio3"), c, estado);
  EXPECT_FALSE(r->refrescoMarkUp);

  // The mark-up box gives the sales class's price from the cost.
  ajustes.clasePrecioVenta = QStringLiteral("3");
  for (const auto& [markUp, precio] : {std::pair{"0", "100"}, std::pair{"30", "130"}, std::pair{"12.5", "112.5"}}) {
    CajasPreciosSuper m = c;
    m.utilidad = QString::fromLatin1(markUp);
    r = precios().ValidaCampo(QStringLiteral("UTILIDAD"), m, estado);
    EXPECT_EQ(r->cajas.precio[2], t(precio)) << markUp;
    EXPECT_FALSE(r->recalculado);
  }
}

TEST_F(PreciosSuperTest, PolicyVatFreightAndBonusDateCases) {
  fuente.factores(QStringLiteral("P"), {10});
  fuente.tarifas[QStringLiteral("1")] = {QStringLiteral("FLETE M3"), QStringLiteral("m"), importe("1500"),
                                         QStringLiteral("1500")};
  fuente.tarifas[QStringLiteral("2")] = {QStringLiteral("FLETE KG"), QString(), importe("35"), QStringLiteral("35")};
  CajasPreciosSuper c;
  c.costo = QStringLiteral("100");
  c.m3 = QStringLiteral("0.25");
  c.kilos = QStringLiteral("3");
  c.precio[1] = QStringLiteral("9");

  const auto caso = [&](const char* campo, const char* valor) {
    CajasPreciosSuper x = c;
    *x.Caja(QString::fromLatin1(campo)) = QString::fromLatin1(valor);
    return *precios().ValidaCampo(QString::fromLatin1(campo), x, estado);
  };
  ResultadoPrecios r = caso("PoliticaPrecios", "Q");
  EXPECT_EQ(r.mensaje, QStringLiteral("La Politica informada no existe"));
  EXPECT_FALSE(r.valido);
  r = caso("PoliticaPrecios", "P");
  EXPECT_TRUE(r.valido && r.recalculado);
  EXPECT_EQ(r.cajas.precio[0], t("110.00"));
  r = caso("TasaIVA", "101");
  EXPECT_EQ(r.mensaje, QStringLiteral("Alicuota de IVA debe ser Mayor o Igual a 0 y menor o igual a 100"));
  EXPECT_EQ(r.foco, QStringLiteral("TasaIVA"));
  EXPECT_TRUE(caso("TasaIVA", "").recalculado);

  // Freight: per cubic metre (any case) or per kilo; an unknown tariff keeps the amount.
  r = caso("IdTarifaFlete", "1");
  EXPECT_EQ(r.cajas.precio[1], QStringLiteral("375"));
  EXPECT_EQ(r.cajas.descFlete, QStringLiteral("FLETE M3 (m 1500 X 0.25)"));
  r = caso("IdTarifaFlete", "   2");
  EXPECT_EQ(r.cajas.precio[1], QStringLiteral("105"));
  r = caso("IdTarifaFlete", "7");
  EXPECT_EQ(r.cajas.precio[1], QStringLiteral("9"));
  EXPECT_EQ(r.cajas.descFlete, QString());
  EXPECT_TRUE(r.recalculado);

  // Bonus dates: the message comes after the recomputation, which ran.
  ajustes.claseListaProv = QStringLiteral("1");
  struct Fechas {
    const char* desde;
    const char* hasta;
    const char* bono;
    const char* campo;
    const char* mensaje;
  };
  const Fechas fechas[] = {
      {"01/06/2026", "", "", "FhDtoDesde", "No ha informado bonificaciones!"},
      {"xx/06/2026", "", "5", "FhDtoDesde", "Fecha oferta desde, incorrecta!"},
      {"01/06/2026", "", "5", "FhDtoDesde", ""},
      {"", "", "", "FhDtoDesde", ""},
      {"01/06/2026", "ayer", "5", "FhDtoHasta", "Fecha oferta Hasta, incorrecta!"},
      {"", "30/06/2026", "5", "FhDtoHasta", "Fecha desde no informada o incorrecta!"},
      {"10/06/2026", "01/06/2026", "5", "FhDtoHasta", "Error de Carga! Fecha Ofera Desde Mayor que Hasta"},
      {"10/06/2026", "01/06/2026", "", "FhDtoHasta", "No ha informado bonificaciones!"},
      {"10/06/2026", "10/06/2026", "5", "FhDtoHasta", ""},
  };
  for (const Fechas& f : fechas) {
    CajasPreciosSuper x = c;
    x.fhDtoDesde = QString::fromLatin1(f.desde);
    x.fhDtoHasta = QString::fromLatin1(f.hasta);
    x.dto[4] = QString::fromLatin1(f.bono);
    r = *precios().ValidaCampo(QString::fromLatin1(f.campo), x, estado);
    EXPECT_EQ(r.mensaje, QString::fromLatin1(f.mensaje)) << f.campo << " " << f.desde << "-" << f.hasta;
    EXPECT_EQ(r.valido, r.mensaje.isEmpty());
    EXPECT_TRUE(r.recalculado) << f.campo;
  }
  EXPECT_FALSE(precios().ValidaCampo(QStringLiteral("descripcion"), c, estado));
}

TEST(MarkUpBaseSuper, TheFirstSalesListBelowTheFamilyBaseIsRefused) {
  using articulos_super::ControlaMarkUpBase;
  const Currency base = importe("45");
  EXPECT_TRUE(ControlaMarkUpBase({QStringLiteral("45"), QStringLiteral(""), QStringLiteral("60")}, base, true).valido);
  const ResultadoPrecios r =
      ControlaMarkUpBase({QStringLiteral("50"), QStringLiteral("44.99"), QStringLiteral("10")}, base, true);
  EXPECT_FALSE(r.valido);
  EXPECT_EQ(r.titulo, QStringLiteral("Aviso al Operador!"));
  EXPECT_EQ(r.mensaje, QStringLiteral("El Mark UP Real informado (") + t("44.99") +
                           QStringLiteral(") esta por debajo del Mark Up base informado para la familia del "
                                          "producto! (45)"));
  EXPECT_TRUE(ControlaMarkUpBase({QStringLiteral("10")}, base, false).valido);
  EXPECT_TRUE(ControlaMarkUpBase({QStringLiteral("10")}, Currency(), true).valido);
}

}  // namespace

namespace {

TEST(ChequeosSuper, MarkUpThenComponentPercentages) {
  using articulos_super::ChequeosAntesDeGrabar;
  const QString mayor = QStringLiteral(" La Suma de los porcentajes de Insumos es Mayor a 100 %");
  const QString menor = QStringLiteral(" La Suma de los porcentajes de Insumos es Menor a 100 %");
  const QStringList bajo{QStringLiteral("40")};
  const Currency base = importe("45");
  struct Caso {
    const char* que;
    bool camposValidos;
    QStringList markUps;
    bool controla;
    bool porPorcentaje;
    QStringList porcentajes;
    QString mensaje;
    bool valido;
  };
  const Caso casos[] = {
      {"shares to the cent", true, {}, true, true, {"33.33", "33.33", "33.34"}, {}, true},
      {"three thirds fall short", true, {}, true, true, {"33.333", "33.333", "33.333"}, menor, false},
      {"60 and 50", true, {}, true, true, {"60", "50"}, mayor, false},
      {"not by percentage", true, {}, true, false, {"60", "50"}, {}, true},
      {"no component rows", true, {}, true, true, {}, {}, true},
      {"a mark-up below the base stops there", true, bajo, true, true, {"60", "50"},
       QStringLiteral("El Mark UP Real informado (40) esta por debajo del Mark Up base informado para la familia "
                      "del producto! (45)"),
       false},
      {"a refused box with the mark-up check skips the components", false, {}, true, true, {"60", "50"}, {}, false},
      {"a refused box without it still checks them", false, bajo, false, true, {"60", "50"}, mayor, false},
  };
  for (const Caso& c : casos) {
    const auto r = ChequeosAntesDeGrabar(c.camposValidos, c.markUps, base, c.controla, c.porPorcentaje, c.porcentajes);
    EXPECT_EQ(r.valido, c.valido) << c.que;
    EXPECT_EQ(r.mensaje, c.mensaje) << c.que;
  }
}

}  // namespace
