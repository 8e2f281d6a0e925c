#include "Estadisticas.h"

#include "Credenciales.h"
#include "DB_Dll.h"
#include "ObtieneIP.h"
#include "Sesion.h"
#include "TratamientoErrores2.h"
#include "ValorSql.h"

#include "platform/ado/Connection.h"
#include "platform/corwprint/Utilidades.h"
#include "platform/vb/App.h"
#include "platform/vb/ErrorProtocol.h"
#include "platform/vb/Math.h"
#include "platform/vb/Strings.h"
#include "platform/vb/Variant.h"
#include "platform/vb/VbError.h"

#include <limits>

namespace {

constexpr std::int16_t kTimeOutPorDefecto = 45;
constexpr long kTimeOutGrupo = 360;
// A save never waits for the user inside its transaction: a minute idle
// there is a station that stopped, and the server ends it.
constexpr long kInactividadPorDefecto = 60;

ServiciosEstadisticas& servicios() {
  static ServiciosEstadisticas s;
  return s;
}

QString cfgCV(const QString& clave) { return servicios().CfgCV ? servicios().CfgCV(clave) : QString(); }

void grabaCfgCV(const QString& clave, const QString& valor, const QString& grupo = QStringLiteral("DATOS")) {
  if (servicios().GrabaCfgCV) servicios().GrabaCfgCV(clave, valor, grupo);
}

vb::Date fechaServidor() { return servicios().FechaServidor ? servicios().FechaServidor() : vb::Now(); }

// Programs of the suite whose changes wait for an unreachable point of sale,
// and the pending flags each one raises.
struct Pendientes {
  const char* programa;
  const char* campos;
};
constexpr Pendientes kPendientes[] = {
    {"CLIENTES", "PEND_CLIENTES= 1, PEND_PROVEEDORES = 1"},
    {"TABLAS", "PEND_TABLAS = 1"},
    {"VENDEDORES", "PEND_TABLAS = 1"},
    {"ARTICULOS", "PEND_ARTICULOS = 1,PEND_PRECIOS = 1"},
    {"ARTICULOS2", "PEND_ARTICULOS = 1,PEND_PRECIOS = 1"},
    {"PLANILLADATOS", "PEND_ARTICULOS = 1,PEND_PRECIOS = 1"},
    {"PLANILLADATOS2", "PEND_ARTICULOS = 1,PEND_PRECIOS = 1"},
};

int tratarErrorRemoto(const vb::VbError& err) {
  if (err.Number == vb::errOperationNotAllowedClosed) return 5;
  return TratamientoErrores2(err, 5, QStringLiteral("Conexion Base Remota")) == 4 ? 4 : 3;
}

void cerrarSiAbierta(DB_Dll& db) {
  if (db.gOpenFlag) db.gCnn().Close();
}

}  // namespace

void setServiciosEstadisticas(ServiciosEstadisticas s) { servicios() = std::move(s); }

namespace {

// The connections opened from now on take `segundos`; the session's own
// take it at once (a closed one at its next opening).
void fijarInactividad(long segundos) {
  ado::Connection::setDefaultIdleTransactionTimeout(segundos);
  Sesion& s = sesion();
  for (DB_Dll* db : {&s.gDB(), &s.gDBEstadisticas(), &s.gDBGrupo()}) {
    db->gCnn().setIdleTransactionTimeout(segundos);
  }
}

}  // namespace

void VerificaConexionCV() {
  Sesion& s = sesion();
  s.gTimeOut = kTimeOutPorDefecto;
  long inactividad = kInactividadPorDefecto;
  DB_Dll& cv = s.gDBEstadisticas();
  // Every step is passed over when it fails: without statistics the start goes on.
  vb::ErrorProtocol pasos(vb::ErrorProtocol::ignore);
  pasos.run([&] { cerrarSiAbierta(cv); });
  pasos.run([&] {
    cv.gProveedor = DB_Dll::pSQLOLEDB();
    cv.gServidor = s.gDB().gServidor;
    cv.gDBName = Credenciales::BaseEstadisticas();
    cv.gUsuario = Credenciales::BaseEstadisticas();
    cv.gUserPassWord = Credenciales::ClaveEstadisticas();
    cv.OpenServerADODB(false, 3, QString(), true, false);
  });
  if (cv.gOpenFlag) {
    pasos.run([&] { cv.gCnn().setDefaultDatabase(cv.gDBName); });
    pasos.run([&] {
      const double segundos = vb::Round(vb::Val(cfgCV(QStringLiteral("TimeOut"))));
      // A number that does not fit is a failed conversion: the default stays.
      if (segundos > std::numeric_limits<std::int16_t>::max() || segundos < std::numeric_limits<std::int16_t>::min())
        return;
      s.gTimeOut = static_cast<std::int16_t>(segundos);
      if (s.gTimeOut == 0) grabaCfgCV(QStringLiteral("TimeOut"), QStringLiteral("0"), QStringLiteral("BaseDeDatos"));
    });
    pasos.run([&] {
      // Blank, not a number or below 0: the default; 0: the server's own.
      const QString texto = vb::Trim(cfgCV(QStringLiteral("TimeOutInactividad")));
      bool numero = false;
      const double segundos = vb::Round(texto.toDouble(&numero));
      if (numero && segundos >= 0 && segundos <= 24 * 3600) inactividad = static_cast<long>(segundos);
    });
  }
  // A time-out below 1 would refuse every statement of the main connection.
  if (s.gTimeOut <= 0) s.gTimeOut = kTimeOutPorDefecto;
  pasos.run([&] { fijarInactividad(inactividad); });
}

void AnotaDeteccionPuntoDeVenta(const QString& CodigoTPV, bool Conectado) {
  DB_Dll& db = sesion().gDB();
  const corwprint::Utilidades util;
  vb::ErrorProtocol e(tratarErrorRemoto);
  auto codigo = [&] { return valorsql::texto(db, util.FormatoCodigo(CodigoTPV)); };
  if (Conectado) {
    e.run([&] {
      if (!db.EjecutaConsultaSQL(QStringLiteral("UPDATE V_TA_TPV SET CONECTADO = 1 WHERE CODIGO = ") + codigo()))
        throw db.ErrorDeEjecucion();
    });
    return;
  }
  e.run([&] {
    const QString cuando = valorsql::fecha(db, fechaServidor());
    if (!db.EjecutaConsultaSQL(QStringLiteral("UPDATE V_TA_TPV SET CONECTADO = 0, ULTIMA_DETECCION = ") + cuando +
                               QStringLiteral(" WHERE CODIGO = ") + codigo()))
      throw db.ErrorDeEjecucion();
  });
  for (const Pendientes& p : kPendientes) {
    if (!vb::EqualsNoCase(vb::App::EXEName(), QString::fromLatin1(p.programa))) continue;
    e.run([&] {
      if (!db.EjecutaConsultaSQL(QStringLiteral("UPDATE V_TA_TPV SET ") + QLatin1String(p.campos) +
                                 QStringLiteral(" WHERE CODIGO = ") + codigo()))
        throw db.ErrorDeEjecucion();
    });
    break;
  }
}

bool ConexionBaseRemota(const QString& Servidor, const QString& BaseDatos, const QString& Usuario,
                        const QString& Clave, const QString& CodigoTPV, const QString& Puerto, bool) {
  if (vb::Trim(Puerto) == QLatin1String("3306")) return false;

  Sesion& s = sesion();
  DB_Dll& grupo = s.gDBGrupo();
  bool respuesta = false;

  vb::ErrorProtocol e(tratarErrorRemoto);
  auto abrir = [&](const QString& servidor, const QString& base, const QString& usuario, const QString& clave) {
    e.run([&] {
      grupo.gProveedor = DB_Dll::pSQLOLEDB();
      grupo.gServidor = ObtieneIP(vb::Trim(servidor));
      grupo.gDBName = vb::Trim(base);
      grupo.gUsuario = vb::Trim(usuario);
      grupo.gUserPassWord = vb::Trim(clave);
    });
    e.run([&] { grupo.OpenServerADODB(false, 3, QString(), true, false); });
    if (e.left() || !grupo.gOpenFlag) return false;
    e.run([&] { grupo.gCnn().setDefaultDatabase(grupo.gDBName); });
    e.run([&] { grupo.gCnn().setCommandTimeout(kTimeOutGrupo); });
    return !e.left();
  };

  e.run([&] { cerrarSiAbierta(grupo); });

  if (!vb::Trim(Servidor).isEmpty()) {
    respuesta = abrir(Servidor, BaseDatos, Usuario, Clave);
    if (e.left()) return false;
    if (vb::Trim(CodigoTPV).isEmpty()) return respuesta;
    AnotaDeteccionPuntoDeVenta(CodigoTPV, respuesta);
    return respuesta;
  }

  // The remote database of the statistics configuration.
  const QString servidorPorDefecto = Credenciales::ServidorGrupo();
  auto leer = [&](const char* clave, const QString& defecto, const char* claveEscrita, bool grabar) {
    QString valor;
    e.run([&] { valor = vb::Trim(cfgCV(QLatin1String(clave))); });
    if (valor.isEmpty()) {
      valor = defecto;
      if (grabar) e.run([&] { grabaCfgCV(QLatin1String(claveEscrita), defecto); });
    }
    return valor;
  };
  QString servidor;
  e.run([&] {
    servidor = vb::Trim(cfgCV(QStringLiteral("grServer")));
    for (const QString& publico : Credenciales::ServidoresPublicosGrupo()) {
      if (!vb::EqualsNoCase(servidor, publico)) continue;
      servidor = servidorPorDefecto;
      grabaCfgCV(QStringLiteral("grServer"), servidor);
      break;
    }
  });
  if (servidor.isEmpty()) {
    servidor = servidorPorDefecto;
    e.run([&] { grabaCfgCV(QStringLiteral("grserver"), servidorPorDefecto); });
  }
  QString base = leer("grdbname", Credenciales::BaseGrupo(), "grdbname", true);
  QString usuario = leer("gruser", Credenciales::BaseGrupo(), "gruser", true);
  // A password is never written into a table in clear.
  QString clave = leer("grpass", Credenciales::ClaveGrupo(), "grpass", false);
  e.run([&] { grupo.gCnn().setCommandTimeout(s.gTimeOut); });
  if (abrir(servidor, base, usuario, clave)) return true;
  if (e.left()) return false;

  const QStringList publicos = Credenciales::ServidoresPublicosGrupo();
  e.run([&] {
    servidor = vb::Trim(cfgCV(QStringLiteral("grServer1")));
    if (servidor.isEmpty()) {
      if (!publicos.isEmpty()) grabaCfgCV(QStringLiteral("grServer1"), publicos.first());
      servidor = servidorPorDefecto;
    }
  });
  base = leer("grdbname1", Credenciales::BaseGrupo(), "grdbname1", true);
  usuario = leer("gruser1", Credenciales::BaseGrupo(), "gruser1", true);
  clave = leer("grpass1", Credenciales::ClaveGrupo(), "grpass1", false);
  return abrir(servidor, base, usuario, clave);
}
