// The line grids' utilities over plain values: counts, the fraction check,
// the index of codes and the control totals.
#include "vouchers/UtilidadesLineas.h"

#include "common/EstadoComun.h"
#include "platform/vb/Regional.h"
#include "platform/vb/Variant.h"

#include <gtest/gtest.h>

namespace {

using namespace comprobantes;

// Column 0 of a grid: the header and then the given codes.
QStringList grilla(const QStringList& codigos, const QString& encabezado = QStringLiteral("Codigo")) {
  return QStringList{encabezado} + codigos;
}

TEST(CuentaLineas, OnlyRowsWithACodeBelowTheHeaderCount) {
  EXPECT_EQ(CuentaLineas(grilla({QStringLiteral("A"), QStringLiteral("   "), QString(), QStringLiteral(" b ")})), 2);
  EXPECT_EQ(CuentaLineas(grilla({})), 0) << "the header is no line";
  EXPECT_EQ(CuentaLineas({}), 0);
  QStringList muchas(40001, QStringLiteral("X"));
  EXPECT_EQ(CuentaLineas(muchas), 40000) << "past 32,767";
}

TEST(LineasCaben, ASheetOfTenWithNineLinesTakesOneMore) {
  const long long usadas = CuentaLineas(grilla(QStringList(6, QStringLiteral("T")))) +
                           CuentaLineas(grilla(QStringList(3, QStringLiteral("A"))));
  EXPECT_EQ(usadas, 9);
  EXPECT_TRUE(LineasCaben(usadas, 1, 10));
  EXPECT_FALSE(LineasCaben(usadas, 2, 10));
  EXPECT_TRUE(LineasCaben(40000, 0, 40000));
  EXPECT_FALSE(LineasCaben(40000, 1, 40000));
}

struct CasoFraccion {
  double numero;
  bool fraccion;
};
class NumeroEsFraccionTest : public ::testing::TestWithParam<CasoFraccion> {};
TEST_P(NumeroEsFraccionTest, WholeNumbersOfAnySizeAreNoFraction) {
  EXPECT_EQ(NumeroEsFraccion(GetParam().numero), GetParam().fraccion) << GetParam().numero;
  EXPECT_EQ(NumeroEsFraccion(vb::Variant(GetParam().numero)), GetParam().fraccion) << GetParam().numero;
}
INSTANTIATE_TEST_SUITE_P(Numeros, NumeroEsFraccionTest,
                         ::testing::Values(CasoFraccion{3, false}, CasoFraccion{2.5, true}, CasoFraccion{3.7, true},
                                           CasoFraccion{-0.5, true}, CasoFraccion{0, false},
                                           CasoFraccion{40000, false}, CasoFraccion{40000.5, true},
                                           CasoFraccion{-32769, false}, CasoFraccion{3e12, false}));

TEST(NumeroEsFraccionTexto, ReadsTheTextInTheRegionalForm) {
  EXPECT_TRUE(NumeroEsFraccion(vb::Variant(QStringLiteral("2.5"))));
  EXPECT_FALSE(NumeroEsFraccion(vb::Variant(QStringLiteral("7"))));
  vb::setNumberSeparators({u',', u'.'});
  EXPECT_TRUE(NumeroEsFraccion(vb::Variant(QStringLiteral("12,5"))));
  vb::setNumberSeparators({});
}

TEST(IndiceCodigos, FindsTheFirstOtherRowWithTheCodeAndNeverTheHeader) {
  IndiceCodigos indice;
  indice.Reconstruir(grilla({QStringLiteral("X1"), QStringLiteral("  ab1  "), QStringLiteral("C"),
                             QStringLiteral("AB1")}));
  EXPECT_EQ(indice.Buscar(QStringLiteral("AB1")), 2);
  EXPECT_EQ(indice.Buscar(QStringLiteral(" Ab1"), 2), 4);
  EXPECT_EQ(indice.Buscar(QStringLiteral("c"), 3), std::nullopt);
  EXPECT_EQ(indice.Buscar(QStringLiteral("codigo")), std::nullopt) << "the header row is no line";
  EXPECT_EQ(indice.Buscar(QString()), std::nullopt);

  indice.Cambiar(2, QStringLiteral("Z"));  // row 2 now holds another article
  EXPECT_EQ(indice.Buscar(QStringLiteral("ab1")), 4);
  EXPECT_EQ(indice.Buscar(QStringLiteral("z")), 2);
  indice.Cambiar(4, QString());  // emptied
  EXPECT_EQ(indice.Buscar(QStringLiteral("ab1")), std::nullopt);
  indice.Desplazar(2, 1);  // a row put in before row 2
  EXPECT_EQ(indice.Buscar(QStringLiteral("z")), 3);
  EXPECT_EQ(indice.Buscar(QStringLiteral("X1")), 1);
  EXPECT_EQ(indice.Filas(), 3);
}

TEST(IndiceCodigos, GridsPastThe16BitRowsWork) {
  QStringList codigos;
  for (int i = 1; i <= 40000; ++i) codigos << QStringLiteral("A%1").arg(i);
  IndiceCodigos indice;
  indice.Reconstruir(grilla(codigos));
  EXPECT_EQ(indice.Buscar(QStringLiteral("a40000")), 40000);
  EXPECT_EQ(indice.Buscar(QStringLiteral("A32769")), 32769);
}

// ---- control totals ------------------------------------------------------

const std::array<PestaniaTotales, 3> kTodas{{{true, QStringLiteral("Tareas")},
                                             {true, QStringLiteral("Articulos")},
                                             {true, QStringLiteral("Otros")}}};

struct CatalogoFalso {
  int lecturas = 0;
  QStringList pedidas;
  DescripcionesGrupos fn() {
    return [this](Desglose, const QStringList& claves) {
      ++lecturas;
      pedidas = claves;
      return QHash<QString, QString>{{QStringLiteral("01"), QStringLiteral("ALMACEN")},
                                     {QStringLiteral("02"), QStringLiteral("BEBIDAS")}};
    };
  }
};

QStringList fila(const FilaTotales& f) { return {f.descripcion, f.items, f.cantidad}; }

TEST(TotalesDeControl, TasksTimesAddUpToHoursAndMinutes) {
  CatalogoFalso cat;
  const auto r = TotalesDeControl({{{true, QStringLiteral("Tareas")}, {}, {}}},
                                  {{QStringLiteral("T1"), QStringLiteral("1:30")},
                                   {QStringLiteral("T2"), QStringLiteral("0:45")},
                                   {QStringLiteral("T3"), QStringLiteral("2")},
                                   {QStringLiteral("  "), QStringLiteral("9:00")}},
                                  {}, {}, Desglose::PorRubro, cat.fn());
  ASSERT_EQ(r.filas.size(), 2);
  EXPECT_EQ(fila(r.filas[0]), (QStringList{QStringLiteral("Tareas"), QStringLiteral("3"), QStringLiteral("4:15")}));
  EXPECT_EQ(r.filas[1].color, FilaTotales::Color::Cierre);
  EXPECT_EQ(cat.lecturas, 0);
}

TEST(TotalesDeControl, ArticlesBrokenDownByGroupWithOneReadOfTheCatalogue) {
  CatalogoFalso cat;
  const QList<ArticuloParaTotales> articulos{
      {QStringLiteral("A"), QStringLiteral("Uno"), QStringLiteral("2"), QStringLiteral("01"), QStringLiteral("9")},
      {QStringLiteral("B"), QStringLiteral("Dos"), QStringLiteral("1"), QStringLiteral("02"), QStringLiteral("9")},
      {QStringLiteral("C"), QStringLiteral("Tres"), QStringLiteral("3"), QStringLiteral("01 "), QStringLiteral("9")},
      {QString(), QStringLiteral("sin codigo"), QStringLiteral("50"), QStringLiteral("01"), QString()}};
  const auto r = TotalesDeControl(kTodas, {}, articulos, {QStringLiteral("Flete"), QString()}, Desglose::PorRubro,
                                  cat.fn());
  ASSERT_EQ(r.filas.size(), 7);
  EXPECT_EQ(fila(r.filas[0]), (QStringList{QStringLiteral("Tareas"), QStringLiteral("0"), QStringLiteral("0:0")}));
  EXPECT_EQ(fila(r.filas[1]), (QStringList{QStringLiteral("Articulos"), QStringLiteral("3"), QStringLiteral("6")}));
  EXPECT_EQ(fila(r.filas[2]), (QStringList{QStringLiteral("-"), QString(), QString()}));
  EXPECT_EQ(fila(r.filas[3]), (QStringList{QStringLiteral("01-ALMACEN"), QString(), QStringLiteral("5")}));
  EXPECT_EQ(fila(r.filas[4]), (QStringList{QStringLiteral("02-BEBIDAS"), QString(), QStringLiteral("1")}));
  EXPECT_EQ(fila(r.filas[5]), (QStringList{QStringLiteral("Otros"), QStringLiteral("1"), QString()}));
  EXPECT_EQ(r.filas[2].color, FilaTotales::Color::Desglose);
  EXPECT_EQ(r.filas[5].color, FilaTotales::Color::Pestania);
  EXPECT_EQ(r.filas[6].color, FilaTotales::Color::Cierre);
  EXPECT_EQ(cat.lecturas, 1);
  EXPECT_EQ(cat.pedidas, (QStringList{QString(), QStringLiteral("01"), QStringLiteral("02")}));
  ASSERT_EQ(r.grupos.size(), 3);
  EXPECT_EQ(r.grupos[1].total, 5.0);
}

TEST(TotalesDeControl, LinesWithoutAGroupGoToTheFirstRowAndTotalsKeepTheirDecimals) {
  CatalogoFalso cat;
  vb::setNumberSeparators({u',', u'.'});
  const auto r = TotalesDeControl(
      {{{}, {true, QStringLiteral("Articulos")}, {}}}, {},
      {{QStringLiteral("A"), {}, QStringLiteral("2,5"), QString(), {}},
       {QStringLiteral("B"), {}, QStringLiteral("1.000,25"), QStringLiteral("01"), {}},
       {QStringLiteral("C"), {}, QStringLiteral("10"), QStringLiteral("  "), {}}},
      {}, Desglose::PorRubro, cat.fn());
  vb::setNumberSeparators({});
  ASSERT_EQ(r.filas.size(), 4);
  EXPECT_EQ(fila(r.filas[0]),
            (QStringList{QStringLiteral("Articulos"), QStringLiteral("3"), QStringLiteral("1012,75")}));
  EXPECT_EQ(fila(r.filas[1]), (QStringList{QStringLiteral("-"), QString(), QStringLiteral("12,5")}));
  EXPECT_EQ(fila(r.filas[2]), (QStringList{QStringLiteral("01-ALMACEN"), QString(), QStringLiteral("1000,25")}));
}

TEST(TotalesDeControl, ByArticleTheDescriptionIsTheLinesAndNoCatalogueIsRead) {
  CatalogoFalso cat;
  const auto r = TotalesDeControl({{{}, {true, QStringLiteral("Articulos")}, {}}}, {},
                                  {{QStringLiteral("a1"), QStringLiteral("Yerba"), QStringLiteral("2"), {}, {}},
                                   {QStringLiteral(" A1"), QStringLiteral("Yerba bis"), QStringLiteral("1"), {}, {}}},
                                  {}, Desglose::PorArticulo, cat.fn());
  ASSERT_EQ(r.filas.size(), 4);
  EXPECT_EQ(fila(r.filas[2]), (QStringList{QStringLiteral("a1-Yerba"), QString(), QStringLiteral("3")}));
  EXPECT_EQ(cat.lecturas, 0);
}

TEST(TotalesDeControl, HiddenTabsAndEmptyGrids) {
  CatalogoFalso cat;
  auto r = TotalesDeControl({{{true, QStringLiteral("Tareas")}, {true, QStringLiteral("Articulos")}, {}}}, {},
                            {{QString(), {}, QStringLiteral("4"), QStringLiteral("01"), {}}}, {}, Desglose::PorTipo,
                            cat.fn());
  ASSERT_EQ(r.filas.size(), 3) << "no breakdown without article lines";
  EXPECT_EQ(fila(r.filas[1]), (QStringList{QStringLiteral("Articulos"), QStringLiteral("0"), QStringLiteral("0")}));
  r = TotalesDeControl({}, {{QStringLiteral("T"), QStringLiteral("1")}},
                       {{QStringLiteral("A"), {}, QStringLiteral("4"), {}, {}}}, {QStringLiteral("X")},
                       Desglose::PorRubro, cat.fn());
  ASSERT_EQ(r.filas.size(), 1);
  EXPECT_EQ(r.filas[0].color, FilaTotales::Color::Cierre);
  EXPECT_EQ(cat.lecturas, 0);
}

TEST(TotalesDeControl, RowColoursArePlatformValues) {
  EXPECT_EQ(ColorDeFila(FilaTotales::Color::Pestania), 0xC0FFFF);
  EXPECT_EQ(ColorDeFila(FilaTotales::Color::Desglose), 0xC0E0FF);
  EXPECT_EQ(ColorDeFila(FilaTotales::Color::Cierre), 0xFF0000);
}

}  // namespace
