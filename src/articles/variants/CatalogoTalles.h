#pragma once
// The size and colour catalogue of the variants and the fixed sex and side
// lists. Sizes (measures, in the sides wording) and colours are rows of
// TA_CONFIGURACION, group "DATOS": CLAVE is the kind's prefix ("TALLE_ART_"
// or "COLOR_ART_") followed by the name, VALOR the name, DESCRIPCION the
// code (a whole number right-aligned with blanks to 25; null until numbered)
// and, for a colour, VALORAUX its screen colour as a decimal 0x00BBGGRR.
// A variant's code carries the trimmed size and colour codes; its
// TALLEDEFAULT and COLORDEFAULT carry the names.
//
// Every value reaches SQL bound. Names compare without regard to case and
// surrounding blanks. Writes of more than one statement run in one
// transaction; a new code is taken so that two stations saving at the same
// moment never get the same one.
#include "articles/variants/CatalogoVariantes.h"
#include "articles/variants/FilaVariante.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

class DB_Dll;

namespace articulos::variantes {

// One entry of the fixed sex or side list: the key a variant code carries
// ("H") and the text shown ("H - HOMBRE").
struct EntradaSexo {
  QString clave;
  QString texto;
};

// What a catalogue write did: refused or failed with the system's message
// (and the icon code and title it is shown with), or done.
struct ResultadoCatalogo {
  bool ok = false;
  QString mensaje;             // "" when ok (or a refusal with nothing to say)
  int icono = 64;              // 64 notice, 16 or 0 database error
  QString titulo = QStringLiteral("Aviso");
  QString nombre;              // the trimmed name written
  QString codigo;              // its code, trimmed ("" when none)
  int variantesRenombradas = 0;  // a rename: the parent's variants it reached
};

class CatalogoTalles {
 public:
  explicit CatalogoTalles(DB_Dll& db);

  static QString prefijo(TipoCatalogo tipo);  // "TALLE_ART_" or "COLOR_ART_"
  static constexpr qint32 kBlanco = 16777215;
  static constexpr qint32 kFondoBoton = -2147483633;  // the button face, COLOR_ART_UNICO's

  // ---- Sexes and sides (held by the program, never stored) ----

  // H, M, U, J, O or, with `lados`, D, I, U; in that order.
  static QList<EntradaSexo> Sexos(bool lados);
  // The key of a sex or side word ("femenino" -> "M", "hombre" -> "H"), or
  // the word itself trimmed and upper-cased.
  static QString NormalizaSexo(const QString& palabra);
  // The entry a typed text makes: "bebe" -> B / "B - BEBE", "x - extra" ->
  // X / "X - EXTRA"; an empty key when the text is blank or begins with "-".
  static EntradaSexo SexoDeTexto(const QString& tecleado);

  // ---- The lists ----

  // The sizes by name. In the sides wording an empty catalogue first gets
  // the size "UNICO" with the next code.
  QList<ValorCatalogo> Talles(bool lados) const;
  // The colours by name, the same; "UNICO" gets the button-face colour.
  QList<ValorCatalogo> Colores(bool lados) const;

  // ---- Look-ups ----

  // The stored code of a name (25 wide, as DESCRIPCION keeps it); "" when
  // the name has no row or its row has no code.
  QString CodigoTalle(const QString& nombre) const;
  QString CodigoColor(const QString& nombre) const;
  // The trimmed size / colour name of a variant code (its third / fourth
  // part; the colour part is the whole code when it has fewer than three
  // "|"); "" when the catalogue has no such code.
  QString obtenerTalle(const QString& variante) const;
  QString obtenerColor(const QString& variante) const;
  // The next code of the kind, 25 wide: the greatest numeric code plus one
  // ("1" in an empty catalogue). Only a look: the writes below take their
  // code themselves.
  QString NuevoTalle() const;
  QString NuevoColor() const;
  // The stored screen colour text (VALORAUX) of a colour; "" when none.
  QString ColorGuardado(const QString& nombre) const;
  // Whether a name is in the catalogue (its key has a non-blank value).
  bool Existe(TipoCatalogo tipo, const QString& nombre) const;

  // ---- Writes ----

  // The first statement of a transaction that takes new codes: a second
  // station taking codes waits here until this transaction ends.
  void ReservaNumeracion() const;

  // Adds the value when missing, with the next code (colours white); an
  // existing name is left as it is. A blank name: not ok, no message.
  ResultadoCatalogo Agregar(TipoCatalogo tipo, const QString& nombre) const;
  // The panel's save of a new value: the row written (a colour with
  // `color`); a name already there keeps its code, a new one takes the next.
  // Refused: a blank name ("Debe informar un talle!" / "Debe informar el
  // nombre del color!"), a colour without a colour ("Debe informar el color").
  ResultadoCatalogo Grabar(TipoCatalogo tipo, const QString& nombre, std::optional<qint32> color = {}) const;
  // Renames the value of code `codigo` (trimmed or 25 wide) to `nombre` (a
  // colour also takes `color`), and the parent's variants whose default size
  // / colour was `nombreAnterior` take the new name; all in one transaction.
  // Nothing changes when the catalogue row is not updated (its error, or
  // no row of that code). A blank parent reaches no variant. Refused: a name
  // another value of the kind has ("Ya existe un talle con ese nombre!" /
  // "Ya existe un color con ese nombre!"); the value's own name in other
  // capitals is no other value's.
  ResultadoCatalogo Renombrar(TipoCatalogo tipo, const QString& codigo, const QString& nombreAnterior,
                              const QString& nombre, const ContextoVariantes& contexto,
                              std::optional<qint32> color = {}) const;
  // Deletes the value unless it is in use: a variant code carrying its code,
  // or an article whose default size / colour is its name ("No puede
  // eliminar el color ya que hay articulos que lo utilizan!" and the size's
  // like text). Refused: a blank name ("No selecciono un talle!" / "No
  // selecciono un color!"). A name not in the catalogue: not ok, no message.
  ResultadoCatalogo Eliminar(TipoCatalogo tipo, const QString& nombre) const;

  // ---- The colour list's view (TIPO_LISTA_COLORES: "1" detail, "2" list) ----

  bool VistaDetalle() const;
  void GrabaVistaDetalle(bool detalle) const;

 private:
  QList<ValorCatalogo> lista(TipoCatalogo tipo, bool lados) const;
  QString codigo(TipoCatalogo tipo, const QString& nombre) const;
  QString siguiente(TipoCatalogo tipo) const;
  ResultadoCatalogo alta(TipoCatalogo tipo, const QString& nombre, std::optional<qint32> color, bool reescribir) const;
  static std::optional<ResultadoCatalogo> rechazoAlGrabar(TipoCatalogo tipo, const QString& nombre,
                                                          std::optional<qint32> color);
  bool enUso(TipoCatalogo tipo, const QString& nombre, const QStringList& codigos) const;

  DB_Dll& db_;
};

}  // namespace articulos::variantes
