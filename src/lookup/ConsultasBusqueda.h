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
  struct Plan;
  struct Indice;
  struct Sentencia;
  class Textos;
  class Motor;
  // The path of a search of `definicion` for `patron`, decided before any
  // statement is sent (see the .cpp for the paths).
  Plan Planear(const Definicion& definicion, const QString& patron) const;
  // The plain LIKE of a catalogue, in description order, and its values.
  static Sentencia Llana(const Definicion& definicion, const QString& patron);
  // Whether the matches among one in `paso_` of the walk's rows promise a
  // page of `pagina` rows with room to spare.
  bool MuestraPrometePagina(const Textos& textos, const QList<vb::Variant>& valores, int pagina) const;
  // The rows of `sentencia`, at most `maximo`.
  std::optional<QList<Fila>> Leer(const Sentencia& sentencia, int maximo) const;

  // What the search keeps of a database (owned by the look-up layer's state,
  // see there): whether it has the index of short runs, and the description
  // of the walk's last row (none for an empty table), where SQLite's walk
  // stops.
  bool TieneTriple() const;
  std::optional<QString> FinRecorrido() const;
  int Recorrido() const;

  // A match sorted costs some microseconds on PostgreSQL (its row read),
  // a row of the walk about one and a half (read from the description's
  // index alone, its LIKE most of it); SQLite counts its FTS candidates
  // without reading them. Both walks stop at the page: the bound only
  // matters when the walk's rows hold fewer, which the sample foretells.
  int maximoCandidatos_ = 10000;
  int paso_ = 16;
  // By the engine (-1) until a test sets it; a search whose bounds a test
  // set looks up the walk's last row itself, every time.
  int maximoRecorrido_ = -1;
  bool recorridoFijado_ = false;
  ado::Connection& cn_;
};

}  // namespace lookup
