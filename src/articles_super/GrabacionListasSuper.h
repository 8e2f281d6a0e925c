#pragma once
// The article's rows on its price lists, without a window: the ticks of the
// lists tab's two views become the article's rows on V_TARIFARIO. A ticked
// list without the article's row gets one; an unticked list loses it; a
// ticked list that holds it already is left alone. What the lists hold is
// read once for every item, and the rows are written through the price
// list's writer. The save and the lists tab's own writer build the same
// statements; they differ in where a new row's values come from: the
// article's boxes on save, the view's item for the lists tab.
#include "articles_super/ListasPreciosSuper.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <utility>
#include <vector>

class DB_Dll;

namespace articulos_super {

// One item of a list view as the user left it.
struct ListaMarcadaSuper {
  QString tipo;   // "C" purchase, "V" sales
  QString lista;  // the list's code as the item shows it
  bool marcada = false;
};

// The article's values a new list row repeats: the boxes by data field, as
// shown (IdArticulo, precio1..8, PoliticaPrecios, CuentaProveedor,
// descripcion, IdRubro, IdTipo, IdUnidad, Utilidad, Dto1..9, Rec1..3,
// CodigoArtProveedor).
using CajasListaSuper = QList<std::pair<QString, QString>>;

class GrabacionListasSuper {
 public:
  explicit GrabacionListasSuper(DB_Dll& db) : db_(db) {}

  // The save's statements, purchase lists first: for each kind one DELETE
  // of the article's rows on its unticked lists and an INSERT for each
  // ticked list without the article (named after the list, with the list's
  // VAT flag; a sales row feeds cost and classes 1 to 3 to the master),
  // filled from the boxes, its cost, prices and margin as the list keeps
  // them (`exento`: the article is exempt from VAT). `articulo` as stored.
  // One read for all the items; raises when it is given up.
  QStringList Sentencias(const QString& articulo, const QList<ListaMarcadaSuper>& listas,
                         const CajasListaSuper& cajas, bool exento) const;
  // The same for the items of one view: a new row takes the item's prices
  // (the article's, passed to the list's side of VAT, with the master's cost
  // and the margin that goes with them) and supplier code, the currency of
  // another row of its list (else the item's), and none of the article's boxes.
  QStringList Sentencias(const QString& articulo, TipoListaSuper tipo, const std::vector<ItemListaSuper>& items) const;

 private:
  // `items` beside `listas` (one each) when a new row comes from the view.
  QStringList sentencias(const QString& articulo, const QList<ListaMarcadaSuper>& listas,
                         const CajasListaSuper& cajas, const std::vector<const ItemListaSuper*>& items,
                         bool exento) const;

  DB_Dll& db_;
};

}  // namespace articulos_super
