#pragma once
// The code-search control's statements, without widgets, on the connection
// the control opened for itself: the search of a catalogue by the typed
// words, the extra conditions of some catalogues (the user's salesman among
// them), the clients' telephone source and the settings it reads. The
// control keeps the typing, the list and the choice; tests drive this
// directly.
//
// The typed words reach SQL only as bound LIKE patterns. A failure the
// run-time layer raises (vb::VbError) goes up to the caller.
#include <QList>
#include <QString>
#include <optional>

namespace ado {
class Connection;
}
namespace vb {
class Variant;
}

namespace lookup {

class ConsultasBusqueda {
 public:
  explicit ConsultasBusqueda(ado::Connection& cn) : cn_(cn) {}
  // The most matches of the article master sorted at once on SQLite, the
  // first rows of its description order walked when there are more, and one
  // in how many of those rows the sample that decides the walk tests (tests
  // lower them to see every way gives the same rows).
  void setMaximoCandidatos(int candidatos, int recorrido, int paso = 1) {
    maximoCandidatos_ = candidatos;
    maximoRecorrido_ = recorrido;
    paso_ = paso;
    recorridoFijado_ = true;
    finRecorrido_.reset();
  }

  // What one search reads: the table (or a table expression), its
  // description and key columns, the condition added after the match, and a
  // price-list code (as stored, width 4) that limits the search to the
  // list's articles; MA_MODELOS is searched by its name alone.
  struct Definicion {
    QString tabla;
    QString columnaDescripcion;
    QString columnaClave;
    QString filtro;
    QString lista;
  };
  // One row found: a one-column result gives its value as both.
  struct Fila {
    QString descripcion;
    QString clave;
  };
  // At most `maximo` rows whose description or key matches the LIKE pattern
  // `patron` (ESCAPE '\'), in description order; nothing when the statement
  // gave no open result.
  std::optional<QList<Fila>> Buscar(const Definicion& definicion, const QString& patron, int maximo) const;

  // The condition a catalogue's search adds after the match (empty for most);
  // the catalogue as the host names it, in any case.
  static QString Filtro(const QString& catalogo);
  // " and IDVENDEDOR = '<code>'" when the user (trimmed) is tied to a
  // salesman; empty when not, or when there is no such user.
  QString CondicionVendedor(const QString& usuario) const;
  // The source of the clients' telephone search: the clients, and the
  // vouchers of `cuenta`, with a telephone of at least six digits, shown as
  // the telephone and the name.
  static QString TablaTelefonos(const QString& cuenta);

  // A setting of TA_CONFIGURACION: its value and auxiliary text, nothing
  // when the key has no row.
  struct Ajuste {
    QString valor;
    QString valorAux;
  };
  std::optional<Ajuste> Configuracion(const QString& clave) const;

  // A field's value as text: blank for null and for values without text.
  static QString Texto(const vb::Variant& valor);

 private:
  // The article master's condition that its substring index serves, its
  // values added to `valores`: on SQLite " and v_ma_articulos.ID in (<the FTS
  // table's candidates>)" (the table in `tablaFts`) when the file has the
  // index and the pattern a run it can look up; with `corta` (runs of one or
  // two characters) in the texts written three times over, also on
  // PostgreSQL. Empty when there is none.
  QString RestriccionSubcadenas(const QString& patron, bool corta, QList<vb::Variant>& valores,
                                QString* tablaFts) const;
  // Whether the connection has the index of short runs (asked once).
  bool TieneTriple() const;
  // The FTS table's candidates for `consulta`, counted up to one past the bound.
  long CandidatosSqlite(const QString& tabla, const vb::Variant& consulta) const;
  // The rows of `sql`, at most `maximo`.
  std::optional<QList<Fila>> Leer(const QString& sql, const QList<vb::Variant>& valores, int maximo) const;
  // The description of the walk's last row (none for an empty table):
  // SQLite's walk stops there.
  std::optional<QString> FinRecorrido() const;

  // A match sorted costs some microseconds on PostgreSQL (its row read),
  // a row of the walk about one and a half (read from the description's
  // index alone, its LIKE most of it); SQLite counts its FTS candidates
  // without reading them. Both walks stop at the page: the bound only
  // matters when the walk's rows hold fewer, which the sample foretells.
  int maximoCandidatos_ = 10000;
  int paso_ = 16;
  // By the engine (-1) until a test sets it.
  mutable int maximoRecorrido_ = -1;
  bool recorridoFijado_ = false;
  int Recorrido() const;
  // The description of the last row the walk reads, looked up once.
  mutable std::optional<QString> finRecorrido_;
  mutable std::optional<bool> triple_;
  ado::Connection& cn_;
};

}  // namespace lookup
