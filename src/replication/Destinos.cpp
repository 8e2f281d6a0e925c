// The targets of replication, their connections, outboxes and notices.
#include "Destinos.h"

#include "common/Auditoria.h"
#include "common/Cartel.h"
#include "common/Formato.h"
#include "config/Cfg.h"
#include "data/Credenciales.h"
#include "data/DB_Dll.h"
#include "data/Estadisticas.h"
#include "data/ObtieneIP.h"
#include "data/Sesion.h"
#include "data/TratamientoErrores2.h"
#include "data/Unidad.h"
#include "platform/ado/AdoConstants.h"
#include "platform/ado/Command.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Errors.h"
#include "platform/ado/Recordset.h"
#include "platform/ado/Scripts.h"
#include "platform/ado/TransactionScope.h"
#include "platform/interaction/BusyScope.h"
#include "platform/interaction/MsgBox.h"
#include "platform/vb/App.h"
#include "platform/vb/DateTime.h"
#include "platform/vb/ErrorProtocol.h"
#include "platform/vb/GlobalState.h"
#include "platform/vb/Strings.h"
#include "platform/vb/Variant.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <iterator>
#include <mutex>
#include <utility>

namespace replicacion {

namespace {

constexpr long kTiempoComandos = 360;
const QString kCRLF = QStringLiteral("\r\n");

QSet<QString> nombres(std::initializer_list<const char*> lista) {
  QSet<QString> s;
  for (const char* n : lista) s.insert(QString::fromLatin1(n).toUpper());
  return s;
}

// A flag of V_TA_TPV: NULL reads as false.
bool bandera(const vb::Variant& v) {
  if (v.isNull() || v.isEmpty()) return false;
  if (v.type() == vb::VarType::String) return common::ValorBooleano(vb::Trim(v.toString()), false);
  return v.toDouble() != 0;
}

QString texto(const ado::Recordset& rs, const char* campo) {
  const vb::Variant v = rs(campo).Value();
  return v.isNull() ? QString() : v.toString();
}

QString cfgTrim(const char* clave) { return vb::Trim(Cfg(QString::fromLatin1(clave))); }

int tratar(const vb::VbError& err) { return TratamientoErrores2(err, 18, QStringLiteral("Replicacion")); }

// Connections to the targets outlive a call: opening one prepares the session
// and reads the database's catalogue, which costs far more than the
// statements of a save. A kept one is taken without asking the server (a
// database file: when it is still in its place); when it fails the first
// change of a call and no longer answers, it is opened again and the change
// sent once more.
// The targets are opened, written and closed on the replication's own
// thread (a connection serves only the thread that opened it), so the window
// goes on repainting while a target is slow or does not answer; what the
// sending does on the main database runs on the window's thread, in order.
struct Enlace {
  std::shared_ptr<DB_Dll> db;
  ColumnasDestino columnas;  // as long as this connection lasts
};

struct EstadoReplicacion {
  ui::Worker trabajador;
  QHash<QString, std::shared_ptr<Enlace>> conexiones;  // by server, database and user; the worker's

  ~EstadoReplicacion() {
    trabajador.run([this] { conexiones.clear(); });
  }
};
EstadoReplicacion& estadoReplicacion() { return vb::Global<EstadoReplicacion>::get(); }

// Open, and its database file (when it is one) still in its place: a file
// taken away would take the writes without a word.
bool sigueAbierta(DB_Dll& db) {
  if (!db.gOpenFlag || db.gCnn().State() != ado::adStateOpen) return false;
  const QString archivo = ado::sqliteFile(db.gCnn());
  return archivo.isEmpty() || QFileInfo::exists(archivo);
}

bool responde(DB_Dll& db) {
  if (!sigueAbierta(db)) return false;
  try {
    db.gCnn().Execute(QStringLiteral("SELECT 1"));
    return true;
  } catch (const vb::VbError&) {
    // The answer asked for: the server does not respond.
    return false;
  }
}

void cerrar(DB_Dll& db) {
  if (!db.gOpenFlag) return;
  try {
    db.gCnn().Close();
  } catch (const vb::VbError&) {
    // closing a connection that is already gone
  }
  db.gOpenFlag = false;
}

}  // namespace

QString SinMarcaAdminEnTexto(const QString& Sentencia) {
  static const QRegularExpression marca(QStringLiteral("@ADMIN_"), QRegularExpression::CaseInsensitiveOption);
  QString t = Sentencia;
  return t.remove(marca);
}

QString SinMarcaAdmin(const QString& Tabla) {
  QString t = SinMarcaAdminEnTexto(Tabla).trimmed();
  const qsizetype punto = t.lastIndexOf(u'.');
  if (punto >= 0 && !t.startsWith(u'[')) t = t.mid(punto + 1);
  if (t.startsWith(u'[') && t.endsWith(u']') && !t.left(t.size() - 1).contains(u']')) t = t.mid(1, t.size() - 2);
  return t;
}

}  // namespace replicacion

using replicacion::SinMarcaAdmin;
using replicacion::nombres;
using replicacion::cfgTrim;

FamiliaReplicacion FamiliaTabla(const QString& Tabla) {
  static const QSet<QString> articulos = nombres({"V_MA_ARTICULOS", "V_MA_INSUMOS", "V_MA_INSUMOSTAREAS", "S_TA_EQUIV", "V_MA_ARTCATREL"});
  static const QSet<QString> precios = nombres({"V_TARIFARIO", "V_TARIFARIOCAB", "V_TARIFARIO_BORRADOR"});
  static const QSet<QString> cuentas = nombres({"MA_CUENTAS", "VT_CLIENTES", "VT_PROVEEDORES"});
  static const QSet<QString> cuentasFilas = nombres({"MA_CUENTASADIC", "MA_CLAVEPIN"});
  static const QSet<QString> tablas = nombres(
      {"TA_CCOSTO",          "TA_CONDIVA",        "TA_CUENTASIVA",     "TA_ESTADOS",        "TA_MONEDAS",
       "TA_PAISES",          "TA_TAREAS",         "TA_TIPODOCUMENTO",  "TA_TIPOVEHICULO",   "TA_USUARIOS",
       "V_TA_BANCOS",        "V_TA_CAJAS",        "V_TA_CATEGORIA",    "V_TA_COLORES",      "V_TA_CPRA_VTA",
       "V_TA_CPRA_VTADIAS",  "V_TA_DEPOSITO",     "V_TA_FAMILIAS",     "V_TA_INPUT_COMPRAS", "V_TA_INPUT_VENTAS",
       "V_TA_MOTIVOCPRA",    "V_TA_MOTIVOVTA",    "V_TA_MOTIVOSTOCK",  "V_TA_PERCEPCION",   "V_TA_ORIGEN",
       "V_TA_RUBROS",        "V_TA_STATUS",       "V_TA_TAREAS",       "V_TA_TECNICOS",     "V_TA_UNIDAD",
       "V_TA_UNIDADNEGOCIO", "V_TA_VENDEDORES"});
  const QString t = SinMarcaAdmin(Tabla).toUpper();
  if (articulos.contains(t)) return FamiliaReplicacion::Articulos;
  if (precios.contains(t)) return FamiliaReplicacion::Precios;
  if (cuentas.contains(t)) return FamiliaReplicacion::Cuentas;
  if (cuentasFilas.contains(t)) return FamiliaReplicacion::CuentasFilas;
  if (tablas.contains(t)) return FamiliaReplicacion::Tablas;
  if (t == QLatin1String("TA_CONFIGURACION")) return FamiliaReplicacion::Configuracion;
  return FamiliaReplicacion::Ninguna;
}

bool GrupoIncluyeTabla(const QString& Tabla) { return replicacion::AjustesGrupo().incluye(Tabla); }

namespace replicacion {

bool AjustesGrupo::incluye(const QString& Tabla) {
  if (!deshabilitado_) deshabilitado_ = cfgTrim("GRP_Deshabilitado");
  if (*deshabilitado_ != QLatin1String("0")) return false;
  if (!tablas_) {
    QString auxTablas;
    Cfg(QStringLiteral("GRP_Tablas"), auxTablas);
    tablas_ = vb::Trim(auxTablas);
  }
  const QString tabla = SinMarcaAdmin(Tabla);
  bool resultado = false;
  QString lista = *tablas_;
  if (!lista.isEmpty()) {
    if (!lista.startsWith(u'|')) lista.prepend(u'|');
    resultado = lista.contains(u'|' + tabla + u'|', Qt::CaseInsensitive) ||
                tabla.contains(QLatin1String("V_MV_STATUS"), Qt::CaseInsensitive) ||
                tabla.contains(QLatin1String("V_MV_CPTE"), Qt::CaseInsensitive);
  }
  if (vb::EqualsNoCase(tabla, u"ma_contactos_cuentas") || vb::EqualsNoCase(tabla, u"ma_cuentas_servicios"))
    resultado = true;
  if (vb::EqualsNoCase(tabla, u"MA_CUENTASADIC") || vb::EqualsNoCase(tabla, u"MA_CUENTAS")) {
    if (!checks_) checks_ = cfgTrim("GRP_CHECKS");
    const QString& checks = *checks_;
    if (!checks.isEmpty()) {
      const bool parametro1 = sesion().gParametroAdicional == QLatin1String("1");
      if ((parametro1 && checks.mid(0, 1) == QLatin1String("0")) ||
          (!parametro1 && checks.mid(2, 1) == QLatin1String("0")))
        resultado = false;
    }
  }
  return resultado;
}

}  // namespace replicacion

namespace replicacion {

bool Destino::recibe(const QString& tabla, bool filas) const {
  if (grupo) return ajustesGrupo ? ajustesGrupo->incluye(tabla) : GrupoIncluyeTabla(tabla);
  switch (FamiliaTabla(tabla)) {
    case FamiliaReplicacion::Articulos: return !exceptoArticulos;
    case FamiliaReplicacion::Precios: return !exceptoPrecios;
    case FamiliaReplicacion::Cuentas: return !exceptoCuentas;
    case FamiliaReplicacion::CuentasFilas: return filas && !exceptoCuentas;
    case FamiliaReplicacion::Tablas: return filas && !exceptoTablas;
    case FamiliaReplicacion::Configuracion: return filas;
    case FamiliaReplicacion::Ninguna: return false;
  }
  return false;
}

QStringList SentenciasDeScript(const QString& script) {
  QString error;
  QStringList todas = ado::splitScript(script, &error);
  if (!error.isEmpty()) todas = QStringList{script};
  static const QRegularExpression transaccion(
      QStringLiteral("^\\s*(BEGIN\\s+TRAN(SACTION)?|COMMIT|ROLLBACK)\\b"), QRegularExpression::CaseInsensitiveOption);
  QStringList salida;
  for (const QString& s : std::as_const(todas))
    if (!s.trimmed().isEmpty() && !transaccion.match(s).hasMatch()) salida << s;
  return salida;
}

QString TablaDeSentencia(const QString& sentencia) {
  static const QRegularExpression escritura(
      QStringLiteral("^\\s*(?:INSERT\\s+(?:INTO\\s+)?|UPDATE\\s+|DELETE\\s+(?:FROM\\s+)?)((?:[\\w@#\\[\\]\"-]+\\.)*"
                     "(?:\\[[^\\]]+\\]|\"[^\"]+\"|[\\w@#-]+))"),
      QRegularExpression::CaseInsensitiveOption);
  const QRegularExpressionMatch m = escritura.match(sentencia);
  if (!m.hasMatch()) return {};
  QString t = SinMarcaAdmin(m.captured(1));
  if (t.startsWith(u'"') && t.endsWith(u'"')) t = t.mid(1, t.size() - 2);
  return t;
}

void AnotaFalla(ado::Connection& cn, const vb::VbError& e, Falla& falla) {
  const ado::Errors& errores = cn.Errors();
  falla.descripcion = errores.Count() > 0 ? errores.Item(0).Description : e.Description;
  falla.nativo = errores.Count() > 0 ? errores.Item(0).NativeError : e.Number;
}

bool Capturando(ado::Connection& cn, Falla& falla, const std::function<void()>& trabajo) {
  try {
    trabajo();
    falla.sentencia.clear();
    return true;
  } catch (const vb::VbError& e) {
    AnotaFalla(cn, e, falla);
    return false;
  }
}

bool EnTransaccion(ado::Connection& cn, Falla& falla, const std::function<void()>& trabajo) {
  return Capturando(cn, falla, [&] {
    ado::TransactionScope tx(cn);
    trabajo();
    tx.commit();
  });
}

// ---- one call ----------------------------------------------------------------

namespace {
constexpr int kPagina = 50;
// How long a sending runs before its notice shows, in milliseconds.
constexpr int kDemoraCartel = 50;
}  // namespace

struct Corrida::Abierto {
  std::shared_ptr<Enlace> enlace;
  DB_Dll* db = nullptr;    // enlace's
  bool guardada = false;   // kept for the next calls
  bool ok = false;
  bool deAntes = false;    // kept from an earlier call and not yet used in this one
};

namespace {
// Takes the entries out of the outbox, a few statements of fixed shapes
// kept prepared on the main connection: a statement prepared for the call
// alone costs the server two more round trips than it saves.
void quitarDelBuzon(const QList<vb::Variant>& ids) {
  static constexpr qsizetype kTandas[] = {1, 4, 16, 64};
  for (qsizetype desde = 0; desde < ids.size();) {
    const qsizetype quedan = ids.size() - desde;
    qsizetype n = kTandas[std::size(kTandas) - 1];
    for (const qsizetype t : kTandas)
      if (t >= quedan) {
        n = t;
        break;
      }
    const qsizetype tomados = std::min(n, quedan);
    QList<vb::Variant> valores = ids.mid(desde, tomados);
    // The last id again fills the shape.
    while (valores.size() < n) valores << valores.constLast();
    ado::Command cmd;
    cmd.setActiveConnection(sesion().gDB().gCnn());
    cmd.setPrepared(true);
    cmd.setCommandText(QStringLiteral("DELETE FROM AUX_REPLICACION_PENDIENTE WHERE ID IN (") +
                       QStringList(n, QStringLiteral("?")).join(QStringLiteral(", ")) + u')');
    cmd.Execute(nullptr, valores, ado::adExecuteNoRecords);
    desde += tomados;
  }
}
}  // namespace

// The entries a target took, taken out of the outbox on the window's thread
// while the sending goes on: each time it gets there, all the ones waiting go
// in one statement. What is left when the sending ends goes before the call
// returns, so the next call never reads them again.
struct Corrida::Quitados {
  std::mutex mutex;
  QList<std::pair<long, QString>> esperan;  // id, target
  QSet<QString> fallidos;                   // targets one of whose entries stayed
  bool pedido = false;                      // a removal is queued for the window's thread

  void agregar(long id, const QString& destino) {
    std::lock_guard<std::mutex> l(mutex);
    esperan.append({id, destino});
  }
  // Whether a removal must be queued: one queued that has not run yet takes
  // the entries added meanwhile.
  bool pedir() {
    std::lock_guard<std::mutex> l(mutex);
    return !std::exchange(pedido, true);
  }
  // On the window's thread.
  void quitar() {
    QList<std::pair<long, QString>> lote;
    {
      std::lock_guard<std::mutex> l(mutex);
      lote.swap(esperan);
      pedido = false;
    }
    if (lote.isEmpty()) return;
    bool quitado = false;
    vb::ErrorProtocol e(tratar);
    e.run([&] {
      QList<vb::Variant> ids;
      for (const auto& [id, destino] : std::as_const(lote)) ids << vb::Variant(id);
      quitarDelBuzon(ids);
      quitado = true;
    });
    if (quitado) return;
    std::lock_guard<std::mutex> l(mutex);
    for (const auto& [id, destino] : std::as_const(lote)) fallidos.insert(destino);
  }
  bool falloEn(const QString& destino) {
    std::lock_guard<std::mutex> l(mutex);
    return fallidos.contains(destino);
  }
  bool alguno() {
    std::lock_guard<std::mutex> l(mutex);
    return !fallidos.isEmpty();
  }
};

struct Corrida::Lecturas {
  std::optional<QList<Destino>> puntos;
  std::shared_ptr<AjustesGrupo> grupo = std::make_shared<AjustesGrupo>();
};

namespace {
// What the calls of the transaction open on the main connection read.
struct LecturasDeLaTransaccion {
  quint64 transaccion = 0;
  std::shared_ptr<Corrida::Lecturas> lecturas;
};
}  // namespace

Corrida::Corrida() : quitados_(std::make_shared<Quitados>()) {
  const quint64 transaccion = conexionDeNotas().TransactionId();
  if (transaccion == 0) {
    lecturas_ = std::make_shared<Lecturas>();
    return;
  }
  LecturasDeLaTransaccion& guardadas = vb::Global<LecturasDeLaTransaccion>::get();
  if (guardadas.transaccion != transaccion || !guardadas.lecturas) {
    guardadas.transaccion = transaccion;
    guardadas.lecturas = std::make_shared<Lecturas>();
  }
  lecturas_ = guardadas.lecturas;
}

Corrida::~Corrida() = default;

void Corrida::soltarAbiertos() {
  for (const auto& a : std::as_const(abiertos_))
    if (a->db && !a->guardada) cerrar(*a->db);
  abiertos_.clear();
}

bool Corrida::enTransaccion() { return conexionDeNotas().TransactionLevel() > 0; }

ado::Connection& Corrida::conexionDeNotas() {
  if (trabajo::Unidad* u = trabajo::Unidad::EnCurso()) return u->cn();
  return sesion().gDB().gCnn();
}

bool EnElHiloDeLaVentana() {
  const QCoreApplication* app = QCoreApplication::instance();
  return !app || QThread::currentThread() == app->thread();
}

namespace {
// One outbox entry of a read of AUX_REPLICACION_PENDIENTE.
template <class Entrada>
Entrada entradaDe(const ado::Recordset& rs) {
  Entrada en;
  en.id = rs("ID").Value().toLong();
  const QString tipo = texto(rs, "TIPO");
  en.cambio.tipo = tipo.isEmpty() ? QChar() : tipo.at(0);
  en.cambio.tabla = texto(rs, "TABLA");
  const vb::Variant op = rs("OPERACION").Value();
  en.cambio.operacion = op.isNull() ? 0 : op.toLong();
  en.cambio.condicion = texto(rs, "CONDICION");
  if (en.cambio.tipo == u'S') en.cambio.sentencias = SentenciasDeScript(texto(rs, "SENTENCIA"));
  const vb::Variant error = rs("ERROR").Value();
  en.rechazada = !error.isNull();
  if (en.rechazada) en.error = error.toString();
  return en;
}
}  // namespace

namespace {
// The first page of the outboxes that `filtro` names (a condition on
// DESTINO with its values), in one read, by target.
template <class Entrada>
void leerPrimerasPaginas(const QString& filtro, const QList<vb::Variant>& valores,
                         QHash<QString, QList<Entrada>>& entradas) {
  ado::Command cmd;
  cmd.setActiveConnection(sesion().gDB().gCnn());
  // Kept prepared: the same targets are asked for at every call. One pass
  // over the entries, joined to nothing: a plan kept from when the outbox was
  // empty would join its rows to their numbering row by row, a time that
  // grows with the square of what waits (a quarter of a second per call at a
  // thousand entries).
  cmd.setPrepared(true);
  cmd.setCommandText(
      QStringLiteral("SELECT DESTINO, ID, TIPO, TABLA, OPERACION, CONDICION, SENTENCIA, ERROR FROM (SELECT DESTINO, "
                     "ID, TIPO, TABLA, OPERACION, CONDICION, SENTENCIA, ERROR, ROW_NUMBER() OVER (PARTITION BY "
                     "DESTINO ORDER BY ID) AS N FROM AUX_REPLICACION_PENDIENTE WHERE ") +
      filtro + QStringLiteral(") P WHERE N <= %1 ORDER BY ID").arg(kPagina));
  ado::Recordset rs = cmd.Execute(nullptr, valores);
  if (rs.State() == ado::adStateClosed) return;
  for (; !rs.Eof(); rs.MoveNext()) entradas[texto(rs, "DESTINO")] << entradaDe<Entrada>(rs);
}
}  // namespace

void Corrida::leerPendientes(const QStringList& destinos) {
  entradas_.clear();
  if (destinos.isEmpty()) return;
  vb::ErrorProtocol e(tratar);
  e.run([&] {
    QList<vb::Variant> valores;
    for (const QString& d : destinos) valores << vb::Variant(d);
    leerPrimerasPaginas(QStringLiteral("DESTINO IN (") +
                            QStringList(destinos.size(), QStringLiteral("?")).join(QStringLiteral(", ")) + u')',
                        valores, entradas_);
  });
}

void Corrida::leerPendientesDeTodos() {
  entradas_.clear();
  vb::ErrorProtocol e(tratar);
  e.run([&] {
    leerPrimerasPaginas(
        QStringLiteral("DESTINO = ? OR DESTINO IN (SELECT CODIGO FROM V_TA_TPV WHERE INTERNET = 0)"),
        {vb::Variant(kDestinoGrupo)}, entradas_);
  });
}

QList<Destino> Corrida::puntosDeVenta() {
  if (lecturas_->puntos) return *lecturas_->puntos;
  QList<Destino> lista;
  DB_Dll& db = sesion().gDB();
  ado::Recordset rs;
  db.AbrirRecordset(QStringLiteral("SELECT * FROM V_TA_TPV  with(nolock) WHERE INTERNET = 0  ORDER BY CODIGO "), rs,
                    conexionDeNotas());
  if (rs.State() == ado::adStateClosed) return lista;
  vb::ErrorProtocol e(tratar);
  for (; !rs.Eof() && !e.left(); rs.MoveNext()) {
    e.run([&] {
      Destino d;
      d.codigo = texto(rs, "CODIGO");
      d.servidor = ObtieneIP(vb::Trim(texto(rs, "Server")));
      d.base = vb::Trim(texto(rs, "Dbname"));
      d.usuario = vb::Trim(texto(rs, "Usuario"));
      d.clave = texto(rs, "Password");
      d.descripcion = texto(rs, "Descripcion");
      d.baja = bandera(rs("BAJA").Value());
      d.conectado = bandera(rs("CONECTADO").Value());
      d.exceptoArticulos = bandera(rs("OL_ExceptoArticulos").Value());
      d.exceptoPrecios = bandera(rs("OL_ExceptoPrecios").Value());
      d.exceptoCuentas = bandera(rs("OL_ExceptoCuentas").Value());
      d.exceptoTablas = bandera(rs("OL_ExceptoTablas").Value());
      // A withdrawn point of sale takes part in no replication.
      if (!d.baja) lista << d;
    });
  }
  // A read that failed part way is not kept.
  if (!e.left()) lecturas_->puntos = lista;
  db.CierraRecordset(rs);
  return lista;
}

bool Corrida::grupoIncluye(const QString& tabla) const { return lecturas_->grupo->incluye(tabla); }

Destino Corrida::grupoReceptor() const {
  Destino d;
  d.codigo = kDestinoGrupo;
  d.grupo = true;
  d.ajustesGrupo = lecturas_->grupo;
  return d;
}

Destino Corrida::grupo() const {
  Destino d = grupoReceptor();
  QString servidor = cfgTrim("GRP_Server");
  // A port after ":" is left out, unless the text names one of this
  // platform's engines, which needs it.
  if (!NombraMotor(servidor) && servidor.contains(u':')) servidor = servidor.left(servidor.indexOf(u':'));
  d.servidor = servidor;
  d.base = cfgTrim("GRP_Base");
  d.usuario = cfgTrim("GRP_User");
  d.clave = Credenciales::ClaveGrupo();
  d.descripcion = d.base;
  d.interruptor = cfgTrim("GRP_Tipos");
  return d;
}

namespace {
// The kept connections are told apart by server, database and login.
QString claveConexion(const Destino& d) { return d.servidor + QChar(0x1F) + d.base + QChar(0x1F) + d.usuario; }
}  // namespace

// Opens a new connection to the target into `a`, kept for later calls when it opens.
void Corrida::abrir(const Destino& d, Abierto& a) {
  const QString clave = claveConexion(d);
  a.enlace = std::make_shared<Enlace>();
  a.enlace->db = std::make_shared<DB_Dll>();
  a.db = a.enlace->db.get();
  a.guardada = a.deAntes = false;
  DB_Dll& cn = *a.db;
  cn.gProveedor = DB_Dll::pSQLOLEDB();
  cn.gServidor = d.servidor;
  cn.gDBName = d.base;
  cn.gUsuario = d.usuario;
  cn.gUserPassWord = d.clave;
  // A target opens with the login its register names, not the program's own.
  cn.gCnn().setOwnLogin(true);
  if (!cn.gServidor.isEmpty() && !cn.gDBName.isEmpty()) cn.OpenServerADODB(false, 3, QString(), false, false);
  a.ok = cn.gOpenFlag && cn.gCnn().State() == ado::adStateOpen;
  if (a.ok) {
    try {
      cn.gCnn().setCommandTimeout(kTiempoComandos);
      estadoReplicacion().conexiones.insert(clave, a.enlace);
      a.guardada = true;
    } catch (const vb::VbError&) {
      // Reported as a destination that did not open, as a failed open is.
      a.ok = false;
    }
  }
  // A point of sale that answers again and again is noted once.
  if (!d.grupo && !(a.ok && d.conectado)) ui::runOnUi([&] { AnotaDeteccionPuntoDeVenta(d.codigo, a.ok); });
  if (!a.ok) {
    sinConexion_ << (d.grupo ? QStringLiteral("No se pudo conectar a la base de datos ") + d.base
                             : QStringLiteral("No se pudo conectar al Punto de ventas ") + d.descripcion);
  }
}

Corrida::Abierto* Corrida::conectar(const Destino& d) {
  if (const auto it = abiertos_.constFind(d.codigo); it != abiertos_.constEnd()) return it->get();
  auto a = std::make_shared<Abierto>();
  const QString clave = claveConexion(d);
  auto& guardadas = estadoReplicacion().conexiones;
  if (const std::shared_ptr<Enlace> previo = guardadas.value(clave)) {
    if (sigueAbierta(*previo->db)) {
      a->enlace = previo;
      a->db = previo->db.get();
      a->ok = a->guardada = a->deAntes = true;
    } else {
      cerrar(*previo->db);
      guardadas.remove(clave);
    }
  }
  if (!a->db) abrir(d, *a);
  abiertos_.insert(d.codigo, a);
  return a.get();
}

namespace {
// The target read the statement and refused it (its data or its text): it
// answered, so its connection need not be asked whether it still does. The
// reason holds the provider's native number, or, once the transaction is
// rolled back, the error's own number.
bool respondio(const Falla& f) {
  using namespace ado::native;
  switch (f.nativo) {
    case kDuplicateKey: case kConstraintConflict: case kNullNotAllowed: case kStringTruncation:
    case kInvalidColumn: case kInvalidObject: case kSyntax: case kUnknownFunction: case kConversion:
    case kDateConversion: case kArithmeticOverflow: case kDivideByZero:
    case ado::hr::kIntegrity: case ado::hr::kNoTable: case ado::hr::kDataOverflow:
      return true;
    default: return false;
  }
}
}  // namespace

bool Corrida::caida(Abierto& a, const Destino& d, const Falla& f) {
  if (!a.deAntes || (respondio(f) && sigueAbierta(*a.db)) || responde(*a.db)) return false;
  cerrar(*a.db);
  estadoReplicacion().conexiones.remove(claveConexion(d));
  abrir(d, a);
  return true;
}

bool Corrida::aplicar(Abierto& a, const Destino& d, const Cambio& c, Falla& f, bool& sinConexion) {
  auto enviar = [&] {
    const bool ok = c.tipo == u'S' ? EnviaSentencias(*a.db, c.sentencias, f)
                                    : EnviaFilas(*a.db, a.enlace->columnas, origen_, d, c, f);
    if (!ok) a.enlace->columnas.olvidar();
    return ok;
  };
  sinConexion = false;
  bool ok = enviar();
  // A kept connection that the target dropped since its last call: opened
  // again, the change goes once more.
  if (!ok && caida(a, d, f)) {
    if (!a.ok) {
      sinConexion = true;
      return false;
    }
    f = Falla{};
    ok = enviar();
  }
  a.deAntes = false;
  return ok;
}

// The changes of a page in one transaction of the target: all of them or
// none, so they leave the outbox together. False, with nothing applied, when
// one of them did not go: each goes alone then, as far as the first refusal.
bool Corrida::aplicarJuntas(Abierto& a, const Destino& d, const QList<Entrada>& entradas) {
  Falla f;
  auto enviar = [&] {
    ado::Connection& cn = a.db->gCnn();
    bool ok = true;
    f = Falla{};
    try {
      ado::TransactionScope tx(cn);
      for (const Entrada& en : entradas) {
        ok = en.cambio.tipo == u'S' ? EnviaSentencias(*a.db, en.cambio.sentencias, f)
                                    : EnviaFilas(*a.db, a.enlace->columnas, origen_, d, en.cambio, f);
        if (!ok) break;
      }
      if (ok) tx.commit();
    } catch (const vb::VbError&) {
      // The target did not take them together; the reason shows when each goes alone.
      ok = false;
      f = Falla{};
    }
    if (!ok) a.enlace->columnas.olvidar();
    return ok;
  };
  bool ok = enviar();
  // A kept connection that the target dropped: opened again, they go once more.
  if (!ok && caida(a, d, f) && a.ok) ok = enviar();
  if (ok) a.deAntes = false;
  return ok;
}

bool Corrida::vaciarPendientes(const Destino& d, Abierto& a) {
  QList<Entrada> entradas = entradas_.value(d.codigo);
  DB_Dll& db = sesion().gDB();
  long ultimo = 0;
  vb::ErrorProtocol e(tratar);
  // Past the first page, a page at a time: a target that still refuses its
  // first change stops the walk there, however long its outbox is.
  auto leerPagina = [&] {
    entradas.clear();
    ado::Command cmd;
    cmd.setActiveConnection(db.gCnn());
    cmd.setCommandText(QStringLiteral("SELECT TOP %1 ID, TIPO, TABLA, OPERACION, CONDICION, SENTENCIA, ERROR "
                                      "FROM AUX_REPLICACION_PENDIENTE WHERE DESTINO = ? AND ID > ? ORDER BY ID")
                           .arg(kPagina));
    ado::Recordset rs = cmd.Execute(nullptr, QList<vb::Variant>{vb::Variant(d.codigo), vb::Variant(ultimo)});
    if (rs.State() == ado::adStateClosed) return;
    for (; !rs.Eof(); rs.MoveNext()) entradas << entradaDe<Entrada>(rs);
  };
  // Each change of the page alone, as far as the first one refused.
  auto unaAUna = [&] {
    for (qsizetype i = 0; i < entradas.size(); ++i) {
      const Entrada& en = entradas.at(i);
      Falla f;
      bool sinConexion = false;
      if (!aplicar(a, d, en.cambio, f, sinConexion)) {
        if (!sinConexion) rechazado(d, en, f);
        return false;
      }
      quitados_->agregar(en.id, d.codigo);
      if (i + 1 < entradas.size()) {
        // The next change goes only once this one is out of the outbox: one
        // left there would be sent again after it.
        ui::runOnUi([&] { quitados_->quitar(); });
        if (quitados_->falloEn(d.codigo)) return false;
      } else {
        // The last one known is taken out while the sending goes on.
        if (quitados_->pedir()) ui::postToUi([quitados = quitados_] { quitados->quitar(); });
      }
      ultimo = en.id;
    }
    return true;
  };
  for (;;) {
    if (entradas.isEmpty()) break;
    const bool paginaCompleta = entradas.size() >= kPagina;
    // Several changes go together, and leave the outbox in one statement,
    // unless one of them was refused before (trying them together would
    // only be undone again at every call).
    const bool juntas = entradas.size() > 1 && std::none_of(entradas.cbegin(), entradas.cend(),
                                                            [](const Entrada& en) { return en.rechazada; });
    if (juntas && aplicarJuntas(a, d, entradas)) {
      for (const Entrada& en : std::as_const(entradas)) quitados_->agregar(en.id, d.codigo);
      ultimo = entradas.constLast().id;
      // Taken out while the sending goes on (a full page waits below).
      if (!paginaCompleta && quitados_->pedir()) ui::postToUi([quitados = quitados_] { quitados->quitar(); });
    } else if (!a.ok || !unaAUna()) {
      return false;
    }
    // A page that was not full was the outbox's end: what is noted from now
    // on goes with the next call.
    if (!paginaCompleta) break;
    // What comes after the page waits for its last entry to be out.
    ui::runOnUi([&] {
      quitados_->quitar();
      if (!quitados_->falloEn(d.codigo)) e.run(leerPagina);
    });
    if (e.left() || quitados_->falloEn(d.codigo)) return false;
  }
  return true;
}

void Corrida::entregar(const Destino& d) {
  if (!entradas_.contains(d.codigo)) return;
  Abierto* a = conectar(d);
  if (a->ok && vaciarPendientes(d, *a)) return;
  quedanPendientes_ = true;
}

void Corrida::leerFilasDeOrigen() {
  for (const QList<Entrada>& lista : std::as_const(entradas_))
    for (const Entrada& en : lista) origen_.leerPara(en.cambio);
}

void Corrida::entregarTodo(const QString& aviso, const QString& detalle) {
  QList<Destino> puntos;
  if (lecturas_->puntos) {
    puntos = *lecturas_->puntos;
    QStringList destinos;
    for (const Destino& d : std::as_const(puntos)) destinos << d.codigo;
    destinos << kDestinoGrupo;
    leerPendientes(destinos);
  } else {
    // What waits is read first: when nothing does, which points of sale
    // there are does not matter.
    leerPendientesDeTodos();
    if (!entradas_.isEmpty()) {
      puntos = puntosDeVenta();
      QSet<QString> destinos{kDestinoGrupo};
      for (const Destino& d : std::as_const(puntos)) destinos.insert(d.codigo);
      // A withdrawn point of sale's outbox waits.
      entradas_.removeIf([&](decltype(entradas_)::iterator it) { return !destinos.contains(it.key()); });
    }
  }
  // Nothing waits for any target: no target is opened.
  if (entradas_.isEmpty()) {
    avisar();
    return;
  }
  // Another sending under way on this window: what waits goes with the next call.
  ui::BusyScope ocupado;
  if (!ocupado) return;
  const Destino grupo = entradas_.contains(kDestinoGrupo) ? this->grupo() : grupoReceptor();
  // The main database's rows go out as they stand now, read here on its own thread.
  leerFilasDeOrigen();
  // The notice names the point of sale being sent to, from the moment the
  // sending has lasted long enough to be seen: a quick one shows nothing (a
  // flash the user cannot read, its paint, and a wake of the window's thread
  // for every point of sale). The sending notes where it is; the window's
  // thread shows it once the delay has passed, and from then on each point
  // of sale is posted to it.
  struct Cartel {
    std::mutex mutex;
    QString servidor, base;
    // vencido: the delay passed before the first point of sale was reached.
    bool hay = false, mostrado = false, terminado = false, vencido = false;
  };
  const auto cartel = std::make_shared<Cartel>();
  auto mostrarCartel = [cartel, aviso, detalle](bool primero) {
    QString servidor, base;
    {
      std::lock_guard<std::mutex> l(cartel->mutex);
      servidor = cartel->servidor;
      base = cartel->base;
    }
    if (primero) common::CartelInicio(aviso, false);
    bool cancelado = false;
    common::CartelMostrar(cancelado, QStringLiteral("Servidor remoto:") + servidor, QStringLiteral("Base:") + base,
                          detalle);
  };
  if (!aviso.isEmpty() && QCoreApplication::instance())
    QTimer::singleShot(kDemoraCartel, QCoreApplication::instance(), [cartel, mostrarCartel] {
      {
        std::lock_guard<std::mutex> l(cartel->mutex);
        if (cartel->terminado) return;
        if (!cartel->hay) {
          // A sending that starts late (a busy machine) shows it when it starts.
          cartel->vencido = true;
          return;
        }
        cartel->mostrado = true;
      }
      mostrarCartel(true);
    });
  estadoReplicacion().trabajador.run([&] {
    // Whatever becomes of the sending, the connections of this call alone close here.
    struct Soltar {
      Corrida& c;
      ~Soltar() { c.soltarAbiertos(); }
    } soltar{*this};
    for (const Destino& d : puntos) {
      if (!entradas_.contains(d.codigo)) continue;
      if (!aviso.isEmpty()) {
        std::lock_guard<std::mutex> l(cartel->mutex);
        cartel->servidor = d.servidor;
        cartel->base = d.base;
        cartel->hay = true;
        if (cartel->mostrado) {
          ui::postToUi([mostrarCartel] { mostrarCartel(false); });
        } else if (cartel->vencido) {
          cartel->mostrado = true;
          ui::postToUi([mostrarCartel] { mostrarCartel(true); });
        }
      }
      entregar(d);
    }
    {
      std::lock_guard<std::mutex> l(cartel->mutex);
      cartel->terminado = true;
      // Shown: it closes after the last point of sale it was told.
      if (cartel->mostrado) ui::postToUi([] { common::CartelCerrar(); });
    }
    entregar(grupo);
  });
  quitados_->quitar();
  if (quitados_->alguno()) quedanPendientes_ = true;
  avisar();
}

void Corrida::rechazado(const Destino& d, const Entrada& en, const Falla& f) {
  const Cambio& c = en.cambio;
  const QString sql = f.sentencia.isEmpty() ? c.sentencias.join(kCRLF) : f.sentencia;
  const bool filas = c.tipo == u'F';
  QString proceso = vb::App::EXEName();
  if (filas) proceso += u'/' + d.servidor;
  ui::runOnUi([&] { common::GrabaAuxErr(sql, proceso, std::int32_t(f.nativo), f.descripcion); });
  if (f.alInsertar) {
    rechazos_ << QStringLiteral("Error en base de datos ") + f.descripcion;
  } else {
    QString linea = f.descripcion + kCRLF + QStringLiteral("No se pudo actualizar la base de datos ") + d.base;
    if (filas) linea += QStringLiteral(" Server: ") + d.servidor;
    rechazos_ << linea;
  }
  // The entry keeps why it waits (already there when the target refused it
  // before for the same reason).
  const QString motivo = f.descripcion.left(250);
  if (en.rechazada && motivo == en.error) return;
  vb::ErrorProtocol e(tratar);
  ui::runOnUi([&] { e.run([&] {
    ado::Command cmd;
    cmd.setActiveConnection(sesion().gDB().gCnn());
    // Kept prepared: a target that goes on refusing may give a new reason at any call.
    cmd.setPrepared(true);
    cmd.setCommandText(QStringLiteral("UPDATE AUX_REPLICACION_PENDIENTE SET ERROR = ? WHERE ID = ?"));
    cmd.Execute(nullptr, QList<vb::Variant>{vb::Variant(motivo), vb::Variant(en.id)},
                ado::adExecuteNoRecords);
  }); });
}

namespace {
thread_local std::uint64_t pedidos = 0;
}  // namespace

std::uint64_t Corrida::pedidosDeAnotar() { return pedidos; }

bool Corrida::pedidoFueraDeLaVentana() {
  if (!trabajo::Unidad::EnCurso() || EnElHiloDeLaVentana()) return false;
  ++pedidos;
  return true;
}

bool Corrida::anotar(const QList<Nota>& notas) {
  ++pedidos;
  if (notas.isEmpty()) return true;
  ado::Connection& cn = conexionDeNotas();
  vb::ErrorProtocol e(tratar);
  bool ok = false;
  e.run([&] {
    // Some engines bind no more than 999 values to one statement.
    constexpr qsizetype kPorSentencia = 100;
    const vb::Variant nulo = vb::Variant::Null();
    const vb::Variant ahora(vb::Now());
    for (qsizetype desde = 0; desde < notas.size(); desde += kPorSentencia) {
      const qsizetype n = std::min(kPorSentencia, notas.size() - desde);
      ado::Command cmd;
      cmd.setActiveConnection(cn);
      // Kept prepared: its shape is the same from call to call.
      cmd.setPrepared(true);
      cmd.setCommandText(QStringLiteral("INSERT INTO AUX_REPLICACION_PENDIENTE (DESTINO, TIPO, TABLA, OPERACION, "
                                        "CONDICION, SENTENCIA, FECHA, ERROR) VALUES ") +
                         QStringList(n, QStringLiteral("(?, ?, ?, ?, ?, ?, ?, ?)")).join(QStringLiteral(", ")));
      QList<vb::Variant> valores;
      for (qsizetype i = desde; i < desde + n; ++i) {
        const Cambio& c = notas.at(i).cambio;
        valores << vb::Variant(notas.at(i).destino) << vb::Variant(QString(c.tipo)) << vb::Variant(c.tabla)
                << vb::Variant(c.operacion) << (c.condicion.isEmpty() ? nulo : vb::Variant(c.condicion))
                << (c.sentencias.isEmpty() ? nulo : vb::Variant(c.sentencias.join(kCRLF))) << ahora << nulo;
      }
      cmd.Execute(nullptr, valores, ado::adExecuteNoRecords);
    }
    ok = true;
  });
  return ok;
}

void Corrida::avisar() {
  if (rechazos_.isEmpty() && sinConexion_.isEmpty()) return;
  common::CartelCerrar();
  QStringList lineas = rechazos_ + sinConexion_;
  if (quedanPendientes_)
    lineas << QStringLiteral("Los cambios quedan pendientes y se enviarán cuando la base de datos responda.");
  if (!rechazos_.isEmpty())
    ui::MsgBox(lineas.join(kCRLF), ui::vbCritical, QStringLiteral("Atención"));
  else
    ui::MsgBox(lineas.join(kCRLF), ui::vbInformation, QStringLiteral("Aviso al operador"));
  rechazos_.clear();
  sinConexion_.clear();
}

}  // namespace replicacion
