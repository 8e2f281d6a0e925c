#pragma once
// Every statement of voucher and entry numbering: the numbering books of a
// type, the user's defaults, the stored vouchers and entries a new number
// moves past, and the writes that take a number inside the saving
// transaction. Codes and keys are bound; a letter reaches a column name only
// after it was checked to be one of the letters.
#include "platform/vb/Variant.h"

#include <QHash>
#include <QList>
#include <QString>
#include <optional>

class DB_Dll;

namespace numeracion {

// The voucher letters a book has columns for.
bool EsLetraValida(const QString& letra);

// One numbering book as stored; columns by their upper-case names.
struct Libro {
  QHash<QString, vb::Variant> columnas;
  vb::Variant valor(const QString& columna) const { return columnas.value(columna.toUpper(), vb::Variant::Null()); }
  // A per-letter column: "A" and "_ULTIMO_NRO" give A_ULTIMO_NRO.
  vb::Variant deLetra(const QString& letra, const QString& parte) const { return valor(letra + parte); }
};

// The tables whose voucher identifiers (branch, number, letter in 13
// characters) a new number moves past.
enum class TablaIdentificadores { Viajes, Stock, Ventas };

// Entry lines, cost-centre entry lines, and the entry numbers taken.
enum class TablaAsientos { Asientos, CentroCosto, Control };

// Month, period and register type of an entry number; without register
// type the entries filed blank and under the reserved code count together.
struct ClaveAsiento {
  long long mes = 0;
  long long periodo = 0;
  std::optional<QString> tipoReg;
};

class DatosNumeracion {
 public:
  explicit DatosNumeracion(DB_Dll& db) : db_(db) {}

  // The type's books by TALONARIO.
  QList<Libro> Libros(const QString& codigo) const;
  // The fallback book of TA_COMPROBANTES.
  std::optional<Libro> LibroAlternativo(const QString& codigo, const QString& sistema, long long talonario) const;
  // SUCOT and LETOT of the user (null as "").
  std::optional<std::pair<QString, QString>> DefectosUsuario(const QString& usuario) const;

  bool IdentificadorUsado(TablaIdentificadores tabla, const QString& tc, const QString& id) const;
  // The highest identifier of the branch and letter; nothing when none.
  std::optional<QString> UltimoIdentificador(TablaIdentificadores tabla, const QString& tc, const QString& sucursal,
                                             const QString& letra) const;
  // The highest entry-line NUMERO of the voucher type, branch and letter.
  std::optional<QString> UltimoNumeroAsientos(const QString& tc, const QString& sucursal, const QString& letra) const;
  // The highest purchase NUMERO of the branch and letter below 99999999.
  std::optional<QString> UltimoNumeroCompra(const QString& tc, const QString& sucursal, const QString& letra) const;
  bool CompraUsada(const QString& tc, const QString& id) const;
  // MES_OPERATIVO and NUMERO ASIENTO of the voucher's first entry line.
  std::optional<std::pair<vb::Variant, vb::Variant>> AsientoDeComprobante(const QString& tc, const QString& sucursal,
                                                                         const QString& numero, const QString& letra,
                                                                         const QString& cuenta) const;

  std::optional<long long> UltimoAsiento(TablaAsientos tabla, const ClaveAsiento& clave) const;
  bool AsientoUsado(TablaAsientos tabla, const ClaveAsiento& clave, long long numero) const;
  // The subdiary of the type, when it exists in MA_SUBDIARIOS.
  std::optional<QString> Subdiario(const QString& tc) const;

  // ---- writes, inside the caller's transaction ----
  // Waits for the turn of the type's branch and letter, or of the entries of
  // the month and period, and holds it to the end of the transaction: what
  // another station takes meanwhile is seen before a number is chosen. A
  // station that holds it and has stopped is not waited for: the save fails
  // within seconds, saying so, with nothing taken.
  void TurnoComprobante(const QString& tc, const QString& sucursal, const QString& letra) const;
  void TurnoAsientos(const ClaveAsiento& clave) const;
  // The control row of a number; false when the number was already taken.
  bool TomarControl(const QString& tc, const QString& sucursal, const QString& numero, const QString& letra) const;
  // The entry number; false when already taken.
  bool TomarAsiento(const ClaveAsiento& clave, long long numero) const;
  // Moves the book's next number of the letter to `proximo`, never back.
  // Rows changed (0: the book already stands there or beyond).
  long AvanzarLibro(const QString& codigo, long long talonario, const QString& letra, long long proximo,
                    const QString& fechaHora) const;
  long AvanzarLibroAlternativo(const QString& codigo, const QString& sistema, long long talonario,
                               const QString& letra, long long proximo, const QString& fechaHora) const;

 private:
  long avanzar(const QString& tabla, const std::optional<QString>& sistema, const QString& codigo, long long talonario,
               const QString& letra, long long proximo, const QString& fechaHora) const;

  DB_Dll& db_;
};

}  // namespace numeracion
