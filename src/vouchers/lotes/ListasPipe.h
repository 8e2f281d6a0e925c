#pragma once
// The pipe list: the one text form in which the lots, serial numbers,
// lot-serial keys, quantities and positions of a voucher line travel between
// the article grid, the lot dialogs and the stock posting. The canonical
// list is "|" followed by each item and one "|" (|A|B|); no items is the
// empty text. Readers trim the whole list and drop one leading "|"; parallel
// lists correspond item by item, so writers never drop an item ("-" or an
// empty item stands for nothing). Items compare without regard to case.
//
// Pure functions: no database, no dialog, no limit on a list's length. A
// malformed list comes back marked, for the caller to report once.
#include <QString>
#include <QStringList>
#include <QStringView>
#include <cstdint>

namespace lotes {

// Separates the lot (before it) from the serial number (after it) in a
// lot-serial key: the character of code 255.
inline constexpr QChar kSeparadorClave = QChar(0x00FF);

// The items as the tolerant reader takes them, each trimmed: a missing
// closing "|" is tolerated, a bare text is one item, a lone "|" none.
QStringList Descomponer(QStringView lista);
// Their number.
std::int64_t Cantidad(QStringView lista);
// The closed, non-empty items without repeats, each after one blank (" a B").
QString Distintos(QStringView lista);
// Item `posicion` (from 1) exactly as stored; a bare text counts as item 1;
// an unclosed last item of a list with "|" is never returned. Empty when
// there is no such item.
QString Extraer(QStringView lista, std::int64_t posicion);

// Where an item is: its number from 1 (trimmed, ignoring case), the number
// of items plus one when none matches, 0 for a text without "|". An open
// last item reached by the search makes the list malformed; the position is
// then the number of closed items plus one.
struct Busqueda {
  std::int64_t posicion = 0;
  bool malformada = false;
};
Busqueda Buscar(QStringView lista, QStringView item);

// A position list (items "code*quantity") split beside its lot list. On a
// malformed position list (an open last item, an item without "*") the
// arrays stay as far as they got and the lots are not read.
struct PosicionesLotes {
  QStringList posiciones;
  QStringList cantidades;
  QStringList lotes;
  bool malformada = false;
};
PosicionesLotes DescomponerPosiciones(QStringView posiciones, QStringView lotes);

// The number of items to post from a series list and its lot list: the
// series items when there are series, else the lot items; consolidated,
// the distinct non-empty (series, lot) pairs (the lots set aside when
// there are series).
std::int64_t Contar(QStringView series, QStringView lotes, bool sinConsolidar);

// The lot item beside the first quantity above 0. Both texts lose every
// character 255 first (written back). Empty when no quantity is above 0;
// a quantity beyond the lots raises error 9.
QString LoteConCantidad(QString& cantidades, QString& lotes);

// A canonical list as a key list without serial numbers: every item
// followed by the character 255 (|L1|L2| -> |L1ÿ|L2ÿ|). The first character
// is dropped whatever it is; the empty text gives "|".
QString ComoClaves(QStringView lista);

// The canonical list of the items, as given.
QString Armar(const QStringList& items);

// A lot-serial key, each part trimmed.
QString Clave(QStringView lote, QStringView serie);

}  // namespace lotes
