#pragma once
// The sales grid written to the article's sales-list rows, without a window:
// one cell becomes one column and value of its list row (UpdateaCampo), and
// the grid's rows become one UPDATE per list row, or one per group row that
// reaches every list of the group. Values are bound.
//
// The writer runs on the data-access object's open connection and joins the
// caller's transaction (the article's save opens it; an inner scope neither
// commits nor rolls back); alone, it is its own transaction. A refused
// statement raises vb::VbError. The rows go to the other databases after
// the commit (ActualizaGEmpresas only notes them inside a transaction).
#include "articles_super/PreciosVentaSuper.h"

#include "platform/vb/Currency.h"
#include "platform/vb/Variant.h"

#include <QList>
#include <QString>
#include <optional>
#include <utility>
#include <vector>

class DB_Dll;

namespace articulos_super {

// One cell's column of V_TARIFARIO and its value: a number (blank 0) or a
// date (blank Null). No column when the title has none: `mensaje` says so
// ("No se puede Actualizar el campo ...").
struct CampoVentaSuper {
  QString columna;
  vb::Variant valor;
  QString mensaje;
  bool Valido() const { return !columna.isEmpty(); }
};
// `titulo` the column's title, `texto` the cell. The quantity offers' titles
// "Cant. 1" .. "% Desc. 2" are the columns CantidadOf2, Precio9, CantidadOf3
// and Precio10. The class names are tested first, in class order.
CampoVentaSuper UpdateaCampo(const QString& titulo, const QString& texto, const ClasesVentaSuper& clases);

// The grid as the save writes it.
struct GrillaVentasAGrabar {
  QString idArticulo;  // as typed; formatted to 25
  ClasesVentaSuper clases;
  std::vector<FilaVentaSuper> filas;       // the grid's rows with a name
  std::optional<vb::Currency> costoNuevo;  // the article's cost, when it changed from the stored one
  bool borrador = false;  // drafts mode: only the theoretical mark-up is written
};

// Writes every row: a list row by its key, a group row to every sales list
// of the group (lists whose rows carry the group's name, case ignored). Each
// writes the theoretical and real mark-up, the four class prices, the offer
// dates, the quantity offers (grouped layout only) and DESDETRIGGER 0; a
// column whose stored value is Null stays Null when the cell is blank. Rows
// without a key write nothing. The number of statements run.
int GrabaGrillaVentas(DB_Dll& db, const GrillaVentasAGrabar& g);

}  // namespace articulos_super
