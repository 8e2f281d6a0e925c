#pragma once
// The reads behind showing an article: one statement per table that hangs off
// it, each joined with the descriptions or costs it shows, so loading an
// article with many components or tasks takes the same few statements.
#include "common/SentenciaSQL.h"

#include "platform/ado/Recordset.h"
#include "platform/vb/Currency.h"
#include "platform/vb/Variant.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

class DB_Dll;

namespace articulos {

// A column of the current row, found without regard to case; Null when the
// recordset has no row or no such column.
vb::Variant Columna(const ado::Recordset& rs, const QString& nombre);
// Null as the empty text.
QString SinNulo(const vb::Variant& v);

// A stored article as its row was read: every column by name for the boxes
// bound to them, and typed, the values the load and the save look at. A
// record is made whole from one row: nothing of an article read before
// survives in it. The supermarket window's record adds its own to it.
struct ArticuloLeido {
  // IDARTICULO as stored (digits-only codes right-aligned with blanks).
  QString codigo;
  // The row's columns in the read's order (a look-up may add a column of a
  // name the row has), and the values by upper-case name, the first of a name.
  QStringList nombres;
  QHash<QString, vb::Variant> columnas;

  // A column by name without regard to case; Null when the row lacks it.
  vb::Variant Valor(const QString& columna) const;
  // The same as text, Null as empty.
  QString Texto(const QString& columna) const;
  // Whether the row has the column.
  bool Tiene(const QString& columna) const;

  // Typed (Null as empty for texts).
  QString procedencia, codigoArtProveedor, rutaImagen, politicaPrecios, idUnidad, idRubro, codigoBarra,
      descripcion;
  vb::Currency costo;
  // MONEDA as a number; none when Null.
  std::optional<int> moneda;
  // UsaTalle is True; the defaults as stored, none when Null.
  bool usaTalle = false;
  std::optional<QString> talleDefault, colorDefault, sexoDefault;
  // Components priced as shares, the cost following the components: the
  // column read as a flag that only "FALSE", "FALSO", "0", "NO" and "N" (and
  // Null or an empty text) clear.
  bool insumosPorPorcentaje = false;
  bool actualizaCosto = false;

  // The record of the row `rs` stands on; an empty one when it stands on none.
  static ArticuloLeido DeFila(const ado::Recordset& rs);

  // A column the reader keeps apart from `columnas` and `nombres` (it
  // returns true for those it took).
  using Aparte = std::function<bool(const QString& nombre, const vb::Variant& valor)>;
  // Fills this record from the row `rs` stands on; false, leaving it as it
  // was, when it stands on none.
  bool LeerFila(const ado::Recordset& rs, const Aparte& aparte = {});
};

struct FilaInsumo {
  QString codigo;  // untrimmed: a first "*" marks a free-text component
  QString descripcion, unidad, cantidad, clase;
};
struct FilaCategoria {
  QString codigo, descripcion;
};
struct FilaTarea {
  QString tarea, descripcion, minutos, segundos;
  std::optional<vb::Currency> valorHora;  // none: the task is not in the catalogue
};
struct LimitesStock {
  long filas = 0;  // depot rows of the article
  QString minimo, maximo;
};

// The article's unit equivalences, read at once.
class Equivalencias {
 public:
  struct Fila {
    QString unidad, equivalente, coeficiente;
  };
  explicit Equivalencias(QList<Fila> filas = {}) : filas_(std::move(filas)) {}
  // The coefficient of `unidad` against the base unit as text; empty without
  // a row. With `inversa`, a missing row is looked for the other way round and
  // shown inverted (four decimals) when its coefficient is above 0.
  QString Coeficiente(const QString& unidad, const QString& base, bool inversa) const;

 private:
  const Fila* buscar(const QString& unidad, const QString& equivalente) const;
  QList<Fila> filas_;
};

class LecturaDetalle {
 public:
  explicit LecturaDetalle(DB_Dll& db) : db_(db) {}
  // `literal` is the article code as an SQL literal.
  QList<FilaInsumo> Insumos(const QString& literal);
  QList<FilaCategoria> Categorias(const QString& literal);
  QList<FilaTarea> Tareas(const QString& literal);
  Equivalencias LeerEquivalencias(const QString& literal);
  LimitesStock Limites(const QString& literal);

 private:
  DB_Dll& db_;
};

// The components statement, shared by loading and copying components.
QString SentenciaInsumos(const QString& literal);

// The product whose components "Copiar de..." copies, chosen in the look-up
// of the products that have any; trimmed, empty when none was chosen.
QString ElegirProductoConInsumos();

// The position of the sex (or side) list for a stored letter.
int PosicionSexo(const QString& letra);

// The picture folder of a setting: empty for fewer than 3 characters; a
// relative one under the program folder; a folder (no "." after its first
// character) with a trailing separator.
QString RutaCompletaImagenes(QString& Ruta);

}  // namespace articulos

namespace articulos {

// A custom attribute's value as its grid shows it: a true or false value as
// 1 or 0, Null as empty, anything else as its trimmed text.
QString TextoAtributo(const vb::Variant& valor);

// A caption in proper case: each word's first letter in upper case, the rest
// in lower case.
QString MayusculaInicial(const QString& texto);

// A column of the article table that is a custom attribute: "P_" (any case)
// and a plain identifier, since the save writes the name into its statement.
bool EsAtributoPersonalizado(const QString& columna);

}  // namespace articulos
