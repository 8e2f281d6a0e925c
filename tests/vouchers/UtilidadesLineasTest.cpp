// The line grids' utilities over typed lines: counts, the fraction check,
// repeated codes through the lines' index and the control totals.
#include "vouchers/UtilidadesLineas.h"

#include "platform/vb/Regional.h"
#include "platform/vb/Variant.h"

#include <gtest/gtest.h>

namespace {

using namespace comprobantes;
using namespace lineas;

template <class L>
void codigos(L& l, const QStringList& cs) {
  for (const QString& c : cs) l.poner(l.agregar(), 0, vb::Variant(c));
}

TEST(LineasConCodigo, OnlyLinesWithACodeCount) {
  LineasOtrosConceptos otros;
  codigos(otros, {QStringLiteral("Flete"), QStringLiteral("   "), QString(), QStringLiteral(" b ")});
  EXPECT_EQ(LineasConCodigo(otros), 2);
  LineasArticulos muchas;
  muchas.ajustar(40000);
  for (int i = 0; i < 40000; ++i) muchas.poner(i, 0, vb::Variant(QStringLiteral("X")));
  EXPECT_EQ(LineasConCodigo(muchas), 40000) << "past 32,767";
}

TEST(LineasCaben, ASheetOfTenWithNineLinesTakesOneMore) {
  LineasTareas tareas;
  LineasArticulos articulos;
  codigos(tareas, QStringList(6, QStringLiteral("T")));
  codigos(articulos, QStringList(3, QStringLiteral("A")));
  const long long usadas = LineasConCodigo(tareas) + LineasConCodigo(articulos);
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

TEST(FilaConCodigo, FirstOtherRowWithTheCodeThroughTheIndex) {
  LineasArticulos a;
  codigos(a, {QStringLiteral("X1"), QStringLiteral("  ab1  "), QStringLiteral("C"), QStringLiteral("AB1")});
  EXPECT_EQ(FilaConCodigo(a, QStringLiteral("AB1")), 2) << "rows count from the header";
  EXPECT_EQ(FilaConCodigo(a, QStringLiteral(" Ab1"), 2), 4);
  EXPECT_EQ(FilaConCodigo(a, QStringLiteral("c"), 3), std::nullopt);
  EXPECT_EQ(FilaConCodigo(a, QString()), std::nullopt);
  a.poner(1, 0, vb::Variant(QStringLiteral("Z")));  // row 2 now holds another article
  EXPECT_EQ(FilaConCodigo(a, QStringLiteral("ab1")), 4);
  a.insertar(0);
  EXPECT_EQ(FilaConCodigo(a, QStringLiteral("z")), 3);

  LineasArticulos muchas;
  muchas.ajustar(40000);
  for (int i = 0; i < 40000; ++i) muchas.poner(i, 0, vb::Variant(QStringLiteral("A%1").arg(i + 1)));
  EXPECT_EQ(FilaConCodigo(muchas, QStringLiteral("a40000")), 40000);
  EXPECT_EQ(FilaConCodigo(muchas, QStringLiteral("A32769")), 32769);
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

LineasTareas tareas(const QList<std::pair<QString, QString>>& t) {
  LineasTareas l;
  for (const auto& [codigo, tiempo] : t) {
    const int i = l.agregar();
    l.poner(i, coltar::kCodigo, vb::Variant(codigo));
    l.ponerTexto(i, coltar::kCantidad, tiempo);
  }
  return l;
}

struct Art {
  QString codigo, descripcion;
  double cantidad;
  QString rubro;
};
LineasArticulos articulos(const QList<Art>& as) {
  LineasArticulos l;
  for (const Art& a : as) {
    const int i = l.agregar();
    l.poner(i, colart::kCodigo, vb::Variant(a.codigo));
    l.poner(i, colart::kDescripcion, vb::Variant(a.descripcion));
    l.poner(i, colart::kCantidad, vb::Variant(a.cantidad));
    l.poner(i, colart::kRubroArticulo, vb::Variant(a.rubro));
  }
  return l;
}

TEST(TotalesDeControl, TasksTimesAddUpToHoursAndMinutes) {
  CatalogoFalso cat;
  const auto t = tareas({{QStringLiteral("T1"), QStringLiteral("1:30")},
                         {QStringLiteral("T2"), QStringLiteral("0:45")},
                         {QStringLiteral("T3"), QStringLiteral("2")},
                         {QStringLiteral("  "), QStringLiteral("9:00")}});
  const auto r = TotalesDeControl({{{true, QStringLiteral("Tareas")}, {}, {}}}, &t, nullptr, nullptr,
                                  Desglose::PorRubro, cat.fn());
  ASSERT_EQ(r.filas.size(), 2);
  EXPECT_EQ(fila(r.filas[0]), (QStringList{QStringLiteral("Tareas"), QStringLiteral("3"), QStringLiteral("4:15")}));
  EXPECT_EQ(r.filas[1].color, FilaTotales::Color::Cierre);
  EXPECT_EQ(cat.lecturas, 0);
}

TEST(TotalesDeControl, ArticlesBrokenDownByGroupWithOneReadOfTheCatalogue) {
  CatalogoFalso cat;
  const auto a = articulos({{QStringLiteral("A"), QStringLiteral("Uno"), 2, QStringLiteral("01")},
                            {QStringLiteral("B"), QStringLiteral("Dos"), 1, QStringLiteral("02")},
                            {QStringLiteral("C"), QStringLiteral("Tres"), 3, QStringLiteral("01 ")},
                            {QString(), QStringLiteral("sin codigo"), 50, QStringLiteral("01")}});
  LineasOtrosConceptos o;
  codigos(o, {QStringLiteral("Flete"), QString()});
  const LineasTareas sinTareas;
  const auto r = TotalesDeControl(kTodas, &sinTareas, &a, &o, Desglose::PorRubro, cat.fn());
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
  EXPECT_EQ(r.filas[3].valorCantidad.toDouble(), 5.0);
}

TEST(TotalesDeControl, LinesWithoutAGroupGoToTheFirstRowAndTotalsKeepTheirDecimals) {
  CatalogoFalso cat;
  const auto a = articulos({{QStringLiteral("A"), {}, 2.5, QString()},
                            {QStringLiteral("B"), {}, 1000.25, QStringLiteral("01")},
                            {QStringLiteral("C"), {}, 10, QStringLiteral("  ")}});
  vb::setNumberSeparators({u',', u'.'});
  const auto r = TotalesDeControl({{{}, {true, QStringLiteral("Articulos")}, {}}}, nullptr, &a, nullptr,
                                  Desglose::PorRubro, cat.fn());
  vb::setNumberSeparators({});
  ASSERT_EQ(r.filas.size(), 4);
  EXPECT_EQ(fila(r.filas[0]),
            (QStringList{QStringLiteral("Articulos"), QStringLiteral("3"), QStringLiteral("1012,75")}));
  EXPECT_EQ(fila(r.filas[1]), (QStringList{QStringLiteral("-"), QString(), QStringLiteral("12,5")}));
  EXPECT_EQ(fila(r.filas[2]), (QStringList{QStringLiteral("01-ALMACEN"), QString(), QStringLiteral("1000,25")}));
}

TEST(TotalesDeControl, ByArticleTheDescriptionIsTheLinesAndNoCatalogueIsRead) {
  CatalogoFalso cat;
  const auto a = articulos({{QStringLiteral("a1"), QStringLiteral("Yerba"), 2, {}},
                            {QStringLiteral(" A1"), QStringLiteral("Yerba bis"), 1, {}}});
  const auto r = TotalesDeControl({{{}, {true, QStringLiteral("Articulos")}, {}}}, nullptr, &a, nullptr,
                                  Desglose::PorArticulo, cat.fn());
  ASSERT_EQ(r.filas.size(), 4);
  EXPECT_EQ(fila(r.filas[2]), (QStringList{QStringLiteral("a1-Yerba"), QString(), QStringLiteral("3")}));
  EXPECT_EQ(cat.lecturas, 0);
}

TEST(TotalesDeControl, HiddenTabsAndEmptyGrids) {
  CatalogoFalso cat;
  const auto sinCodigo = articulos({{QString(), {}, 4, QStringLiteral("01")}});
  auto r = TotalesDeControl({{{true, QStringLiteral("Tareas")}, {true, QStringLiteral("Articulos")}, {}}}, nullptr,
                            &sinCodigo, nullptr, Desglose::PorTipo, cat.fn());
  ASSERT_EQ(r.filas.size(), 3) << "no breakdown without article lines";
  EXPECT_EQ(fila(r.filas[1]), (QStringList{QStringLiteral("Articulos"), QStringLiteral("0"), QStringLiteral("0")}));
  const auto t = tareas({{QStringLiteral("T"), QStringLiteral("1")}});
  const auto a = articulos({{QStringLiteral("A"), {}, 4, {}}});
  r = TotalesDeControl({}, &t, &a, nullptr, Desglose::PorRubro, cat.fn());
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
