#include "TrabajoAparte.h"

#include "data/DB_Dll.h"

#include "platform/ado/AdoConstants.h"
#include "platform/ado/Connection.h"
#include "platform/interaction/BusyScope.h"
#include "platform/vb/GlobalState.h"

#include <memory>

namespace trabajoaparte {

namespace {

// What the worker's data-access object takes from the main one, read on the
// thread that owns the main one. It opens with its connection text alone: the
// login is in it (or in the environment, for both alike).
struct Datos {
  QString cadena, baseDefecto;
  bool loginPropio = false;
  long espera = 0, esperaConexion = 0, aislamiento = 0, cursor = 0;
  vb::Variant ignoraClave, ubicacionCursor;
  QString proveedor, dsn, servidor, base, usuario, clave, conexion, extendido, registroErrores;
  bool esAdmin = false, parametrosSql = false;

  explicit Datos(DB_Dll& db) {
    ado::Connection& cn = db.gCnn();
    cadena = cn.ConnectionString();
    baseDefecto = cn.DefaultDatabase();
    loginPropio = cn.OwnLogin();
    espera = cn.CommandTimeout();
    esperaConexion = cn.ConnectionTimeout();
    aislamiento = cn.IsolationLevel();
    cursor = cn.CursorLocation();
    ignoraClave = db.gIgnoraPassWord;
    ubicacionCursor = db.gCursorLocation;
    proveedor = db.gProveedor;
    dsn = db.gDsn;
    servidor = db.gServidor;
    base = db.gDBName;
    usuario = db.gUsuario;
    clave = db.gUserPassWord;
    conexion = db.gConnString;
    extendido = db.gExtended;
    registroErrores = db.gLogErr;
    esAdmin = db.gEsAdmin;
    parametrosSql = db.ParametrosSQL;
  }

  // The object's own state as the main one's (on the worker).
  void pasarA(DB_Dll& d) const {
    d.gIgnoraPassWord = ignoraClave;
    d.gCursorLocation = ubicacionCursor;
    d.gProveedor = proveedor;
    d.gDsn = dsn;
    d.gServidor = servidor;
    d.gDBName = base;
    d.gUsuario = usuario;
    d.gUserPassWord = clave;
    d.gConnString = conexion;
    d.gExtended = extendido;
    d.gLogErr = registroErrores;
    d.gEsAdmin = esAdmin;
    d.ParametrosSQL = parametrosSql;
  }
};

// The worker and its connection, kept from one run to the next: opening a
// connection and preparing it for the engine costs more than many a run.
struct Aparte {
  ui::Worker trabajador;
  std::unique_ptr<DB_Dll> db;  // the worker's alone
  QString cadena;              // the text it was opened with
  ~Aparte() {
    // A connection closes on the thread that opened it.
    if (db) trabajador.run([this] { db.reset(); });
  }
};

Aparte& aparte() {
  // Qt's drivers must not outlive the application object.
  vb::Global<Aparte>::releaseWithApplication();
  return vb::Global<Aparte>::get();
}

}  // namespace

void Correr(DB_Dll& db, const std::function<bool(DB_Dll& propia)>& trabajo) {
  const Datos d(db);
  Aparte& a = aparte();
  a.trabajador.run([&] {
    // Another database, or a connection that closed, opens afresh.
    if (a.db && (a.cadena != d.cadena || a.db->gCnn().State() != ado::adStateOpen)) a.db.reset();
    if (!a.db) {
      auto nueva = std::make_unique<DB_Dll>();
      ado::Connection& c = nueva->gCnn();
      c.setOwnLogin(d.loginPropio);
      c.setConnectionTimeout(d.esperaConexion);
      c.setCursorLocation(d.cursor);
      c.Open(d.cadena);
      a.db = std::move(nueva);
      a.cadena = d.cadena;
    }
    DB_Dll& propia = *a.db;
    d.pasarA(propia);
    ado::Connection& c = propia.gCnn();
    if (c.CommandTimeout() != d.espera) c.setCommandTimeout(d.espera);
    if (c.IsolationLevel() != d.aislamiento) c.setIsolationLevel(d.aislamiento);
    if (!d.baseDefecto.isEmpty() && c.DefaultDatabase() != d.baseDefecto) c.setDefaultDatabase(d.baseDefecto);
    propia.gOpenFlag = true;
    // Work that failed (a broken link is not known broken until used), raised
    // or left a transaction open leaves nothing for the next run: its
    // connection is closed.
    struct Cierre {
      Aparte& a;
      bool limpio = false;
      ~Cierre() {
        if (!limpio || (a.db && a.db->gCnn().TransactionLevel() > 0)) a.db.reset();
      }
    } cierre{a};
    cierre.limpio = trabajo(propia);
  });
}

}  // namespace trabajoaparte
