// The serial and lot dialog's model on its own: the stock rows of a pick,
// the earlier pick put back (serials matched by their whole key), the
// earlier texts of an entry, and serials entered together with their lots.
#include "LotesPrueba.h"

#include "vouchers/lotes/CargaLotesSeries.h"

#include "platform/interaction/MsgBox.h"

namespace lotesprueba {
namespace {

using Modelos = PruebaLotes;

QStringList columna3(const lotes::CargaLotesSeries& m, int col) {
  QStringList r;
  for (int f = 1; f <= int(m.filas.size()); ++f) r << m.texto(f, col);
  return r;
}

TEST_P(Modelos, APickPutsTheEarlierPickBack) {
  articulo(QStringLiteral("SER2"), true, true);
  stock(QStringLiteral("SER2"), QStringLiteral("   1"), "L1", "S1", 1);
  stock(QStringLiteral("SER2"), QStringLiteral("   1"), "L1", "S2", 1);
  articulo(QStringLiteral("LOT2"), false, true);
  stock(QStringLiteral("LOT2"), QStringLiteral("   1"), "L1", nullptr, 5);
  const struct {
    const char* articulo;
    bool serie;
    const char* lotes;
    const char* series;
    QStringList claves;
    QStringList stock;
    QStringList cantidades;
  } casos[] = {
      // Serials: no stock shown; the earlier serial finds its own row.
      {"SER2", true, "|~S2|", "|1|", {"~S1", "~S2", "~"}, {"", "", ""}, {"0", "1", "0"}},
      // A lot no longer in stock comes back with stock 0 and its quantity.
      {"LOT2", false, "|L7~|L1~|", "|2|3|", {"L1~", "L7~", "~"}, {"5", "0", ""}, {"3", "2", "0"}},
      // No stock at all: the earlier lot alone, nothing put back.
      {"NADA", false, "|L7~|", "|2|", {"L7~"}, {"0"}, {"0"}},
  };
  for (const auto& c : casos) {
    lotes::CargaLotesSeries m(db());
    m.EsConsultaDeSerieLote = true;
    m.EsSerie = c.serie;
    m.EsLote = !c.serie;
    m.Articulo = QString::fromUtf8(c.articulo);
    m.Deposito = QStringLiteral("   1");
    m.Cantidad = 1;
    m.Lotes = k(c.lotes);
    m.Series = QString::fromUtf8(c.series);
    m.CargaDatos();
    QStringList claves;
    for (const lotes::FilaCarga& f : m.filas) claves << lotes::CargaLotesSeries::claveFila(f);
    QStringList esperadas;
    for (const QString& e : c.claves) esperadas << QString(e).replace(u'~', QChar(0x00FF));
    EXPECT_EQ(claves, esperadas) << c.articulo;
    EXPECT_EQ(columna3(m, 2), c.stock) << c.articulo;
    EXPECT_EQ(columna3(m, 3), c.cantidades) << c.articulo;
  }
}

TEST_P(Modelos, EntryShowsTheEarlierTextsRowByRow) {
  const struct {
    const char* series;
    const char* lotes;
    QStringList filas;
  } casos[] = {
      {"|A|B|C|D|", "", {"A", "B", "C"}},
      {"|A|B", "", {"A", "", ""}},
      {"|S1|-|", "", {"S1", "-", ""}},
      {"|||", "", {"", "", ""}},
      {"", "|L1|L2|", {"L1", "L2", ""}},
  };
  for (const auto& c : casos) {
    lotes::CargaLotesSeries m(db());
    m.EsSerie = true;
    m.Cantidad = 3;
    m.SeriesAnteriores = QString::fromUtf8(c.series);
    m.LotesAnteriores = QString::fromUtf8(c.lotes);
    m.CargaDatos();
    EXPECT_EQ(columna3(m, 1), c.filas) << c.series << " " << c.lotes;
  }
}

// Serials and lots asked together: two entry columns, two lists back.
TEST_P(Modelos, SerialsAndLotsAreEnteredSideBySide) {
  lotes::CargaLotesSeries m(db());
  m.EsSerie = m.EsLote = true;
  m.Cantidad = 2;
  m.LotesAnteriores = QStringLiteral("|L1|");
  m.SeriesAnteriores = QStringLiteral("|S1|S2|");
  m.CargaDatos();
  ASSERT_EQ(m.Cols(), 3);
  EXPECT_EQ(m.titulo(1), QStringLiteral("Número de Lote"));
  EXPECT_EQ(m.titulo(2), QStringLiteral("Número de Serie"));
  EXPECT_EQ(columna3(m, 1), (QStringList{"L1", ""}));
  EXPECT_EQ(columna3(m, 2), (QStringList{"S1", "S2"}));
  EXPECT_EQ(m.CmdAceptar_Click(), lotes::CargaLotesSeries::Aceptacion::Aceptada);
  EXPECT_EQ(m.Lotes, QStringLiteral("|L1|L1|")) << "a blank lot takes the first one";
  EXPECT_EQ(m.Series, QStringLiteral("|S1|S2|"));
  EXPECT_TRUE(ui::Script::prompts().isEmpty());
}

}  // namespace

INSTANTIATE_TEST_SUITE_P(Motores, Modelos, KT_MOTORES);

}  // namespace lotesprueba
