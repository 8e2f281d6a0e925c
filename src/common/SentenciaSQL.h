#pragma once
// The SQL statement builder: field/value pairs are collected in the shared
// list gCamposSQL (estadoComun().gCamposSQL), turned into an INSERT or UPDATE text
// appended to the caller's statement list, and the list runs on the main
// connection in one transaction.
//
//   QStringList sentencias{QString()};
//   AgregaCampoValor("IDLISTA", lista, "'", true);
//   AgregaCampoValor("PRECIO1", precio, "@", false);
//   ArmaSentenciaSQL(estadoComun().gCamposSQL, sentencias, "V_TARIFARIO", false, QString(), false);
//   ...
//   const ResultadoScript r = EjecutaScript(sentencias, false, false, true);
//   if (r.error) ...
//
// Values become SQL literals only through DB_Dll::SQLValue, which doubles the
// apostrophes of a quoted text.
#include "EstadoComun.h"

#include "platform/vb/VbError.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>

namespace ado {
class Recordset;
}
namespace vb {
class Variant;
}

namespace common {

// Adds one pair to gCamposSQL: with Reiniciar the list starts anew with it,
// otherwise it is appended (an unallocated list raises error 9). A value
// "NULL" in any case is the bare word Null; any other value is the literal
// SQLValue gives for the type code ("'" text, "@" number, other unchanged).
void AgregaCampoValor(const QString& Campo, const QString& Valor, const QString& Tipo, bool Reiniciar);

// Adds the pair typed by the recordset's column of that name ("[" and "]"
// are removed from the name, also in the caller's variable). A column the
// recordset lacks raises the error to the caller.
void AgregaCampoSegunTipo(ado::Recordset& rs, QString& Campo, const QString& Valor, bool Reiniciar);
void AgregaCampoSegunTipo(ado::Recordset& rs, const QString& Campo, const QString& Valor, bool Reiniciar);

// A table's columns as a read gave them (name, type, size): they type the
// values of a statement without the read being kept open. A read converts
// to its columns.
struct ColumnaTabla {
  QString nombre;
  int tipo = 0;     // the engine's type code
  long tamano = 0;  // characters for texts
};
class ColumnasTabla {
 public:
  ColumnasTabla() = default;
  ColumnasTabla(const ado::Recordset& rs);  // NOLINT(google-explicit-constructor)
  // The column of that name without regard to case; a name the read lacked
  // raises as a recordset does (3265).
  const ColumnaTabla& operator()(const QString& nombre) const;
  bool Tiene(const QString& nombre) const;
  const QList<ColumnaTabla>& Lista() const { return lista_; }

 private:
  QList<ColumnaTabla> lista_;
};

// The pair typed by the column of that name ("[" and "]" removed).
void AgregaCampoSegunTipo(const ColumnasTabla& columnas, const QString& Campo, const QString& Valor, bool Reiniciar);

// Stores the value, typed the same way, into the current row of the recordset.
void AsignaCampo(ado::Recordset& rs, QString& Campo, const QString& Valor);
void AsignaCampo(ado::Recordset& rs, const QString& Campo, const QString& Valor);

// Appends "INSERT INTO T (a,b) VALUES (x,y)" or "UPDATE T SET a = x,b = y "
// + condition (" WHERE " put before a condition that lacks the word, in the
// caller's variable too) to the statement list, followed by one empty
// element. Without MantenerCampos the pair list is reset to one empty pair.
void ArmaSentenciaSQL(ListaCamposSQL& Campos, QStringList& Sentencias, const QString& Tabla, bool Update,
                      QString& Condicion, bool MantenerCampos);
void ArmaSentenciaSQL(ListaCamposSQL& Campos, QStringList& Sentencias, const QString& Tabla, bool Update,
                      const QString& Condicion, bool MantenerCampos);

// Appends "(a,b) VALUES (x,y)" to the text; with Limpiar the pair list is
// erased (unallocated) afterwards.
void ArmaValuesSQL(QString& Texto, ListaCamposSQL& Campos, bool Limpiar);

// How a statement list ran. The runner shows nothing: the caller tells the
// user, once its transaction is over.
struct ResultadoScript {
  // The batch text as it is kept and sent to the other databases:
  // "BEGIN TRANSACTION " + CR CR + each statement after a CR + CR. Empty when
  // the list held no statement (nothing ran).
  QString script;
  // What stopped it, nothing written: the first database error (its
  // NativeError), a commit the server refused, or a run-time error of the
  // runner itself. None when every statement was committed.
  std::optional<vb::VbError> error;
  // "native : description" + CRLF per database error (of several, the last
  // left out); the first description alone for a silenced duplicate key or
  // constraint conflict.
  QString textoError;
  // With ConAviso, what the caller shows in a box "Aviso al Operador!"
  // (vbCritical): the error lines (none for a silenced duplicate key or
  // conflict), or the description of a run-time error. Empty after a success.
  QString aviso;
};

// Runs the non-blank statements, each in turn, in the connection's one
// transaction scope: begun here when none is open and committed at the end;
// joined when the caller's is open (its commit or rollback decides then). On
// the first failed statement the rest are not sent, the transaction (a
// caller's too: it cannot commit any more) is rolled back and an AUX_ERR row
// is written outside it. A run-time error ends it the same way.
[[nodiscard]] ResultadoScript EjecutaScript(const QStringList& Sentencias, bool SilenciarClaveDuplicada,
                                            bool SilenciarRestriccion, bool ConAviso);

// Shows a run's `aviso`, when it has one, as the runner's box; for the
// windows, once the save's transaction is over.
void MuestraAvisoScript(const QString& aviso);

// EjecutaScript with its outcome in the out-arguments: the error flag, the
// native error (untouched for a blank list or after a run-time error), the
// batch text and the error text.
void GActualizarDatoScript(const QStringList& Sentencias, bool& HayError, std::int32_t& ErrorNativo,
                           bool SilenciarClaveDuplicada, bool SilenciarRestriccion, QString& Script,
                           QString& TextoError);

// Explains a failed save to the user; 4, 5 or 3 (the error dialog's answer)
// or 0.
std::int16_t MensajeErrorADO(const vb::VbError& Error, const vb::Variant& DataField);

// Campo Operador Comilla Valor Comilla, joined by Union for every value;
// with AgregarNulo a final "Union Campo is null ". A quote "'" doubles the
// apostrophes inside the values. An empty list gives "1=1".
QString ArmaCondicionWhere(const QString& Campo, const QString& Operador, const QStringList& Valores,
                           const QString& Union, const QString& Comilla, bool AgregarNulo = false,
                           bool OmitirVacios = false);

// The first-rows query (or the function name LEN) in Oracle's form when the
// main connection is Oracle's; unchanged otherwise.
QString SqlTop(const QString& Texto);

// First index from Desde on whose element equals Texto without regard to
// case; -1 when none does. A negative Desde raises error 9.
int BuscaEnArreglo(const QStringList& Lista, const QString& Texto, int Desde);

}  // namespace common
