// The pipe lists of a voucher line: splitting, counting, searching and the
// key lists, with the odd inputs the dialogs and the grid hand over.
#include "vouchers/lotes/ListasPipe.h"

#include "platform/vb/Regional.h"
#include "platform/vb/VbError.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace {

using namespace lotes;

const QString Y(QChar(0x00FF));
QString k(const char* t) { return QString::fromUtf8(t).replace(u'~', QChar(0x00FF)); }
QStringList L(std::initializer_list<const char*> items) {
  QStringList r;
  for (const char* i : items) r << k(i);
  return r;
}

TEST(ListasPipe, SplittingToleratesEveryWriter) {
  const struct {
    const char* lista;
    QStringList items;
  } casos[] = {
      {"", {}},
      {"|", {}},
      {"  ", {}},
      {"||", L({""})},
      {"|A|B|", L({"A", "B"})},
      {"A|B", L({"A", "B"})},
      {"|A|B", L({"A", "B"})},
      {"A", L({"A"})},
      {"  A  ", L({"A"})},
      {"|A||B|", L({"A", "", "B"})},
      {"||A|", L({"", "A"})},
      {" | a | B |  ", L({"a", "B"})},
      {"|A|-|B|", L({"A", "-", "B"})},
      {"|L1~|L2~S 7|", L({"L1~", "L2~S 7"})},
      {"|1,5|2.25|", L({"1,5", "2.25"})},
  };
  for (const auto& c : casos) {
    EXPECT_EQ(Descomponer(k(c.lista)), c.items) << c.lista;
    EXPECT_EQ(Cantidad(k(c.lista)), c.items.size()) << c.lista;
  }
}

TEST(ListasPipe, AnItemIsTakenAsStoredAndOnlyWhenClosed) {
  const struct {
    const char* lista;
    long long posicion;
    const char* item;
  } casos[] = {
      {"|A|B|", 2, "B"}, {"|A|B|", 3, ""},   {"|A|B|", 0, ""},     {"|A|B|", -1, ""}, {"A", 1, "A"},
      {"|A|B", 2, ""},   {"| x|", 1, " x"},  {"", 1, ""},          {"|A||B|", 2, ""}, {"|A||B|", 3, "B"},
      {"|L1~|", 1, "L1~"}, {"||A|", 1, ""},
  };
  for (const auto& c : casos) EXPECT_EQ(Extraer(k(c.lista), c.posicion), k(c.item)) << c.lista << " " << c.posicion;
}

TEST(ListasPipe, SearchGivesThePositionOrThePlaceAfterTheLast) {
  const struct {
    const char* lista;
    const char* item;
    long long posicion;
    bool malformada;
  } casos[] = {
      {"|A|B|C|", "b", 2, false},  {"|A|B|C|", " C ", 3, false}, {"|A|B|C|", "D", 4, false},
      {"A", "A", 0, false},        {"", "A", 0, false},          {"|L1~|L2~S1|", "l2~s1", 2, false},
      // An open last item is met only when nothing before it matched.
      {"|A|B", "A", 1, false},     {"|A|B", "B", 2, true},       {"|A|B", "X", 2, true},
  };
  for (const auto& c : casos) {
    const Busqueda b = Buscar(k(c.lista), k(c.item));
    EXPECT_EQ(b.posicion, c.posicion) << c.lista << " " << c.item;
    EXPECT_EQ(b.malformada, c.malformada) << c.lista << " " << c.item;
  }
}

TEST(ListasPipe, DistinctItemsOnlyTheClosedOnes) {
  EXPECT_EQ(Distintos(u"|a|B|A|b|c"), QStringLiteral(" a B"));
  EXPECT_EQ(Distintos(u"|x|X|y|"), QStringLiteral(" x y"));
  EXPECT_EQ(Distintos(u"| |-||"), QStringLiteral(" -"));
  EXPECT_EQ(Distintos(u""), QString());
  EXPECT_EQ(Distintos(u"x"), QString());
}

TEST(ListasPipe, CountsWhatThePostingWrites) {
  const struct {
    const char* series;
    const char* lotes;
    long long sinConsolidar;
    long long consolidado;
  } casos[] = {
      {"|S1|S2|S1|", "|L1|L2|L3|", 3, 2},
      {"", "|L1|l1|L2|", 3, 2},
      {"", "", 0, 0},
      {"|S1|-|s1|", "", 3, 2},
      {"|S1||S2|", "|L1|L1|L1|", 3, 2},
      {"", "|L1||", 2, 1},
  };
  for (const auto& c : casos) {
    EXPECT_EQ(Contar(k(c.series), k(c.lotes), true), c.sinConsolidar) << c.series << " " << c.lotes;
    EXPECT_EQ(Contar(k(c.series), k(c.lotes), false), c.consolidado) << c.series << " " << c.lotes;
  }
}

TEST(ListasPipe, PositionsSplitAtTheFirstStar) {
  PosicionesLotes p = DescomponerPosiciones(u"|A1*3|*2|", u"|L1||");
  EXPECT_FALSE(p.malformada);
  EXPECT_EQ(p.posiciones, L({"A1", ""}));
  EXPECT_EQ(p.cantidades, L({"3", "2"}));
  EXPECT_EQ(p.lotes, L({"L1", ""}));
  p = DescomponerPosiciones(u"|P1*2*5|", u"");
  EXPECT_EQ(p.posiciones, L({"P1"}));
  EXPECT_EQ(p.cantidades, L({"2*5"}));
  EXPECT_TRUE(DescomponerPosiciones(u"", u"|L1|").posiciones.isEmpty());

  // Malformed: the arrays as far as they got, the lots not read.
  p = DescomponerPosiciones(u"|A1*3|B2*1", u"|L1|L2|");
  EXPECT_TRUE(p.malformada);
  EXPECT_EQ(p.posiciones, L({"A1*3"}));
  EXPECT_TRUE(p.cantidades.isEmpty());
  EXPECT_TRUE(p.lotes.isEmpty());
  p = DescomponerPosiciones(u"|A1*3|B2|C*1|", u"|L1|L2|L3|");
  EXPECT_TRUE(p.malformada);
  EXPECT_EQ(p.posiciones, L({"A1", "B2", "C*1"}));
  EXPECT_EQ(p.cantidades, L({"3"}));
  EXPECT_TRUE(p.lotes.isEmpty());
}

TEST(ListasPipe, KeyListsAndTheLotWithAQuantity) {
  EXPECT_EQ(ComoClaves(u"|L1|L2|"), k("|L1~|L2~|"));
  EXPECT_EQ(ComoClaves(u""), QStringLiteral("|"));
  EXPECT_EQ(ComoClaves(u"|"), QStringLiteral("|"));
  EXPECT_EQ(Clave(u" L1 ", u" S9 "), k("L1~S9"));
  EXPECT_EQ(Armar(L({"L1~", "~S1", "-"})), k("|L1~|~S1|-|"));
  EXPECT_EQ(Armar({}), QString());

  const vb::NumberSeparators antes = vb::numberSeparators();
  for (const vb::NumberSeparators sep : {vb::NumberSeparators{u'.', u','}, vb::NumberSeparators{u',', u'.'}}) {
    vb::setNumberSeparators(sep);
    QString cantidades = QStringLiteral("|0|-|2|");
    QString claves = k("|L1~|L2~|L3~|");
    EXPECT_EQ(LoteConCantidad(cantidades, claves), QStringLiteral("L3"));
    EXPECT_EQ(claves, QStringLiteral("|L1|L2|L3|")) << "the separators are taken out of the caller's text";
    // A quantity below one unit in the user's form still counts.
    cantidades = sep.decimal == u',' ? QStringLiteral("|0|0,5|") : QStringLiteral("|0|0.5|");
    claves = k("|A~|B~|");
    EXPECT_EQ(LoteConCantidad(cantidades, claves), QStringLiteral("B"));
    cantidades = QStringLiteral("|0|0|");
    EXPECT_EQ(LoteConCantidad(cantidades, claves), QString());
    // Past the lots: the reader's last empty element, then an error.
    cantidades = QStringLiteral("|0|0|1|");
    EXPECT_EQ(LoteConCantidad(cantidades, claves), QString());
    cantidades = QStringLiteral("|0|0|0|1|");
    try {
      LoteConCantidad(cantidades, claves);
      ADD_FAILURE() << "no error";
    } catch (const vb::VbError& e) {
      EXPECT_EQ(e.Number, vb::errSubscriptOutOfRange);
    }
  }
  vb::setNumberSeparators(antes);
}

// Lists and positions far beyond 32,767 characters or items.
TEST(ListasPipe, NoLimitOnALongList) {
  QStringList items;
  for (int i = 1; i <= 40000; ++i) items << QStringLiteral("S%1").arg(i);
  const QString lista = Armar(items);
  ASSERT_GT(lista.size(), 200000);
  EXPECT_EQ(Cantidad(lista), 40000);
  EXPECT_EQ(Extraer(lista, 40000), QStringLiteral("S40000"));
  EXPECT_EQ(Buscar(lista, u"s39999").posicion, 39999);
  EXPECT_EQ(Contar(lista, u"", false), 40000);
  EXPECT_EQ(Descomponer(lista).size(), 40000);
}

}  // namespace
