#include "BaseConfig.h"

#include "data/DB_Dll.h"
#include "data/Sesion.h"
#include "tools/kt-initdb/DatabaseTarget.h"
#include "tools/kt-initdb/InitDb.h"

#include "platform/ado/AdoConstants.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/ado/StatementLog.h"
#include "platform/ui/MsgBox.h"
#include "platform/vb/Variant.h"
#include "platform/vb/VbError.h"

#include <QCoreApplication>
#include <QDir>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

namespace baseconfig {

namespace {

// Emptied before every PostgreSQL test, which shares one database.
const char* const kTablasDePrueba[] = {"TA_CONFIGURACION", "TA_CONFIG_FORM", "TA_USUARIOS", "V_TA_CAJAS",
                                       "V_TA_UNIDADNEGOCIO"};

QString itemPg(const QString& clave) {
  for (const QString& item : qEnvironmentVariable("KT_TEST_PG").split(u' ', Qt::SkipEmptyParts)) {
    const qsizetype igual = item.indexOf(u'=');
    if (igual > 0 && item.left(igual).trimmed() == clave) return item.mid(igual + 1).trimmed();
  }
  return {};
}

QString nombreBasePg() { return QStringLiteral("kt_cfg_%1").arg(QCoreApplication::applicationPid()); }

QString servidorPg() {
  const QString host = itemPg(QStringLiteral("host")).isEmpty() ? QStringLiteral("127.0.0.1") : itemPg(QStringLiteral("host"));
  const QString puerto = itemPg(QStringLiteral("port"));
  return QStringLiteral("pg:") + host + (puerto.isEmpty() ? QString() : u':' + puerto);
}

initdb::DatabaseTarget destinoPg() {
  return initdb::DatabaseTarget::parse(servidorPg() + u'/' + nombreBasePg(), itemPg(QStringLiteral("user")),
                                       itemPg(QStringLiteral("password")));
}

bool& basePgCreada() {
  static bool creada = false;
  return creada;
}

class LimpiezaPg : public ::testing::Environment {
 public:
  void TearDown() override {
    QString error;
    if (basePgCreada()) destinoPg().drop(&error);
  }
};
[[maybe_unused]] ::testing::Environment* const kLimpieza = ::testing::AddGlobalTestEnvironment(new LimpiezaPg);

bool construir(const QString& destino, bool reemplazar, QString* error) {
  initdb::InitDbOptions o;
  o.target = destino;
  o.force = reemplazar;
  o.user = itemPg(QStringLiteral("user"));
  o.password = itemPg(QStringLiteral("password"));
  initdb::InitDbReport informe;
  return initdb::InitDb::run(o, &informe, error);
}

QString archivoSqlite() { return QDir(qEnvironmentVariable("ZKR_HOME")).filePath(QStringLiteral("cfg.db")); }

}  // namespace

std::string nombreMotor(const ::testing::TestParamInfo<Motor>& info) {
  return info.param == Motor::Sqlite ? "Sqlite" : "Postgres";
}

DB_Dll& BaseConfig::db() { return sesion().gDB(); }

void BaseConfig::SetUp() {
  reiniciarSesion();
  ui::Script::enable();
  QString error;
  if (esPg()) {
    if (qEnvironmentVariableIsEmpty("KT_TEST_PG"))
      GTEST_SKIP() << "KT_TEST_PG no indica un servidor PostgreSQL: casos de PostgreSQL omitidos";
    if (!basePgCreada()) {
      ASSERT_TRUE(construir(servidorPg() + u'/' + nombreBasePg(), true, &error)) << error.toStdString();
      basePgCreada() = true;
    }
    // The program logs in with the database's own name; here the server's user stands in.
    qputenv("KT_DB_USER", itemPg(QStringLiteral("user")).toUtf8());
    if (!itemPg(QStringLiteral("password")).isEmpty())
      qputenv("KT_DB_PASSWORD", itemPg(QStringLiteral("password")).toUtf8());
    nativo({}, QStringLiteral("DROP TRIGGER IF EXISTS kt_falla ON ta_config_form"));
  } else {
    ASSERT_TRUE(construir(archivoSqlite(), false, &error)) << error.toStdString();
  }
  abrir();
  if (esPg()) {
    for (const char* tabla : kTablasDePrueba) ejecutar(QStringLiteral("DELETE FROM ") + QString::fromLatin1(tabla));
  }
  ado::StatementLog::enable();
  ado::StatementLog::clear();
  ui::Script::clear();
}

void BaseConfig::TearDown() {
  reiniciarSesion();
  qunsetenv("KT_DB_USER");
  qunsetenv("KT_DB_PASSWORD");
  ado::StatementLog::disable();
  ui::Script::disable();
}

void BaseConfig::abrir(bool estadisticas) {
  for (DB_Dll* d : {&sesion().gDB(), estadisticas ? &sesion().gDBEstadisticas() : nullptr}) {
    if (!d) continue;
    if (esPg()) {
      d->gServidor = servidorPg();
      d->gDBName = nombreBasePg();
    } else {
      d->gServidor = QStringLiteral("sqlite:") + qEnvironmentVariable("ZKR_HOME");
      d->gDBName = QStringLiteral("cfg");
    }
    d->gUsuario = d->gUserPassWord = d->gDBName;
    d->OpenServerADODB(false, 3, QString(), false, false);
    ASSERT_TRUE(d->gOpenFlag) << "no se pudo abrir la base de prueba";
  }
}

void BaseConfig::nuevaSesion() {
  reiniciarSesion();
  abrir();
}

void BaseConfig::ejecutar(const QString& tsql) {
  try {
    db().gCnn().Execute(tsql);
  } catch (const vb::VbError& e) {
    FAIL() << tsql.toStdString() << ": " << e.Description.toStdString();
  }
}

QString BaseConfig::valor(const QString& sql) {
  ado::Recordset rs = db().gCnn().Execute(sql);
  if (rs.State() == ado::adStateClosed || rs.Eof()) return {};
  const vb::Variant v = rs(0).Value();
  return v.isNull() ? QStringLiteral("NULL") : v.toString();
}

long BaseConfig::contar(const QString& tablaYCondicion) {
  return valor(QStringLiteral("SELECT COUNT(*) FROM ") + tablaYCondicion).toLong();
}

QStringList BaseConfig::sentencias() {
  const QStringList textos = ado::StatementLog::texts();
  ado::StatementLog::clear();
  return textos;
}

void BaseConfig::nativo(const QString& sqlite, const QString& postgres) {
  const QString nombre = QStringLiteral("baseconfig-nativo");
  QString error;
  {
    QSqlDatabase base = QSqlDatabase::addDatabase(esPg() ? QStringLiteral("QPSQL") : QStringLiteral("QSQLITE"), nombre);
    if (esPg()) {
      base.setHostName(itemPg(QStringLiteral("host")).isEmpty() ? QStringLiteral("127.0.0.1") : itemPg(QStringLiteral("host")));
      base.setPort(itemPg(QStringLiteral("port")).isEmpty() ? 5432 : itemPg(QStringLiteral("port")).toInt());
      base.setUserName(itemPg(QStringLiteral("user")));
      base.setPassword(itemPg(QStringLiteral("password")));
      base.setDatabaseName(nombreBasePg());
    } else {
      base.setDatabaseName(archivoSqlite());
    }
    if (!base.open()) {
      error = base.lastError().text();
    } else {
      QSqlQuery q(base);
      if (!q.exec(esPg() ? postgres : sqlite)) error = q.lastError().text();
    }
  }
  QSqlDatabase::removeDatabase(nombre);
  ASSERT_TRUE(error.isEmpty()) << error.toStdString();
}

}  // namespace baseconfig
