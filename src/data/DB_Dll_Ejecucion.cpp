// Running statements and opening recordsets, with the Oracle script runner.
#include "DB_Dll.h"

#include "DB_Dll_Internos.h"
#include "TerminarPrograma.h"

#include "platform/ado/Connection.h"
#include "platform/ado/Errors.h"
#include "platform/ado/Recordset.h"
#include "platform/corwprint/Utilidades.h"
#include "platform/interaction/MsgBox.h"
#include "platform/vb/ErrorProtocol.h"
#include "platform/vb/VbError.h"

#include <array>

using dbdll::contiene;
using dbdll::reemplazar;

namespace {

using dbdll::kReintentar;
using dbdll::kSalir;
constexpr long kSinConexion = -2147221503;  // 80040001: the first error number applications define
constexpr long kOracleSinFilas = 265929;

using dbdll::sinMarcador;

// The error is put back into the collection when a reconnection emptied it,
// so that the caller still learns that its statement failed.
void conservarError(ado::Connection& cn, const ado::Error& error) {
  if (cn.Errors().Count() == 0) cn.Errors().Append(error);
}

}  // namespace

bool DB_Dll::conexionOracle() const { return cnn_ && contiene(cnn_->ConnectionString(), u"ORACLE"); }

QString DB_Dll::sentenciaPreparada(const QString& texto) {
  if (!(contiene(texto, u"CREATE") && contiene(texto, u"DROP"))) return sinMarcador(texto);
  if (contiene(texto, u"@ADMIN_")) return sinMarcador(texto);
  if (!contiene(texto, u"DELETE")) return SS_TSinonimos(texto);
  return texto;
}

DB_Dll::Reconexion DB_Dll::reconectarTrasPerdida(std::int16_t& contador) {
  ReintentaConectar();
  if (gOpenFlag) {
    ++contador;
    return contador < 3 ? Reconexion::Reintentar : Reconexion::Agotada;
  }
  for (;;) {
    ReintentaConectar();
    if (gOpenFlag) return Reconexion::Reintentar;
    ++contador;
    if (contador < 3) continue;
    // Every further failed attempt asks again: the user decides when to stop.
    if (ui::MsgBox(dbdll::avisoConexionPerdida(), ui::vbYesNo + ui::vbCritical, QStringLiteral("AVISO AL OPERADOR")) !=
        ui::vbYes)
      return Reconexion::Terminar;
  }
}

bool DB_Dll::EjecutaConsultaSQL(QString& SentenciaSQL, long* RecordsAffected, ado::Recordset* LRCS) {
  return ejecutar(SentenciaSQL, RecordsAffected, LRCS, false);
}

bool DB_Dll::EjecutaConsultaSQL(const QString& SentenciaSQL, long* RecordsAffected, ado::Recordset* LRCS) {
  QString texto = SentenciaSQL;
  return ejecutar(texto, RecordsAffected, LRCS, false);
}

bool DB_Dll::EjecutaConsultaRSQL(QString& SentenciaSQL, long* RecordsAffected, ado::Recordset* LRCS) {
  return ejecutar(SentenciaSQL, RecordsAffected, LRCS, true);
}

bool DB_Dll::EjecutaConsultaRSQL(const QString& SentenciaSQL, long* RecordsAffected, ado::Recordset* LRCS) {
  QString texto = SentenciaSQL;
  return ejecutar(texto, RecordsAffected, LRCS, true);
}

bool DB_Dll::ejecutar(QString& SentenciaSQL, long* RecordsAffected, ado::Recordset* LRCS, bool grupo) {
  ado::Connection& cn = gCnn();
  // A transaction open on the connection dies with a lost link: repeating the
  // statement on a new connection would run it outside that transaction.
  const bool enTransaccion = cn.TransactionLevel() > 0;
  std::int16_t intentos = 0;
  SentenciaSQL = sentenciaPreparada(SentenciaSQL);
  if (grupo && !conexionOracle() && !AsegurarConexion()) {
    ui::MsgBox(QStringLiteral("No hay conexión con el servidor. Intentá de nuevo en unos segundos."),
               ui::vbExclamation + ui::vbOKOnly);
    return false;
  }
  for (;;) {
    try {
      if (conexionOracle())
        EjecutarScriptOracle(SentenciaSQL, RecordsAffected);
      else if (!LRCS)
        cn.Execute(SentenciaSQL, RecordsAffected, -1);
      else
        *LRCS = cn.Execute(SentenciaSQL, RecordsAffected, -1);
      return true;
    } catch (const vb::VbError& e) {
      // Every failure stays in the collection for the caller to read: a value
      // too long for its column (8152) too, since it was not stored, and one
      // that did not come from the provider (a closed connection).
      ado::Errors& errores = cn.Errors();
      if (errores.Count() == 0) errores.Append(dbdll::errorDeColeccion(e));
      if (contiene(SentenciaSQL, u"TRANS")) return false;
      const ado::Error primero = errores.Item(0);
      if (grupo) {
        if (primero.NativeError == ado::native::kStringTruncation) return false;
        if (primero.Number != ado::hr::kUnspecified && primero.Number != ado::hr::kCommandText &&
            primero.Number != ado::hr::kNoTable && primero.Number != ado::hr::kIntegrity)
          ui::MsgBox(dbdll::sinClaves(primero.Description), ui::vbCritical + ui::vbOKOnly,
                     QStringLiteral("Aviso al operador!!!"));
        return false;
      }
      if (primero.NativeError != ado::native::kConnectionLost || enTransaccion) return false;
      switch (reconectarTrasPerdida(intentos)) {
        case Reconexion::Reintentar:
          continue;
        case Reconexion::Agotada:
          conservarError(cn, primero);
          return false;
        case Reconexion::Terminar:
          conservarError(cn, primero);
          TerminarPrograma();
          return false;
      }
    }
  }
}

QString DB_Dll::FiltrarSentencia(QString& sentencia) {
  if (contiene(sentencia, u"SET NOCOUNT") || contiene(sentencia, u"IF NOT EXIST")) sentencia.clear();
  return sentencia;
}

void DB_Dll::EjecutarScriptOracle(QString& sentencia, long* RecordsAffected) {
  static const std::array<QStringView, 12> kPalabras{u"INSERT ",  u"DELETE ",      u"UPDATE ",         u"CREATE ",
                                                     u"DROP ",    u"ALTER ",       u"SET TRANSACTION", u"COMMIT",
                                                     u"ROLLBACK", u"IF NOT EXIST", u"IF EXIST",        u"GRANT "};
  static const std::array<std::pair<QStringView, QStringView>, 14> kLimpieza{{
      {u"SET NOCOUNT ON", u""},
      {u"SET NOCOUNT OFF", u""},
      {u" GO ", u" "},
      {u"\r\nGO ", u" "},
      {u"\r\nGO ", u" "},
      {u"\r\nGO\r\n", u" "},
      {u"\r\n", u" "},
      {u"\r", u" "},
      {u"BEGIN TRANSACTION", u"SET TRANSACTION"},
      {u"BEGIN TRANS", u"SET TRANSACTION"},
      {u"COMMIT TRANSACTION", u"COMMIT"},
      {u"COMMIT TRANS", u"COMMIT"},
      {u"ROLLBACK TRANSACTION", u"ROLLBACK"},
      {u"ROLLBACK TRANS", u"ROLLBACK"},
  }};
  for (const auto& [buscado, nuevo] : kLimpieza) sentencia = reemplazar(sentencia, buscado, nuevo);

  // First position (0-based) of any keyword at or after `desde`; -1 when none.
  auto proxima = [&](qsizetype desde) {
    qsizetype mejor = -1;
    for (QStringView palabra : kPalabras) {
      const qsizetype en = sentencia.indexOf(palabra, desde, Qt::CaseInsensitive);
      if (en >= 0 && (mejor < 0 || en < mejor)) mejor = en;
    }
    return mejor;
  };

  ado::Connection& cn = gCnn();
  for (;;) {
    const qsizetype inicio = proxima(0);
    if (inicio < 0) break;
    // Text before the first keyword is dropped; after a failure the caller's
    // variable holds the text from the failing statement on.
    sentencia = sentencia.mid(inicio);
    const qsizetype siguiente = proxima(1);
    const QString instruccion = vb::Trim(siguiente < 0 ? sentencia : sentencia.left(siguiente));
    const QString resto = siguiente < 0 ? QString() : vb::Trim(sentencia.mid(siguiente));
    if (vb::EqualsNoCase(instruccion, u"SET TRANSACTION")) {
      cn.BeginTrans();
    } else if (vb::EqualsNoCase(instruccion, u"COMMIT")) {
      cn.CommitTrans();
    } else if (vb::EqualsNoCase(instruccion, u"ROLLBACK")) {
      cn.RollbackTrans();
    } else {
      QString traducida = ORACLE_Dicc(instruccion);
      FiltrarSentencia(traducida);
      if (!vb::Trim(traducida).isEmpty()) {
        long filas = 0;
        cn.Execute(traducida, &filas, -1);
        if (RecordsAffected) *RecordsAffected += filas;
      }
    }
    sentencia = resto;
  }
  if (cn.Errors().Count() == 1 && cn.Errors().Item(0).Number == kOracleSinFilas) cn.Errors().Clear();
}

void DB_Dll::AbrirRecordset(const QString& SentenciaSQL, ado::Recordset& LRCS, const ConexionActiva& Conexionactiva,
                            long CursorType, long LockType, long Options, bool ConvOracle) {
  QString texto = SentenciaSQL;
  AbrirRecordset(texto, LRCS, Conexionactiva, CursorType, LockType, Options, ConvOracle);
}

void DB_Dll::AbrirRecordset(QString& SentenciaSQL, ado::Recordset& LRCS, const ConexionActiva& Conexionactiva,
                            long CursorType, long LockType, long Options, bool ConvOracle) {
  const bool enTransaccion = gCnn().TransactionLevel() > 0;
  bool reconectado = false;
  bool conectado = false;
  vb::ErrorProtocol e([&](const vb::VbError& err) -> int {
    if (const auto r = tratarPerdida(err, IntentosAbrir, QStringLiteral("AbrirRecordset"), enTransaccion, reconectado))
      return *r;
    if (fallas_) {
      if (!fallas_->primera_) fallas_->primera_ = err;
      return kSalir;
    }
    return util().TratarError(err, 18, QStringLiteral("AbrirRecordset"));
  });
  e.run([&] { CierraRecordset(&LRCS); });
  e.run([&] { LRCS.setCursorLocation(ado::adUseClient); });
  e.run([&] { SentenciaSQL = SS_TSinonimos(SentenciaSQL); });
  e.run([&] { conectado = AsegurarConexion(); });
  e.run([&] {
    if (!conectado) vb::Raise(kSinConexion, QStringLiteral("No hay conexión con la base de datos."));
  });
  e.run([&] {
    const bool oracle = gCnn().ConnectionString().indexOf(QLatin1String("ORACLE"), 0, Qt::CaseInsensitive) > 0;
    const QString fuente = oracle && ConvOracle ? ORACLE_Dicc(SentenciaSQL) : SentenciaSQL;
    if (Conexionactiva.conexion)
      LRCS.Open(fuente, *Conexionactiva.conexion, CursorType, LockType, Options);
    else if (!Conexionactiva.texto.isEmpty())
      LRCS.Open(fuente, Conexionactiva.texto, CursorType, LockType, Options);
    else
      LRCS.Open(fuente, gCnn(), CursorType, LockType, Options);
  });
}
