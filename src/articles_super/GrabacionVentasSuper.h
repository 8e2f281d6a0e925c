#pragma once
// The sales grid written to the article's sales-list rows, without a window:
// one cell becomes one column and value of its list row (UpdateaCampo), and
// the grid's rows become one UPDATE per list row, or one per group row that
// reaches every list of the group. Values are bound.
//
// The article's save takes the statements (SentenciasGrillaVentas: one read
// of the stored rows, joining its transaction) and runs and replicates them
// with its own; GrabaGrillaVentas runs them alone, as one unit of work.
#include "articles_super/PreciosVentaSuper.h"

#include "platform/vb/Currency.h"
#include "platform/vb/Variant.h"
#include "platform/vb/VbError.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>
#include <utility>
#include <vector>

class DB_Dll;

namespace articulos_super {

// One cell's column of V_TARIFARIO and its value, for the statement's bound
// values: a number (blank 0) or a date (blank Null). No column when the title has none: `mensaje` says so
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
  bool expandido = false;                  // a group open: no quantity offers
  std::vector<FilaVentaSuper> filas;       // the grid's rows with a name
  std::optional<vb::Currency> costoNuevo;  // the article's cost, when it changed from the stored one
  bool borrador = false;  // drafts mode: only the theoretical mark-up is written
};

// The statements that write every row: a list row to its own V_TARIFARIO
// row (by its key), a group row to every sales list of the group (the
// article's rows whose GRUPO is the group's name, trimmed, case ignored). A
// row takes the theoretical and real mark-up, the four class prices, the
// offer dates, the quantity offers (grouped layout only), the new cost when
// there is one, and DESDETRIGGER 0. Only rows with a cell that differs from
// the stored value get a statement (amounts compared as amounts: a blank cell
// and a Null column are the same 0, and the Null stays), so a grid saved
// unchanged gives none. One read of the article's sales rows; values as
// literals. In drafts mode only the theoretical mark-up, by the row's key.
QStringList SentenciasGrillaVentas(DB_Dll& db, const GrillaVentasAGrabar& g);

// What GrabaGrillaVentas did: the statements it ran (0 unless done), or the
// error that rolled them back.
struct ResultadoGrillaVentas {
  bool hecho = false;
  int filas = 0;
  std::optional<vb::VbError> error;
  explicit operator bool() const { return hecho; }
};
// Runs those statements as one unit of work (joining a caller's unit) and
// sends the rows to the other databases after the commit.
ResultadoGrillaVentas GrabaGrillaVentas(DB_Dll& db, const GrillaVentasAGrabar& g);

}  // namespace articulos_super
