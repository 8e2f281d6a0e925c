#pragma once
// The data-access object: one database connection with the data that built
// it, and every service the program reaches the database through: opening,
// statements and recordsets, look-ups and maxima, SQL literals, schema checks,
// the Oracle forms of statements, the restricted synonyms, the error dialog
// with its log, and the repair of a lost connection.
//
// Statement texts are written in SQL Server's dialect. EjecutaConsultaSQL
// never raises and shows nothing for an ordinary SQL error: the caller reads
// gCnn().Errors().Count() right after it (above zero: the statement failed).
#include "platform/vb/Variant.h"
#include "platform/vb/VbError.h"

#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

namespace ado {
class Connection;
class Recordset;
}  // namespace ado
namespace vb {
class VbError;
}
namespace corwprint {
class Utilidades;
}  // namespace corwprint
class VentanaReconexion;

// The connection a recordset is opened on instead of the object's own: a
// connection object or a connection string.
struct ConexionActiva {
  ConexionActiva() = default;
  ConexionActiva(ado::Connection& c) : conexion(&c) {}
  ConexionActiva(const QString& cadena) : texto(cadena) {}
  ado::Connection* conexion = nullptr;
  QString texto;
};

class DB_Dll {
 public:
  DB_Dll();
  ~DB_Dll();
  DB_Dll(const DB_Dll&) = delete;
  DB_Dll& operator=(const DB_Dll&) = delete;

  // ---- public state ---------------------------------------------------------

  // The last opening succeeded and the connection is usable.
  bool gOpenFlag = false;
  // True: OpenLocalADODB answers a wrong database password with gUserPassWord.
  vb::Variant gIgnoraPassWord;
  // The connection itself; created on first use.
  ado::Connection& gCnn();
  vb::Variant gCursorLocation;
  // "SQLOLEDB", "OraOLEDB.Oracle.1" or a Jet provider.
  QString gProveedor;
  QString gDsn;
  // The server; a "#" anywhere in it means Oracle.
  QString gServidor;
  QString gDBName;
  QString gUsuario;
  // Administrators read the real tables; others the restricted synonyms.
  bool gEsAdmin = false;
  QString gUserPassWord;
  QString gConnString;
  // Extra items appended to the connection strings this object builds.
  QString gExtended;
  // Path of the error log; empty: CVERR.LOG in the program folder.
  QString gLogErr;
  bool ParametrosSQL = false;

  // ---- maxima and minima --------------------------------------------------

  // Tipo 7 returns the raw maximum, anything else its number. A given
  // Condicion (even empty) adds a WHERE; on V_MA_ARTICULOS it may be extended.
  vb::Variant BuscaMaximo(const QString& QueTabla, const QString& QueCampo, const vb::Variant& Tipo = {},
                          QString* Condicion = nullptr);
  vb::Variant BuscaMinimo(const QString& QueTabla, const QString& QueCampo, const vb::Variant& Tipo = {},
                          QString* Condicion = nullptr);
  vb::Variant BuscaUltimoCodigo(const QString& QueTabla, const QString& QueCampo, const vb::Variant& Tipo = 8,
                                const QString& Condicion = {});

  // ---- opening ------------------------------------------------------------

  void OpenServerADODB(bool PideParametrosSQL = false, std::int32_t lCursor = 3, const QString& ConnString = {},
                       bool ValidaAdmin = true, bool MuestraError = true);
  void OpenLocalADODB(const QString& ConnString = {}, const QString& CadenaID = QStringLiteral("User Id"),
                      const QString& CadenaPWD = QStringLiteral("Password"));
  static QString pJETOLEDB40();
  static QString pJETOLEDB35();
  static QString pSQLOLEDB();

  // The connection dialog as the opening uses it: the boxes it fills before
  // showing the dialog and reads back after it. The dialog itself copies the
  // typed application user and password into the session.
  struct DatosAcceso {
    QString TxtDbName;
    QString TxtServidor;
    QString TxtUserId;
    QString TxtUserPassword;
    int CboPlataformaDB = 0;  // selected index: 0 "SQL Server", 1 "ORACLE"
    bool Aceptar = false;
  };
  using DialogoAcceso = std::function<void(DatosAcceso&)>;
  // The window that shows it (the connection dialog registers itself here);
  // without one, asking for the parameters counts as cancelled.
  static void setDialogoAcceso(DialogoAcceso dialogo);
  // The open dialog OpenLocalADODB picks a database file with, given the
  // title and the filter ("Description|*.ext"): `archivo` brings the name
  // chosen the time before and takes the chosen path; false when cancelled.
  // The window layer installs it; without one, asking counts as cancelled.
  using DialogoArchivoBase = std::function<bool(const QString& titulo, const QString& filtro, QString& archivo)>;
  static void setDialogoArchivoBase(DialogoArchivoBase dialogo);
  // The window the repair of a lost connection shows; the window layer
  // installs it. Without one the repair shows nothing (VentanaReconexion).
  using FabricaVentanaReconexion = std::function<std::unique_ptr<VentanaReconexion>()>;
  static void setVentanaReconexion(FabricaVentanaReconexion fabrica);

  // ---- look-ups -------------------------------------------------------------

  // Tipodato: 8 text, 7 date, 3/4/5 number (a text holding the number counts),
  // any other value written as it is; DatosTabla also takes "'" for 8.
  bool ExisteEnTablaST(const QString& Tabla, const QString& ValorBuscado,
                       const QString& Campo = QStringLiteral("Codigo"), ado::Recordset* LRCS = nullptr,
                       const vb::Variant& Tipodato = 8, const QString& Condicion = {}, bool SoloLectura = false);
  bool ExisteEnTabla(const QString& Tabla, const QString& ValorBuscado, const QString& Campo = QStringLiteral("Codigo"),
                     ado::Recordset* LRCS = nullptr, const vb::Variant& Tipodato = 8, const QString& Condicion = {},
                     bool SoloLectura = true);
  vb::Variant DatosTabla(const QString& Tabla, const QString& ValorBuscado, const QString& CampoDevuelto,
                         const QString& Campo = QStringLiteral("Codigo"), const vb::Variant& Tipodato = 8,
                         const QString& Condicion = {}, bool UsaTrim = true, bool IgnoraError = false);
  // `campo` holds the trimmed `valor`: the code as typed or right-aligned by
  // leading blanks (numbered codes), as index searches; trailing blanks and
  // case never count on either engine.
  QString CondicionCodigoRecortado(const QString& campo, const QString& valor);

  // ---- ADO field types ------------------------------------------------------

  static bool adodate(const vb::Variant& Qtype);
  static QString ADOComilla(const vb::Variant& Qtype);
  static bool ADOText(const vb::Variant& Qtype);
  static bool ADONumeric(const vb::Variant& Qtype);
  static bool ADOCurrency(const vb::Variant& Qtype);
  static bool ADOBoolean(const vb::Variant& Qtype);

  // Closes the recordset when it is open (a pending edit is cancelled). A
  // null pointer is reported as error 91.
  void CierraRecordset(ado::Recordset* LrcsTemp);
  void CierraRecordset(ado::Recordset& LrcsTemp) { CierraRecordset(&LrcsTemp); }

  // These two do nothing.
  void QConsulta(const QString& TB, const vb::Variant& Rsp, const QString& Cl1, const QString& Cl2,
                 const QString& CmpDisplay = QStringLiteral("Codigo"), const vb::Variant& SQLWHERE = {});
  void QGridConsulta(const QString& Sentencia, const QString& CampoDevuelto1, const QString& gCnnString,
                     const vb::Variant& CampoDevuelto2 = {}, const vb::Variant& CampoDevuelto3 = {});

  // ---- object names -------------------------------------------------------

  QString stSTF(QString& rsName, std::int16_t rnPart);
  static QString AddBrackets(const QString& rObjName);
  static QString StripConnect(const QString& rsTblName);
  static QString StripBrackets(const QString& rsObjName);
  static QString StripOwner(QString& rsTblName);
  static QString StripFileName(const QString& rsFileName);

  // ---- statements and recordsets ------------------------------------------

  // The text is in/out: it receives the prepared text (without "@Admin_"; on
  // Oracle, consumed). RecordsAffected receives the rows changed; on Oracle
  // the counts are added to it. A given LRCS receives the returned rows.
  // True when the statement ran without error; the errors stay in
  // gCnn().Errors() for the caller to read.
  [[nodiscard]] bool EjecutaConsultaSQL(QString& SentenciaSQL, long* RecordsAffected = nullptr,
                                        ado::Recordset* LRCS = nullptr);
  [[nodiscard]] bool EjecutaConsultaSQL(const QString& SentenciaSQL, long* RecordsAffected = nullptr,
                                        ado::Recordset* LRCS = nullptr);
  // The first error a failed statement left in gCnn().Errors(), as the
  // run-time error a routine's error protocol traps (Number 0 when none).
  vb::VbError ErrorDeEjecucion();
  // The same for the company-group database: checks the connection first and
  // shows the unexpected errors.
  [[nodiscard]] bool EjecutaConsultaRSQL(QString& SentenciaSQL, long* RecordsAffected = nullptr,
                                         ado::Recordset* LRCS = nullptr);
  [[nodiscard]] bool EjecutaConsultaRSQL(const QString& SentenciaSQL, long* RecordsAffected = nullptr,
                                         ado::Recordset* LRCS = nullptr);
  // Opens the query into the caller's recordset (closed first), reading the
  // restricted synonyms; the text receives the synonym form. Failures are
  // reported here; the recordset is left closed when the user gives up.
  void AbrirRecordset(QString& SentenciaSQL, ado::Recordset& LRCS, const ConexionActiva& Conexionactiva = {},
                      long CursorType = 0, long LockType = 1, long Options = -1, bool ConvOracle = true);
  void AbrirRecordset(const QString& SentenciaSQL, ado::Recordset& LRCS, const ConexionActiva& Conexionactiva = {},
                      long CursorType = 0, long LockType = 1, long Options = -1, bool ConvOracle = true);
  // While one lives, a statement AbrirRecordset cannot open shows no dialog:
  // the recordset is left closed (as when the user gives up) and the first
  // failure is kept, for a caller that runs several statements as one task
  // (a list's load) to tell the user once, in its own words.
  class FallasAlLlamador {
   public:
    explicit FallasAlLlamador(DB_Dll& db) : db_(db), anterior_(db.fallas_) { db_.fallas_ = this; }
    ~FallasAlLlamador() { db_.fallas_ = anterior_; }
    FallasAlLlamador(const FallasAlLlamador&) = delete;
    FallasAlLlamador& operator=(const FallasAlLlamador&) = delete;
    // Raises the first failure, when there was one.
    void lanzar() const {
      if (primera_) throw *primera_;
    }

   private:
    friend class DB_Dll;
    DB_Dll& db_;
    FallasAlLlamador* anterior_;
    std::optional<vb::VbError> primera_;
  };

  // ---- Oracle, synonyms, schema --------------------------------------------

  // The statement in Oracle's forms when this connection is an Oracle one;
  // otherwise unchanged. An unpaired quote raises error 5.
  QString ORACLE_Dicc(const QString& valor);
  QString SS_TSinonimos(const QString& sql);
  bool ExisteTablaDB(const QString& Tabla);
  bool ExisteCampoDB(const QString& Tabla, const QString& Campo);
  bool VerCampoDB(const QString& Tabla, const QString& Campo, bool Agregar = false, const QString& Tipo = {},
                  bool PermiteNulos = false, const std::optional<vb::Variant>& ValorDefault = std::nullopt);
  void AddField(const QString& Tabla, const QString& Campo, const QString& Tipo, bool PermiteNulos,
                const std::optional<vb::Variant>& ValorDefault = std::nullopt);

  // ---- literals -------------------------------------------------------------

  // Tipo "'" quoted text (apostrophes doubled), "@" an amount, anything else
  // unquoted; null gives NULL ("@": 0).
  // The one routine that turns a value into an SQL literal.
  vb::Variant SQLValue(vb::Variant valor, const QString& Tipo = QStringLiteral("'"));
  vb::Variant SQLValue2(vb::Variant valor, const QString& Tipo = QStringLiteral("'"));

  // ---- errors and reconnection ----------------------------------------------

  vb::Variant ArchivoErrores() const;
  void setArchivoErrores(const vb::Variant& vNewValue);
  // Shows the error with the buttons (default 18: abort, retry, ignore),
  // appends a line to the error log and returns the answer; 0 for error 0.
  std::int16_t TratamientoErrores(const vb::VbError& CodErr, int Botones = 18,
                                  const std::optional<QString>& Rutina = std::nullopt);
  bool AsegurarConexion();
  bool ReintentaConectar();

  // The reconnection window: the pause between attempts, and how many series
  // of attempts run before the window stops and waits for the user's choice
  // ("Reintentar" or "Cerrar Sistema").
  int PausaReconexionMs = 500;
  int SeriesReconexion = 3;

 private:
  enum class Reconexion { Reintentar, Agotada, Terminar };

  corwprint::Utilidades& util();
  void pasoCadenaConexion();
  void pasoDialogo();
  QString sentenciaPreparada(const QString& texto);
  bool ejecutar(QString& SentenciaSQL, long* RecordsAffected, ado::Recordset* LRCS, bool grupo);
  void EjecutarScriptOracle(QString& sentencia, long* RecordsAffected);
  static QString FiltrarSentencia(QString& sentencia);
  bool conexionOracle() const;
  int errorEnConsulta(const vb::VbError& e, ado::Connection& cn, std::int16_t& contador, bool enTransaccion);
  Reconexion reconectarTrasPerdida(std::int16_t& contador);
  // What a failure means for the connection: not a lost one (the routine's
  // own treatment follows), repaired (retry), or the program ends.
  enum class EvaluacionConexion : std::int32_t { NoPerdida = 0, Reconectada = 1, Terminar = 2 };
  // sinReparar: the caller's call is inside a transaction or already had its
  // silent repair.
  EvaluacionConexion EvaluarErrorConexion(long numero, std::int16_t& intentos, const QString& rutina, bool sinReparar);
  // The error protocol's answer for a lost connection (retry after a
  // reconnection, leave when the program ends); none: the routine's own
  // treatment follows.
  std::optional<int> tratarPerdida(const vb::VbError& err, std::int16_t& intentos, const QString& rutina,
                                   bool enTransaccion, bool& reconectado);
  bool IntentarReconexion(std::int16_t intentos, const QString& rutina);
  bool existeEnTabla(bool restringida, const QString& Tabla, const QString& ValorBuscado, const QString& Campo,
                     ado::Recordset* LRCS, const vb::Variant& Tipodato, const QString& Condicion, bool SoloLectura);

  std::unique_ptr<ado::Connection> cnn_;
  QString archivoElegido_;  // the database file last chosen in the open dialog
  std::unique_ptr<corwprint::Utilidades> util_;
  // Reconnection state: silent attempts since the last good one, and the
  // lost-connection question being on the screen.
  std::int16_t IntentosAbrir = 0;
  std::int16_t IntentosAsegurar = 0;
  bool PreguntandoReconexion = false;
  FallasAlLlamador* fallas_ = nullptr;  // the innermost one alive
};
