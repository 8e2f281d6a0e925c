#include "BaseComun.h"

#include "data/DB_Dll.h"
#include "data/Sesion.h"

#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/ado/StatementLog.h"
#include "platform/ui/MsgBox.h"
#include "platform/vb/Variant.h"
#include "platform/vb/VbError.h"
#include "tools/kt-initdb/DatabaseTarget.h"
#include "tools/kt-initdb/InitDb.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>

namespace basecomun {

namespace {

// Emptied before every test on PostgreSQL, where the database is shared by
// the whole process.
const char* const kTablasDePrueba[] = {"AUX_ERR", "V_MV_CPTEACCIONES", "V_TARIFARIO", "V_TARIFARIOCAB"};

QString itemPg(const QString& clave) {
  for (const QString& item : qEnvironmentVariable("KT_TEST_PG").split(u' ', Qt::SkipEmptyParts)) {
    const qsizetype igual = item.indexOf(u'=');
    if (igual > 0 && item.left(igual).trimmed() == clave) return item.mid(igual + 1).trimmed();
  }
  return {};
}

QString nombreBasePg() { return QStringLiteral("kt_common_%1").arg(QCoreApplication::applicationPid()); }

QString destinoPg() {
  const QString puerto = itemPg(QStringLiteral("port"));
  return QStringLiteral("pg:") + itemPg(QStringLiteral("host")) + (puerto.isEmpty() ? QString() : u':' + puerto) +
         u'/' + nombreBasePg();
}

bool construir(const QString& destino, QString* error) {
  initdb::InitDbOptions o;
  o.target = destino;
  o.force = true;
  o.user = itemPg(QStringLiteral("user"));
  o.password = itemPg(QStringLiteral("password"));
  initdb::InitDbReport informe;
  return initdb::InitDb::run(o, &informe, error);
}

// The SQLite schema is built once and copied for every test.
QString plantillaSqlite(QString* error) {
  static QTemporaryDir carpeta;
  static QString archivo;
  if (archivo.isEmpty()) {
    const QString destino = carpeta.filePath(QStringLiteral("plantilla.db"));
    if (!construir(destino, error)) return {};
    archivo = destino;
  }
  return archivo;
}

bool& basePgCreada() {
  static bool creada = false;
  return creada;
}

class LimpiezaPg : public ::testing::Environment {
 public:
  void TearDown() override {
    if (!basePgCreada()) return;
    QString error;
    initdb::DatabaseTarget::parse(destinoPg(), itemPg(QStringLiteral("user")), itemPg(QStringLiteral("password")))
        .drop(&error);
  }
};
[[maybe_unused]] ::testing::Environment* const kLimpieza = ::testing::AddGlobalTestEnvironment(new LimpiezaPg);

}  // namespace

std::string nombreMotor(const ::testing::TestParamInfo<Motor>& info) {
  return info.param == Motor::Sqlite ? "Sqlite" : "Postgres";
}

DB_Dll& PruebaBase::db() { return sesion().gDB(); }

void PruebaBase::SetUp() {
  reiniciarSesion();
  ui::Script::enable();
  // The error log of the common dialog goes to the temporary folder: this test's own.
  qputenv("TEMP", qgetenv("ZKR_HOME"));
  DB_Dll& d = db();
  QString error;
  if (esPg()) {
    if (qEnvironmentVariableIsEmpty("KT_TEST_PG"))
      GTEST_SKIP() << "KT_TEST_PG no indica un servidor PostgreSQL: casos de PostgreSQL omitidos";
    if (!basePgCreada()) {
      ASSERT_TRUE(construir(destinoPg(), &error)) << error.toStdString();
      basePgCreada() = true;
    }
    // The program logs in with the database's own name; here the server's user stands in.
    qputenv("KT_DB_USER", itemPg(QStringLiteral("user")).toUtf8());
    if (!itemPg(QStringLiteral("password")).isEmpty())
      qputenv("KT_DB_PASSWORD", itemPg(QStringLiteral("password")).toUtf8());
    const QString puerto = itemPg(QStringLiteral("port"));
    d.gServidor =
        QStringLiteral("pg:") + itemPg(QStringLiteral("host")) + (puerto.isEmpty() ? QString() : u':' + puerto);
    d.gDBName = nombreBasePg();
  } else {
    const QString plantilla = plantillaSqlite(&error);
    ASSERT_FALSE(plantilla.isEmpty()) << error.toStdString();
    const QString carpeta = qEnvironmentVariable("ZKR_HOME");
    ASSERT_TRUE(QFile::copy(plantilla, QDir(carpeta).filePath(QStringLiteral("prueba.db"))));
    d.gServidor = QStringLiteral("sqlite:") + carpeta;
    d.gDBName = QStringLiteral("prueba");
  }
  d.gUsuario = d.gUserPassWord = d.gDBName;
  d.OpenServerADODB(false, 3, QString(), false, false);
  ASSERT_TRUE(d.gOpenFlag) << "no se pudo abrir la base de prueba";
  if (esPg())
    for (const char* tabla : kTablasDePrueba) ejecutar(QStringLiteral("DELETE FROM ") + QLatin1String(tabla));
  ado::StatementLog::enable();
  ado::StatementLog::clear();
  ui::Script::clear();
}

void PruebaBase::TearDown() {
  reiniciarSesion();
  qunsetenv("KT_DB_USER");
  qunsetenv("KT_DB_PASSWORD");
  ado::StatementLog::disable();
  ui::Script::disable();
}

void PruebaBase::ejecutar(const QString& tsql) {
  try {
    db().gCnn().Execute(tsql);
  } catch (const vb::VbError& e) {
    FAIL() << tsql.toStdString() << ": " << e.Description.toStdString();
  }
}

bool PruebaBase::ejecutarPg(const QString& sql, QString* error) {
  const QString nombre = QStringLiteral("basecomun-admin");
  bool ok = false;
  {
    QSqlDatabase base = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), nombre);
    base.setHostName(itemPg(QStringLiteral("host")));
    base.setPort(itemPg(QStringLiteral("port")).isEmpty() ? 5432 : itemPg(QStringLiteral("port")).toInt());
    base.setUserName(itemPg(QStringLiteral("user")));
    base.setPassword(itemPg(QStringLiteral("password")));
    base.setDatabaseName(nombreBasePg());
    base.setConnectOptions(QStringLiteral("options='-c client_min_messages=warning'"));
    if (base.open()) {
      QSqlQuery q(base);
      ok = q.exec(sql);
      if (!ok && error) *error = q.lastError().text();
    } else if (error) {
      *error = base.lastError().text();
    }
  }
  QSqlDatabase::removeDatabase(nombre);
  return ok;
}

QString PruebaBase::valor(const QString& sql) {
  ado::Recordset rs = db().gCnn().Execute(sql);
  if (rs.State() == ado::adStateClosed || rs.Eof()) return {};
  const vb::Variant v = rs(0).Value();
  return v.isNull() ? QStringLiteral("NULL") : v.toString();
}

long PruebaBase::contar(const QString& tabla) {
  return valor(QStringLiteral("SELECT COUNT(*) FROM ") + tabla).toLong();
}

QStringList PruebaBase::sentencias() {
  const QStringList textos = ado::StatementLog::texts();
  ado::StatementLog::clear();
  return textos;
}

}  // namespace basecomun
