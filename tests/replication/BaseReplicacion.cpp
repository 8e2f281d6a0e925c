#include "BaseReplicacion.h"

#include "data/DB_Dll.h"

#include "platform/ado/AdoConstants.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/vb/Variant.h"
#include "platform/vb/VbError.h"

#include <QDir>
#include <QFile>
#include <QTcpSocket>

namespace basereplicacion {

namespace {

const QStringList kDestinos = {QStringLiteral("tpv1"), QStringLiteral("tpv2"), QStringLiteral("tpv3"),
                               QStringLiteral("grupo")};
const QStringList kTablasReplicadas = {QStringLiteral("V_MA_ARTICULOS"), QStringLiteral("V_TARIFARIO"),
                                       QStringLiteral("V_TARIFARIOCAB"), QStringLiteral("TA_CONFIGURACION")};

QString archivoDestino(const QString& n) {
  return QDir(qEnvironmentVariable("ZKR_HOME")).filePath(n + QStringLiteral(".db"));
}

QString literal(const QString& s) { return u'\'' + QString(s).replace(u'\'', QLatin1String("''")) + u'\''; }

}  // namespace

PruebaReplicacion::PruebaReplicacion()
    : BaseDatosPrueba({.prefijoPg = QStringLiteral("kt_repl"),
                       .nombre = QStringLiteral("principal"),
                       .contenido = ktprueba::OpcionesBase::Contenido::Esquema,
                       .vaciarEnPg = kTablasReplicadas + QStringList{QStringLiteral("V_TA_TPV"),
                                                                    QStringLiteral("AUX_ERR"),
                                                                    QStringLiteral("AUX_REPLICACION_PENDIENTE")}}) {}

PruebaReplicacion::~PruebaReplicacion() = default;

QString PruebaReplicacion::nombreDestino(const QString& n) const {
  return esPg() ? ktprueba::nombreBasePg(QStringLiteral("kt_repl_") + n) : n;
}

void PruebaReplicacion::antesDeAbrir() {
  qputenv("TEMP", qgetenv("ZKR_HOME"));
  for (const QString& n : kDestinos) {
    if (!esPg()) {
      ASSERT_TRUE(QFile::copy(archivoSqlite(), archivoDestino(n)));
      continue;
    }
    const QString base = nombreDestino(n);
    QString error;
    ASSERT_TRUE(ktprueba::basePgExtra(base, &error)) << error.toStdString();
    ASSERT_TRUE(ktprueba::sqlPg(QStringLiteral("postgres"),
                                QStringLiteral("ALTER DATABASE ") + base + QStringLiteral(" ALLOW_CONNECTIONS true"),
                                &error))
        << error.toStdString();
    // One connection for all of them: opening one costs more than the deletes.
    QStringList vaciar;
    for (const QString& t : kTablasReplicadas) vaciar << QStringLiteral("DELETE FROM ") + t;
    ASSERT_TRUE(ktprueba::sqlPg(base, vaciar.join(QStringLiteral("; ")), &error)) << error.toStdString();
  }
}

void PruebaReplicacion::despuesDeAbrir() {}

void PruebaReplicacion::TearDown() {
  cerrarDestinos();
  BaseDatosPrueba::TearDown();
}

void PruebaReplicacion::registrar(const QString& codigo, const QString& n, const QString& extra) {
  ejecutar(QStringLiteral("INSERT INTO V_TA_TPV (CODIGO, SERVER, DBNAME, USUARIO, PASSWORD, DESCRIPCION, INTERNET, "
                          "BAJA, CONECTADO) VALUES (") +
           literal(codigo) + u',' + literal(servidor()) + u',' + literal(nombreDestino(n)) +
           QStringLiteral(", '', '', ") + literal(QStringLiteral("Sucursal ") + n) + QStringLiteral(", 0, 0, NULL)"));
  if (!extra.isEmpty())
    ejecutar(QStringLiteral("UPDATE V_TA_TPV SET ") + extra + QStringLiteral(" WHERE CODIGO = ") + literal(codigo));
}

void PruebaReplicacion::configurarGrupo(const QString& n, const QString& tablas, const QString& tipos) {
  const QList<std::pair<QString, QString>> ajustes = {
      {QStringLiteral("GRP_Deshabilitado"), QStringLiteral("0")}, {QStringLiteral("GRP_Server"), servidor()},
      {QStringLiteral("GRP_Base"), nombreDestino(n)},           {QStringLiteral("GRP_User"), QString()},
      {QStringLiteral("GRP_Tipos"), tipos}};
  for (const auto& [clave, valor] : ajustes)
    ejecutar(QStringLiteral("INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, VALOR) VALUES ('DATOS', ") + literal(clave) +
             u',' + literal(valor) + u')');
  ejecutar(QStringLiteral("INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, VALOR, VALORAUX) VALUES ('DATOS', "
                          "'GRP_Tablas', '', ") +
           literal(tablas) + u')');
}

DB_Dll& PruebaReplicacion::destino(const QString& n) {
  auto& d = abiertos_[n];
  if (!d || !d->gOpenFlag) {
    d = std::make_unique<DB_Dll>();
    d->gServidor = servidor();
    d->gDBName = d->gUsuario = d->gUserPassWord = nombreDestino(n);
    d->OpenServerADODB(false, 3, QString(), false, false);
  }
  return *d;
}

void PruebaReplicacion::cerrarDestinos() {
  for (auto& [n, d] : abiertos_) {
    if (!d || !d->gOpenFlag) continue;
    try {
      d->gCnn().Close();
    } catch (const vb::VbError&) {
      // already gone
    }
    d->gOpenFlag = false;
  }
  abiertos_.clear();
}

ado::Connection& PruebaReplicacion::conexion() { return enDestino_ ? *enDestino_ : BaseDatosPrueba::conexion(); }

void PruebaReplicacion::ejecutarEn(const QString& n, const QString& tsql) {
  DB_Dll& d = destino(n);
  ASSERT_TRUE(d.gOpenFlag) << "sin conexión con " << n.toStdString();
  enDestino_ = &d.gCnn();
  ejecutar(tsql);
  enDestino_ = nullptr;
}

QStringList PruebaReplicacion::columnaEn(const QString& n, const QString& sql) {
  DB_Dll& d = destino(n);
  if (!d.gOpenFlag) {
    ADD_FAILURE() << "sin conexión con " << n.toStdString();
    return {};
  }
  enDestino_ = &d.gCnn();
  const QStringList salida = columna(sql);
  enDestino_ = nullptr;
  return salida;
}

QString PruebaReplicacion::valorEn(const QString& n, const QString& sql) { return columnaEn(n, sql).value(0); }

void PruebaReplicacion::detener(const QString& n) {
  cerrarDestinos();
  if (!esPg()) {
    ASSERT_TRUE(QFile::rename(archivoDestino(n), archivoDestino(n) + QStringLiteral(".parado")));
    return;
  }
  const QString base = nombreDestino(n);
  QString error;
  ASSERT_TRUE(ktprueba::sqlPg(QStringLiteral("postgres"),
                              QStringLiteral("ALTER DATABASE ") + base + QStringLiteral(" ALLOW_CONNECTIONS false"),
                              &error))
      << error.toStdString();
  ASSERT_TRUE(ktprueba::sqlPg(QStringLiteral("postgres"),
                              QStringLiteral("SELECT pg_terminate_backend(pid) FROM pg_stat_activity WHERE datname = '") +
                                  base + u'\'',
                              &error))
      << error.toStdString();
  if (!puertoCerrado_) {
    puertoCerrado_ = std::make_unique<QTcpSocket>();
    ASSERT_TRUE(puertoCerrado_->bind(QHostAddress::LocalHost, 0));
  }
  ejecutar(QStringLiteral("UPDATE V_TA_TPV SET SERVER = ") +
           literal(QStringLiteral("pg:127.0.0.1:%1").arg(puertoCerrado_->localPort())) +
           QStringLiteral(" WHERE DBNAME = ") + literal(base));
}

void PruebaReplicacion::reanudar(const QString& n) {
  if (!esPg()) {
    ASSERT_TRUE(QFile::rename(archivoDestino(n) + QStringLiteral(".parado"), archivoDestino(n)));
    return;
  }
  ejecutar(QStringLiteral("UPDATE V_TA_TPV SET SERVER = ") + literal(servidor()) + QStringLiteral(" WHERE DBNAME = ") +
           literal(nombreDestino(n)));
  QString error;
  ASSERT_TRUE(ktprueba::sqlPg(QStringLiteral("postgres"),
                              QStringLiteral("ALTER DATABASE ") + nombreDestino(n) +
                                  QStringLiteral(" ALLOW_CONNECTIONS true"),
                              &error))
      << error.toStdString();
}

}  // namespace basereplicacion
