#pragma once
// Putting an article with its cost into its supplier's purchase price list
// (V_TARIFARIO, list type 'C'), creating the list when the supplier has none.
#include <QString>

namespace lookup {

// Returns true when the article's row was written; `mensaje` then says "OK".
// Otherwise `mensaje` holds why ("El articulo ya existe en la lista ..." or
// the database's reason), except when `soloConLista` is set and the supplier
// names no purchase list of its own: false, nothing written, `mensaje` kept.
// The article code and the supplier's article code come back right-aligned
// to 25 characters and the account trimmed. The row is named after its list
// (its header's name; the supplier's name for a list without one, and for a
// new list, which is named after the supplier). A new list header and the row
// are written as one unit of work (inside a save's unit, as part of it), under
// a list code no other station took; their notes for the other databases go
// with them, and are sent after the commit.
bool AgregaArticuloListaProveedor(QString& articulo, const QString& costo, QString& cuentaProveedor,
                                  QString& articuloProveedor, const QString& moneda, QString& mensaje,
                                  bool soloConLista);

}  // namespace lookup
