#pragma once
// The article's price lists on save, without a window: the ticks of the
// lists tab's two views become the article's rows on V_TARIFARIO. A ticked
// list without the article's row gets one, filled from the article's boxes;
// an unticked list loses it; a ticked list that holds it already is left
// alone. What the lists hold is read once for every item, and the rows are
// written through the price list's writer.
#include <QList>
#include <QString>
#include <QStringList>
#include <utility>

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

  // The statements, purchase lists first, each view in its items' order:
  // an INSERT for a ticked list without the article (named after the list,
  // with the list's VAT flag; a sales row feeds classes 1 to 3 to the
  // master), a DELETE for an unticked one. `articulo` as stored. One read
  // for all the items; raises when it is given up.
  QStringList Sentencias(const QString& articulo, const QList<ListaMarcadaSuper>& listas,
                         const CajasListaSuper& cajas) const;

 private:
  DB_Dll& db_;
};

}  // namespace articulos_super
