#include "TrabajoAparte.h"

#include "data/DB_Dll.h"

#include "platform/ado/Connection.h"
#include "platform/interaction/BusyScope.h"

namespace trabajoaparte {

void Correr(DB_Dll& db, const std::function<void(DB_Dll& propia)>& trabajo) {
  // Everything the worker needs is read here, on the thread that owns `db`.
  ado::Connection& cn = db.gCnn();
  struct Datos {
    QString cadena, baseDefecto;
    bool loginPropio = false;
    long espera = 0, esperaConexion = 0, aislamiento = 0, cursor = 0;
  } d;
  // The data-access object opens with its connection text alone: the login
  // is in it (or in the environment, for both alike).
  d.cadena = cn.ConnectionString();
  d.loginPropio = cn.OwnLogin();
  d.espera = cn.CommandTimeout();
  d.esperaConexion = cn.ConnectionTimeout();
  d.aislamiento = cn.IsolationLevel();
  d.cursor = cn.CursorLocation();
  d.baseDefecto = cn.DefaultDatabase();

  ui::runJob([&] {
    DB_Dll propia;
    propia.gIgnoraPassWord = db.gIgnoraPassWord;
    propia.gCursorLocation = db.gCursorLocation;
    propia.gProveedor = db.gProveedor;
    propia.gDsn = db.gDsn;
    propia.gServidor = db.gServidor;
    propia.gDBName = db.gDBName;
    propia.gUsuario = db.gUsuario;
    propia.gEsAdmin = db.gEsAdmin;
    propia.gUserPassWord = db.gUserPassWord;
    propia.gConnString = db.gConnString;
    propia.gExtended = db.gExtended;
    propia.gLogErr = db.gLogErr;
    propia.ParametrosSQL = db.ParametrosSQL;
    ado::Connection& c = propia.gCnn();
    c.setOwnLogin(d.loginPropio);
    c.setCommandTimeout(d.espera);
    c.setConnectionTimeout(d.esperaConexion);
    c.setIsolationLevel(d.aislamiento);
    c.setCursorLocation(d.cursor);
    c.Open(d.cadena);
    if (!d.baseDefecto.isEmpty() && c.DefaultDatabase() != d.baseDefecto) c.setDefaultDatabase(d.baseDefecto);
    propia.gOpenFlag = true;
    trabajo(propia);
  });
}

}  // namespace trabajoaparte
