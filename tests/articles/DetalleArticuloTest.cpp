// The pieces of the article window that stand alone: the in-store barcode,
// the product's cost from its grids, the unit coefficients, the picture
// folder, the sex list's positions and which columns are custom attributes.
#include "articles/CargaArticulo.h"
#include "articles/CostoProducto.h"
#include "articles/FilasDetalle.h"
#include "articles/NumeracionArticulos.h"

#include "platform/ui/FlexGrid.h"
#include "platform/vb/App.h"
#include "platform/vb/Currency.h"

#include <QDir>
#include <gtest/gtest.h>

namespace {

using vb::Currency;

Currency cur(const char* texto) { return *Currency::parse(QString::fromLatin1(texto)); }

TEST(CodigoBarraInterno, CompletesAnInStoreEan13) {
  struct Caso {
    const char* texto;
    const char* esperado;
  };
  const Caso casos[] = {
      {"123", "7000000001239"},
      {"  123  ", "7000000001239"},
      // Twelve digits: "7" and the first eleven; the last digit is lost.
      {"123456789012", "7123456789015"},
      {"", ""},
      // Not a number: only cut, and no check digit for a text of another length.
      {"ABC", "ABC"},
  };
  for (const Caso& c : casos)
    EXPECT_EQ(articulos::CodigoBarraInterno(QString::fromLatin1(c.texto)), QString::fromLatin1(c.esperado))
        << c.texto;
}

// Two component rows and a task row with their costs in the cost columns;
// the grids show what the rows keep.
class CostoGrillas : public ::testing::Test {
 protected:
  using I = articulos::ColumnasInsumos;
  using T = articulos::ColumnasTareas;
  void SetUp() override {
    grillaInsumos.setCols(I::Total);
    grillaInsumos.setRows(3);
    insumos.Pon(grillaInsumos, 1, I::Cantidad, QStringLiteral("60"), cur("60"));
    insumos.Pon(grillaInsumos, 1, I::Costo, QStringLiteral("10.50"), cur("10.5"));
    insumos.Pon(grillaInsumos, 2, I::Cantidad, QStringLiteral("30"), cur("30"));
    insumos.Pon(grillaInsumos, 2, I::Costo, QStringLiteral("2.25"), cur("2.25"));
    grillaTareas.setCols(T::Total);
    grillaTareas.setRows(3);  // the last row has no cost yet
    tareas.Pon(grillaTareas, 1, T::Costo, QStringLiteral("3"), cur("3"));
  }
  ui::FlexGrid grillaInsumos, grillaTareas;
  articulos::FilasDetalle insumos{I::Total}, tareas{T::Total};
};

TEST_F(CostoGrillas, AddsComponentsAndTasksOrTasksAloneByPercentage) {
  EXPECT_EQ(articulos::CostoConInsumos(insumos, tareas, false), cur("15.75"));
  EXPECT_EQ(articulos::CostoConInsumos(insumos, tareas, true), cur("3"));
  EXPECT_DOUBLE_EQ(articulos::SumaPorcentajes(insumos), 90.0);
  // The amounts are the rows' own: a cell's text is only what the grid shows.
  grillaInsumos.setTextMatrix(1, I::Costo, QStringLiteral("999"));
  EXPECT_EQ(articulos::CostoConInsumos(insumos, tareas, false), cur("15.75"));
}

// The rows follow the grid's structure: a row inserted or removed in the
// middle moves the rows after it; rows the grid drops at its end go.
TEST_F(CostoGrillas, RowsFollowInsertsRemovalsAndTheGridsEnd) {
  insumos.Inserta(1);
  EXPECT_EQ(insumos.Filas(), 3);
  EXPECT_EQ(insumos.Texto(1, I::Cantidad), QString());
  EXPECT_EQ(insumos.Texto(2, I::Cantidad), QStringLiteral("60"));
  EXPECT_EQ(insumos.Columna(I::Cantidad, 3), (QStringList{QString(), QStringLiteral("60")}));
  insumos.Quita(2);
  EXPECT_EQ(insumos.Texto(2, I::Costo), QStringLiteral("2.25"));
  EXPECT_EQ(insumos.Suma(I::Costo), cur("2.25"));
  insumos.Ajusta(2);
  EXPECT_EQ(insumos.Filas(), 1);
  EXPECT_EQ(insumos.Suma(I::Cantidad), Currency());
  EXPECT_EQ(insumos.Texto(5, I::Codigo), QString()) << "a row the grid lacks reads empty";
  insumos.Ajusta(4);
  EXPECT_EQ(insumos.Filas(), 3);
  EXPECT_EQ(insumos.Texto(3, I::Codigo), QString());
}

TEST(CostoTarea, PricesTheTimeAtTheHourlyCost) {
  struct Caso {
    const char* hora;
    const char* minutos;
    const char* segundos;
    const char* esperado;
  };
  const Caso casos[] = {
      {"600", "30", "", "300"},
      {"600", "1", "30", "15"},
      {"600", "", "", "0"},
      {"100", "0", "20", "0.56"},  // 0.3333 min are 0.0056 h: each step at four decimals
      {"900", "5", "30", "82.53"},
      {"600", "0", "28.5", "4.68"},  // whole seconds, halves to even: 28 s
  };
  for (const Caso& c : casos)
    EXPECT_EQ(articulos::CostoTarea(cur(c.hora), QString::fromLatin1(c.minutos), QString::fromLatin1(c.segundos)),
              cur(c.esperado))
        << c.hora << " " << c.minutos << ":" << c.segundos;
}

TEST(Equivalencias, DirectRowOrTheReverseRowInvertedForThePurchaseUnit) {
  const QString base = QStringLiteral("   1");
  const articulos::Equivalencias eq({{QStringLiteral("   5"), base, QStringLiteral("12")},
                                     {base, QStringLiteral("   6"), QStringLiteral("4")},
                                     {base, QStringLiteral("   7"), QStringLiteral("3")},
                                     {base, QStringLiteral("   8"), QStringLiteral("0")}});
  EXPECT_EQ(eq.Coeficiente(QStringLiteral("   5"), base, true), QStringLiteral("12"));
  EXPECT_EQ(eq.Coeficiente(QStringLiteral("   6"), base, true), QStringLiteral("0.25"));
  EXPECT_EQ(eq.Coeficiente(QStringLiteral("   7"), base, true), QStringLiteral("0.3333"));
  EXPECT_EQ(eq.Coeficiente(QStringLiteral("   8"), base, true), QString());
  // Stock, transport and barcode units never use the reverse row.
  EXPECT_EQ(eq.Coeficiente(QStringLiteral("   6"), base, false), QString());
  EXPECT_EQ(eq.Coeficiente(QStringLiteral("   9"), base, true), QString());
}

TEST(RutaCompletaImagenes, RelativeFoldersLieUnderTheProgramFolder) {
  const QString programa = QDir::fromNativeSeparators(vb::App::Path());
  auto ruta = [](const char* r) {
    QString t = QString::fromLatin1(r);
    return QDir::fromNativeSeparators(articulos::RutaCompletaImagenes(t));
  };
  EXPECT_EQ(ruta("ab"), QString());
  EXPECT_EQ(ruta("/srv/fotos"), QStringLiteral("/srv/fotos/"));
  EXPECT_EQ(ruta("/srv/fotos/a.jpg"), QStringLiteral("/srv/fotos/a.jpg"));
  EXPECT_TRUE(ruta("fotos").startsWith(programa)) << ruta("fotos").toStdString();
  EXPECT_TRUE(ruta("fotos").endsWith(QStringLiteral("/fotos/")));
}

TEST(PosicionSexo, LettersOfBothListsSelectTheirPosition) {
  const std::pair<const char*, int> casos[] = {{"H", 0}, {"D", 0}, {"m", 1}, {"i", 1}, {"U", 2},
                                               {"J", 3}, {"O", 4}, {"X", 0}, {"", 0}};
  for (const auto& [letra, pos] : casos) EXPECT_EQ(articulos::PosicionSexo(QString::fromLatin1(letra)), pos) << letra;
}

TEST(AtributosPersonalizados, OnlyPlainIdentifiersAfterThePrefix) {
  for (const char* si : {"P_COLOR", "p_talle", "P_Medida_2"})
    EXPECT_TRUE(articulos::EsAtributoPersonalizado(QString::fromLatin1(si))) << si;
  for (const char* no : {"PRECIO1", "P_", "P_X; DROP TABLE V_MA_ARTICULOS", "P_A B", "P_\"X\"", "XP_A"})
    EXPECT_FALSE(articulos::EsAtributoPersonalizado(QString::fromLatin1(no))) << no;
}

}  // namespace
