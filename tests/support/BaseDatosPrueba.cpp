#include "support/BaseDatosPrueba.h"

#include "data/DB_Dll.h"
#include "data/Sesion.h"
#include "tools/kt-initdb/DatabaseTarget.h"
#include "tools/kt-initdb/InitDb.h"

#include "platform/ado/AdoConstants.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/ado/StatementLog.h"
#include "platform/interaction/MsgBox.h"
#include "platform/vb/Variant.h"
#include "platform/vb/VbError.h"
#include "platform/ktci/KtciCollation.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <cstdio>
#include <sodium.h>
#include <sqlite3.h>
#include <utility>

namespace ktprueba {

namespace {

using Contenido = OpcionesBase::Contenido;

QString hostPg() {
  const QString host = itemPg(QStringLiteral("host"));
  return host.isEmpty() ? QStringLiteral("127.0.0.1") : host;
}

initdb::DatabaseTarget destinoPg(const QString& base) {
  return initdb::DatabaseTarget::parse(servidorPg() + u'/' + base, itemPg(QStringLiteral("user")),
                                       itemPg(QStringLiteral("password")));
}

// The PostgreSQL databases this process made; they go when the tests end.
QSet<QString>& basesPg() {
  static QSet<QString> bases;
  return bases;
}

class LimpiezaPg : public ::testing::Environment {
 public:
  void TearDown() override {
    QString error;
    for (const QString& base : std::as_const(basesPg())) destinoPg(base).drop(&error);
  }
};
[[maybe_unused]] ::testing::Environment* const kLimpieza = ::testing::AddGlobalTestEnvironment(new LimpiezaPg);

bool sqlSqlite(const QString& archivo, const QString& sql, QString* error) {
  try {
    ado::Connection cn;
    cn.Open(QStringLiteral("PROVIDER=Microsoft.Jet.OLEDB.4.0;Data Source =%1;").arg(archivo));
    cn.Execute(sql);
    cn.Close();
    return true;
  } catch (const vb::VbError& e) {
    if (error) *error = e.Description;
    return false;
  }
}

// The demo users' passwords hashed again at the hash's lowest cost. A check
// reads the cost from the stored hash, so a test that logs in goes through
// the same check, without spending most of its time (and of a loaded
// machine's) hashing at the cost the program uses; that cost is tested where
// the hashing lives.
bool clavesBaratas(const QString& destino, QString* error) {
  if (sodium_init() < 0) {
    if (error) *error = QStringLiteral("no se pudo iniciar libsodium");
    return false;
  }
  for (const char* usuario : {"ADMIN", "CAJERO"}) {
    const QByteArray clave = QByteArray(usuario).toLower();
    char hash[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(hash, clave.constData(), static_cast<unsigned long long>(clave.size()),
                          crypto_pwhash_OPSLIMIT_MIN, crypto_pwhash_MEMLIMIT_MIN) != 0) {
      if (error) *error = QStringLiteral("no se pudo calcular la clave de prueba");
      return false;
    }
    const QString sql = QStringLiteral("UPDATE TA_USUARIOS SET PASSWORD = '%1' WHERE NOMBRE = '%2'")
                            .arg(QLatin1String(hash), QLatin1String(usuario));
    const bool ok = destino.startsWith(QLatin1String("pg:")) ? sqlPg(destino.section(u'/', -1), sql, error)
                                                               : sqlSqlite(destino, sql, error);
    if (!ok) return false;
  }
  return true;
}

bool construir(const QString& destino, Contenido contenido, QString* error) {
  initdb::InitDbOptions o;
  o.target = destino;
  o.demo = contenido == Contenido::Demo || contenido == Contenido::DemoSuper;
  o.super = contenido == Contenido::DemoSuper;
  o.force = true;
  o.user = itemPg(QStringLiteral("user"));
  o.password = itemPg(QStringLiteral("password"));
  initdb::InitDbReport informe;
  return initdb::InitDb::run(o, &informe, error) && (!o.demo || clavesBaratas(destino, error));
}

// Every test runs as a process of its own, and building the schema (with the
// demo's password hashes) was most of a test's time: the databases a test
// starts from are built once per test program and kept beside it, named by
// the program file's identity, so a rebuilt program never reads an older one.
QString clavePrograma(Contenido contenido) {
  static const QString clave = [] {
    const QFileInfo programa(QCoreApplication::applicationFilePath());
    QCryptographicHash h(QCryptographicHash::Sha1);
    h.addData(programa.absoluteFilePath().toUtf8());
    h.addData(QByteArray::number(programa.size()));
    h.addData(QByteArray::number(programa.lastModified().toMSecsSinceEpoch()));
    return QString::fromLatin1(h.result().toHex().left(16));
  }();
  return QStringLiteral("%1_%2").arg(static_cast<int>(contenido)).arg(clave);
}

// A SQLite template: built under a name of this process's own, then renamed
// into place in one step, so a test that copies it never sees half a file.
QString plantillaSqlite(Contenido contenido, QString* error) {
  static QHash<int, QString> plantillas;
  const int clave = static_cast<int>(contenido);
  if (!plantillas.contains(clave)) {
    const QDir carpeta(QCoreApplication::applicationDirPath() + QStringLiteral("/plantillas-prueba"));
    if (!carpeta.mkpath(QStringLiteral("."))) {
      if (error) *error = QStringLiteral("no se pudo crear ") + carpeta.path();
      return {};
    }
    const QString archivo = carpeta.filePath(clavePrograma(contenido) + QStringLiteral(".db"));
    if (!QFileInfo::exists(archivo)) {
      const QString propio =
          carpeta.filePath(clavePrograma(contenido) + QStringLiteral(".%1.db").arg(QCoreApplication::applicationPid()));
      QFile::remove(propio);
      if (!construir(propio, contenido, error)) return {};
      // Another test may have put the same template in place meanwhile; rename
      // replaces it with an equal one, and a reader keeps the file it opened.
      if (std::rename(QFile::encodeName(propio).constData(), QFile::encodeName(archivo).constData()) != 0) {
        if (error) *error = QStringLiteral("no se pudo dejar la plantilla en ") + archivo;
        QFile::remove(propio);
        return {};
      }
    }
    plantillas.insert(clave, archivo);
  }
  return plantillas.value(clave);
}

QString comillasPg(const QString& nombre) { return u'"' + nombre + u'"'; }

// A PostgreSQL template database, made the same way: built under a name of
// this process's own and renamed into place.
bool plantillaPg(Contenido contenido, QString* nombre, QString* error) {
  *nombre = QStringLiteral("kt_plantilla_") + clavePrograma(contenido);
  const QString propio = *nombre + QStringLiteral("_%1").arg(QCoreApplication::applicationPid());
  sqlPg(QStringLiteral("postgres"), QStringLiteral("DROP DATABASE IF EXISTS ") + comillasPg(propio));
  if (!construir(servidorPg() + u'/' + propio, contenido, error)) return false;
  if (!sqlPg(QStringLiteral("postgres"),
             QStringLiteral("ALTER DATABASE %1 RENAME TO %2").arg(comillasPg(propio), comillasPg(*nombre)))) {
    // Another test put it in place first.
    sqlPg(QStringLiteral("postgres"), QStringLiteral("DROP DATABASE IF EXISTS ") + comillasPg(propio));
  }
  return true;
}

bool crearPg(const QString& base, Contenido contenido, QString* error) {
  if (contenido == Contenido::Vacia) return destinoPg(base).createEmpty(true, error);
  // Copying the files beats logging the copy on a server without fsync (the
  // tests' own); servers before 15 know only the plain form.
  const auto copiar = [&base](const QString& plantilla) {
    const QString sql = QStringLiteral("CREATE DATABASE %1 TEMPLATE %2").arg(comillasPg(base), comillasPg(plantilla));
    return sqlPg(QStringLiteral("postgres"), sql + QStringLiteral(" STRATEGY = FILE_COPY")) ||
           sqlPg(QStringLiteral("postgres"), sql);
  };
  QString plantilla = QStringLiteral("kt_plantilla_") + clavePrograma(contenido);
  sqlPg(QStringLiteral("postgres"), QStringLiteral("DROP DATABASE IF EXISTS ") + comillasPg(base));
  if (copiar(plantilla)) return true;
  if (!plantillaPg(contenido, &plantilla, error)) return false;
  if (copiar(plantilla)) return true;
  // The template is busy or gone: build this database directly.
  return construir(servidorPg() + u'/' + base, contenido, error);
}

// Runs `sql` on the connection, opened first when it is not.
bool ejecutarEn(QSqlDatabase& base, const QString& sql, QString* error) {
  if (!base.isOpen() && !base.open()) {
    if (error) *error = base.lastError().text();
    return false;
  }
  QSqlQuery q(base);
  const bool ok = q.exec(sql);
  if (!ok && error) *error = q.lastError().text();
  return ok;
}

const QString kConexionDirecta = QStringLiteral("ktprueba-directo");

}  // namespace

std::string nombreMotor(const ::testing::TestParamInfo<Motor>& info) {
  return info.param == Motor::Sqlite ? "Sqlite" : "Postgres";
}

QString itemPg(const QString& clave) {
  for (const QString& item : qEnvironmentVariable("KT_TEST_PG").split(u' ', Qt::SkipEmptyParts)) {
    const qsizetype igual = item.indexOf(u'=');
    if (igual > 0 && item.left(igual).trimmed().toLower() == clave) return item.mid(igual + 1).trimmed();
  }
  return {};
}

QString servidorPg() {
  const QString puerto = itemPg(QStringLiteral("port"));
  return QStringLiteral("pg:") + hostPg() + (puerto.isEmpty() ? QString() : u':' + puerto);
}

QString nombreBasePg(const QString& prefijo) {
  return prefijo + QStringLiteral("_%1").arg(QCoreApplication::applicationPid());
}

static QSqlDatabase conexionPg(const QString& nombre, const QString& base) {
  const QString puerto = itemPg(QStringLiteral("port"));
  QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), nombre);
  db.setHostName(hostPg());
  db.setPort(puerto.isEmpty() ? 5432 : puerto.toInt());
  db.setUserName(itemPg(QStringLiteral("user")));
  db.setPassword(itemPg(QStringLiteral("password")));
  db.setDatabaseName(base);
  db.setConnectOptions(QStringLiteral("options='-c client_min_messages=warning'"));
  return db;
}

bool sqlPg(const QString& base, const QString& sql, QString* error) {
  // The server's own database (databases made, copied, dropped, opened and
  // closed to connections) keeps one connection for the process: opening one
  // took most of a replication test's preparation on a loaded machine. A
  // link found broken is opened again once.
  if (base == QLatin1String("postgres")) {
    const QString nombre = QStringLiteral("ktprueba-servidor");
    QSqlDatabase db = QSqlDatabase::contains(nombre) ? QSqlDatabase::database(nombre, false) : conexionPg(nombre, base);
    if (ejecutarEn(db, sql, error)) return true;
    if (db.isOpen() && QSqlQuery(db).exec(QStringLiteral("SELECT 1"))) return false;
    db.close();
    return ejecutarEn(db, sql, error);
  }
  bool ok = false;
  {
    QSqlDatabase db = conexionPg(kConexionDirecta, base);
    ok = ejecutarEn(db, sql, error);
  }
  QSqlDatabase::removeDatabase(kConexionDirecta);
  return ok;
}

bool basePgExtra(const QString& base, QString* error) {
  if (basesPg().contains(base)) return true;
  if (!crearPg(base, Contenido::Esquema, error)) return false;
  basesPg().insert(base);
  return true;
}

BaseDatosPrueba::BaseDatosPrueba(OpcionesBase opciones) : opciones_(std::move(opciones)) {}

void BaseDatosPrueba::prepararBase() {
  QString error;
  if (esPg()) {
    if (qEnvironmentVariableIsEmpty("KT_TEST_PG"))
      GTEST_SKIP() << "KT_TEST_PG no indica un servidor PostgreSQL: casos de PostgreSQL omitidos";
    base_ = nombreBasePg(opciones_.prefijoPg);
    if (!basesPg().contains(base_)) {
      ASSERT_TRUE(crearPg(base_, opciones_.contenido, &error))
          << "no se pudo crear la base PostgreSQL: " << error.toStdString();
      basesPg().insert(base_);
    }
    // The program logs in with the database's own name; here the server's user stands in.
    qputenv("KT_DB_USER", itemPg(QStringLiteral("user")).toUtf8());
    if (!itemPg(QStringLiteral("password")).isEmpty())
      qputenv("KT_DB_PASSWORD", itemPg(QStringLiteral("password")).toUtf8());
    servidor_ = servidorPg();
  } else {
    base_ = opciones_.nombre;
    servidor_ = QStringLiteral("sqlite:") + qEnvironmentVariable("ZKR_HOME");
    if (opciones_.contenido == Contenido::Vacia) {
      // A database without tables, made as kt-initdb makes one: the program
      // itself refuses a file that is not a database yet.
      {
        QFile archivo(archivoSqlite());
        ASSERT_TRUE(archivo.open(QIODevice::WriteOnly));
      }
      ado::Connection cn;
      cn.Open(QStringLiteral("PROVIDER=Microsoft.Jet.OLEDB.4.0;Data Source =%1;").arg(archivoSqlite()));
      cn.Close();
    } else {
      const QString plantilla = plantillaSqlite(opciones_.contenido, &error);
      ASSERT_FALSE(plantilla.isEmpty()) << error.toStdString();
      ASSERT_TRUE(QFile::copy(plantilla, archivoSqlite()));
    }
  }
}

void BaseDatosPrueba::SetUp() {
  prepararBase();
  if (IsSkipped() || HasFatalFailure()) return;
  antesDeAbrir();
  if (HasFatalFailure()) return;
  if (opciones_.abrirGDB) {
    conectar(db());
    if (HasFatalFailure()) return;
  }
  if (esPg())
    for (const QString& tabla : std::as_const(opciones_.vaciarEnPg)) ejecutar(QStringLiteral("DELETE FROM ") + tabla);
  despuesDeAbrir();
  if (HasFatalFailure()) return;
  if (opciones_.registro) {
    ado::StatementLog::enable();
    ado::StatementLog::clear();
  }
  ui::Script::clear();
}

void BaseDatosPrueba::TearDown() {
  devolverVistas();
  qunsetenv("KT_DB_USER");
  qunsetenv("KT_DB_PASSWORD");
  if (opciones_.registro) ado::StatementLog::disable();
}

ado::Connection& BaseDatosPrueba::conexion() { return db().gCnn(); }

QString BaseDatosPrueba::archivoSqlite() const {
  return QDir(qEnvironmentVariable("ZKR_HOME")).filePath(opciones_.nombre + QStringLiteral(".db"));
}

DB_Dll& BaseDatosPrueba::db() { return sesion().gDB(); }

void BaseDatosPrueba::conectar(DB_Dll& d) {
  d.gServidor = servidor_;
  d.gDBName = d.gUsuario = d.gUserPassWord = base_;
  d.OpenServerADODB(false, 3, QString(), false, false);
  ASSERT_TRUE(d.gOpenFlag) << "no se pudo abrir la base de prueba";
}

bool BaseDatosPrueba::quitarVista(const QString& vista) {
  if (esPg()) {
    if (!directo(QStringLiteral("ALTER VIEW ") + vista + QStringLiteral(" RENAME TO ") + vista +
                 QStringLiteral("_fuera")))
      return false;
    vistasFuera_.append({vista, QString()});
    return true;
  }
  const QString definicion = valor(
      QStringLiteral("SELECT sql FROM sqlite_master WHERE type = 'view' AND lower(name) = lower('%1')").arg(vista));
  if (definicion.isEmpty() || definicion == QLatin1String("NULL") ||
      !directo(QStringLiteral("DROP VIEW ") + vista))
    return false;
  vistasFuera_.append({vista, definicion});
  return true;
}

void BaseDatosPrueba::devolverVistas() {
  for (const auto& [vista, definicion] : std::as_const(vistasFuera_)) {
    QString error;
    const bool ok = esPg() ? directo(QStringLiteral("ALTER VIEW ") + vista + QStringLiteral("_fuera RENAME TO ") + vista,
                                     &error)
                           : directo(definicion, &error);
    EXPECT_TRUE(ok) << vista.toStdString() << ": " << error.toStdString();
  }
  vistasFuera_.clear();
}

bool BaseDatosPrueba::directo(const QString& sql, QString* error) {
  if (esPg()) return sqlPg(base_, sql, error);
  bool ok = false;
  {
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), kConexionDirecta);
    db.setDatabaseName(archivoSqlite());
    // The schema's collation, so that statements that read it back (a rename) parse.
    ok = db.open() &&
         sqlite3_create_collation(*static_cast<sqlite3* const*>(db.driver()->handle().constData()), "KTCI", SQLITE_UTF8,
                                  nullptr, ktci::collationCallback) == SQLITE_OK &&
         ejecutarEn(db, sql, error);
  }
  QSqlDatabase::removeDatabase(kConexionDirecta);
  return ok;
}

void BaseDatosPrueba::ejecutar(const QString& tsql) {
  try {
    conexion().Execute(tsql);
  } catch (const vb::VbError& e) {
    FAIL() << tsql.toStdString() << ": " << e.Description.toStdString();
  }
}

QStringList BaseDatosPrueba::columna(const QString& sql) {
  QStringList salida;
  try {
    ado::Recordset rs = conexion().Execute(sql);
    if (rs.State() == ado::adStateClosed) return salida;
    for (; !rs.Eof(); rs.MoveNext()) {
      const vb::Variant v = rs(0).Value();
      salida << (v.isNull() ? QStringLiteral("NULL") : v.toString());
    }
  } catch (const vb::VbError& e) {
    ADD_FAILURE() << sql.toStdString() << ": " << e.Description.toStdString();
  }
  return salida;
}

QString BaseDatosPrueba::valor(const QString& sql) {
  ado::Recordset rs = conexion().Execute(sql);
  if (rs.State() == ado::adStateClosed || rs.Eof()) return {};
  const vb::Variant v = rs(0).Value();
  return v.isNull() ? QStringLiteral("NULL") : v.toString();
}

long BaseDatosPrueba::contar(const QString& tabla) {
  return valor(QStringLiteral("SELECT COUNT(*) FROM ") + tabla).toLong();
}

QStringList BaseDatosPrueba::sentencias() {
  const QStringList textos = ado::StatementLog::texts();
  ado::StatementLog::clear();
  return textos;
}

}  // namespace ktprueba
