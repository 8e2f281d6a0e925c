#pragma once
// The data of the variants window: which articles are a parent's variants,
// the code and row of each combination of sex, size and colour, loading the
// stored variants, saving the grid, the barcode check, the picker's article
// search and the parent commands. Everything works on typed FilaVariante
// rows; the window only shows them. Values reach SQL bound; a blank parent
// selects nothing, so no command ever reaches another parent's variants.
#include "articles/variants/FilaVariante.h"

#include "platform/vb/Variant.h"
#include "platform/vb/VbError.h"

#include <QChar>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

class DB_Dll;

namespace articulos::variantes {

// The ticked (or unticked) entries of the wizard's three lists, each in list
// order: sex or side keys ("H"), size names and colour names, as shown.
struct Combinaciones {
  QStringList sexos, talles, colores;
};

// A condition over V_MA_ARTICULOS with "?" marks and their values, in order.
struct Condicion {
  QString sql;
  QList<vb::Variant> valores;
};

// An article as the picker lists it, trimmed.
struct ArticuloListado {
  QString codigo, descripcion, codigoBarra;
};

// The article that already carries a barcode (trimmed code and description).
struct BarraEnUso {
  QString codigo, descripcion, barra;
};

// What the window shows after a command: empty when all went well.
struct Aviso {
  QString texto;
  bool error = false;  // a database error (icon 16) rather than a notice (icon 64)
  bool hay() const { return !texto.isEmpty(); }
};

class DatosVariantes {
 public:
  DatosVariantes(DB_Dll& db, ContextoVariantes contexto);

  const ContextoVariantes& contexto() const { return ctx_; }
  // The window moves to another parent (a created or chosen one).
  void CambiaPadre(const QString& codigo, const QString& descripcion);
  // The parent code is not blank: without one nothing is read or written.
  bool HayPadre() const;

  // ---- Codes and conditions ----

  // The condition that selects the parent's variants: code mode, the codes
  // that begin with exactly the trimmed parent code and "|" (case aside);
  // Procedencia mode, PROCEDENCIA equal to the parent code as stored. A blank
  // parent gives a condition that selects nothing.
  Condicion ArmaCondicionVariantes() const;
  // The variant code: trimmed parent code, key, size code and colour code
  // (codes without blanks) joined by "|", cut to 25 characters.
  static QString CodigoVariante(const QString& padre, const QString& sexo, const QString& codigoTalle,
                                const QString& codigoColor);
  // The code was cut: the joined text is longer than 25 characters.
  static bool CodigoCortado(const QString& padre, const QString& sexo, const QString& codigoTalle,
                            const QString& codigoColor);
  // Parent description, key (left out when "U"), size and colour names.
  static QString DescripcionVariante(const QString& descPadre, const QString& sexo, const QString& talle,
                                     const QString& color);
  // Procedencia mode: trimmed parent code, then "|" and the sex, "|" and the
  // size, each only when not blank. Code mode: empty.
  QString ProcedenciaVariante(const QString& sexo, const QString& talle) const;
  // Writes the row's Procedencia text from its sex and size (Procedencia mode).
  void ActualizaProcedencia(FilaVariante& fila) const;
  // "1", "SI", "S", "TRUE", "VERDADERO" (trimmed, any case) are "SI"; all else "NO".
  static QString TextoSiNo(const QString& texto);

  // ---- Generation ----

  struct Generacion {
    FilasVariante filas;      // generated rows, then stored variants not generated
    QStringList repetidos;    // combinations refused: their cut code was taken
    QString aviso;            // "Debe seleccionar al menos un color." when no colour
  };
  // The rows of every ticked combination (sex, then size, then colour), with
  // web flag and barcode of an article already stored under the code, then
  // the parent's stored variants that were not generated, in code order. One
  // read of the catalogue, one of the stored articles; writes nothing. A
  // combination whose cut code an earlier one took is left out and named.
  Generacion Generar(const Combinaciones& marcadas) const;
  // Marks suspended the parent's unsuspended variants (four-part codes) of
  // an unticked key, size or colour, as one unit of work.
  struct Suspension {
    int articulos = 0;                 // the variants marked
    std::optional<vb::VbError> error;  // the database's error: nothing marked
  };
  Suspension Suspender(const Combinaciones& desmarcadas) const;

  // ---- Loading ----

  struct Carga {
    FilasVariante filas;       // the stored variants, in code order
    Combinaciones marcadas;    // sex, size and colour of each unsuspended one, once each
  };
  // The parent's stored variants as rows, one statement.
  Carga Cargar() const;
  // Appends to `filas` the stored variants whose code no row holds (case
  // ignored), in code order.
  void AgregaGuardadas(FilasVariante& filas) const;
  // The article stored under `codigo` (or found by it, as the article look-up
  // finds one) as a row; nothing when there is none.
  std::optional<FilaVariante> FilaDeArticulo(const QString& codigo) const;

  // ---- The family's web flag (Procedencia mode) ----

  struct WebFamilia {
    bool visible = false;  // Procedencia mode only
    bool marcado = false;  // the first row's flag
    bool mixto = false;    // the parent and its variants differ
  };
  WebFamilia LeeMostrarWeb() const;

  // ---- Saving ----

  struct Grabacion {
    bool grabado = false;     // every statement committed (or nothing to write)
    bool huboSentencias = false;
    int agregados = 0, actualizados = 0;
    Aviso aviso;              // the reason when not saved
  };
  // Saves the rows with a code (code mode: `codigo`; Procedencia mode: the
  // `procedencia` as given, then rewritten) in one transaction: a row naming
  // a stored article (by its stored code, else its code) updates it with the
  // row's values unless it holds them already; any other is inserted as a
  // copy of the parent, with every column a variant does not keep as its own.
  // Code mode checks every barcode first (one read) and may rename an
  // article; Procedencia mode links every row to the parent and never renames.
  // The parent itself is never written, and two rows never end under one
  // code: both are refused before anything is written. With `cambioWeb` the
  // family's web flag `mostrarWeb` goes in the same transaction. On success
  // each row's `codigoGuardado` is the code its article is stored under; on
  // failure nothing is written and the stored codes stay as they were.
  Grabacion Grabar(FilasVariante& filas, bool cambioWeb = false, bool mostrarWeb = false) const;

  // ---- Barcode check ----

  // Row `fila` may carry `barra`: no two rows share a barcode, and no other
  // article (than the row's own) carries it. Empty barcode: accepted.
  std::optional<BarraEnUso> ValidaCodigoBarra(const FilasVariante& filas, int fila, const QString& barra) const;
  // The same for every row with a code, with one read of the database.
  std::optional<BarraEnUso> ValidaCodigosBarra(const FilasVariante& filas) const;
  // "Ya se informo el codigo de barras ingresado." with the article and barcode.
  static QString MensajeBarraEnUso(const BarraEnUso& b);

  // ---- Editing ----

  // The columns whose "," or "." becomes the decimal separator (the size or
  // measure, when it is a number).
  static bool ColumnaNumerica(int columna);
  // The character to put into the editor of `columna` for a typed one, or
  // nothing to drop it: in a numeric column "," and "." become `separador`,
  // dropped when the text already holds one.
  static std::optional<QChar> CaracterEditado(int columna, QChar tecleado, const QString& texto, QChar separador);

  // ---- The picker ----

  // The articles other than the parent whose description holds every
  // significant word of the parent's, and with a `texto`, those whose code,
  // description or barcode contain it (taken literally), by description.
  QList<ArticuloListado> BuscaArticulos(const QString& texto) const;
  // A number or a size word (XS, S, M, L, XL, XXL, XXXL).
  static bool EsPalabraTalle(const QString& palabra);

  // ---- The parent ----

  struct Resolucion {
    QString seleccionado;  // the opened variant's code, empty when the parent was opened
  };
  // Procedencia mode: when the opened article is linked to another parent,
  // the window moves to it (contexto() changes). Code mode: nothing.
  Resolucion ResuelvePadre();
  struct CreacionPadre {
    bool creado = false;
    Aviso aviso;
    bool focoEnCodigo = false;  // the code box is wrong, else the description box
  };
  // A new article under `codigo` (as stored) named `descripcion`, a copy of
  // the current parent without its codes, barcodes, sex, size, colour,
  // presentation and Procedencia; it becomes the parent.
  CreacionPadre CrearArticuloPadre(const QString& codigo, const QString& descripcion);
  // The article found by `codigo` becomes the parent; false when none is.
  bool EligePadre(const QString& codigo);

 private:
  DB_Dll& db_;
  ContextoVariantes ctx_;
};

}  // namespace articulos::variantes
