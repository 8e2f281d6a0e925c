#pragma once
// The price tab's rules that need no window: what a column of the sales grid
// gives its cell editor, the text of a row's cell and the value a typed cell
// puts back into the row, the boxes an article's price policy leaves to the
// user and the supplier's discounts. The window shows and
// reads typed rows (FilaVentaSuper); these rules never parse a grid back.
#include "articles_super/PropiedadesColumna.h"
#include "articles_super/PreciosVentaSuper.h"
#include <QString>
#include <QStringList>
#include <array>
#include <optional>
#include <vector>

namespace articulos {
struct PoliticaArticulo;
}

namespace articulos_super {

// The editor's data field, tag and length for a column title: the offer
// dates take ten characters and the date look-up, a policy column four and
// the policy look-up, any other none.
PropiedadesColumna PropiedadesVenta(const QString& titulo);

// Whether the cell of a column title may be edited on a row: never on a row
// without a name, nor in the name, key, policy and VAT flag columns, nor in
// the untitled row-kind column, which is hidden.
bool CeldaVentaEditable(const FilaVentaSuper& fila, const QString& titulo);

// A date typed into an offer cell: "/" goes in after the day and the month,
// so eight digits give dd/mm/yyyy. True when `texto` took the "/" before the
// key.
bool MascaraFechaVenta(QString& texto, int KeyAscii);

// The text a row shows in a column of the layout (the real mark-up with
// `decimalesMarkUp` fixed decimals when not negative, as the recomputation
// writes it), and the value a typed text puts into the row (blank mark-up: a
// row the recomputation leaves alone).
QString TextoCeldaVenta(const FilaVentaSuper& fila, int columna, bool expandido, int decimalesMarkUp = -1,
                        int decimalesPrecio = -1);
void PonerCeldaVenta(FilaVentaSuper& fila, int columna, bool expandido, const QString& texto);

// The boxes an article's price policy leaves to the user: the cost when its
// formula is none or the cost itself; a class when it has no factor above 0
// and no formula or its own. Without a policy row every box.
struct CajasPoliticaSuper {
  bool costo = true;
  std::array<bool, 8> clases{true, true, true, true, true, true, true, true};
  bool operator==(const CajasPoliticaSuper&) const = default;
};
CajasPoliticaSuper PoliticaHabilitaSuper(const articulos::PoliticaArticulo& p);

// The discounts 1 to 3 of the supplier's account (by its code, then its
// optional code), as stored (blank for Null); none for a blank code or no
// supplier.
std::optional<std::array<QString, 3>> DescuentosProveedorSuper(const QString& cuenta);

}  // namespace articulos_super
