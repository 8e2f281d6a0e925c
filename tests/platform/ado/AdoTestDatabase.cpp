#include "AdoTestDatabase.h"

#include "platform/ado/Errors.h"
#include "platform/ado/Recordset.h"
#include "platform/vb/Variant.h"
#include "platform/vb/VbError.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

namespace adotest {

namespace {

QString pgDatabaseName() { return QStringLiteral("kt_ado_test_%1").arg(QCoreApplication::applicationPid()); }

}  // namespace

bool pgAdmin(const QString& sql, QString* error) {
  const QString name = QStringLiteral("adotest-admin");
  bool ok = false;
  {
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), name);
    db.setHostName(pgItem(QStringLiteral("host")));
    db.setPort(pgItem(QStringLiteral("port")).isEmpty() ? 5432 : pgItem(QStringLiteral("port")).toInt());
    db.setUserName(pgItem(QStringLiteral("user")));
    db.setPassword(pgItem(QStringLiteral("password")));
    db.setDatabaseName(QStringLiteral("postgres"));
    if (db.open()) {
      QSqlQuery q(db);
      ok = q.exec(sql);
      if (!ok && error) *error = q.lastError().text();
    } else if (error) {
      *error = db.lastError().text();
    }
  }
  QSqlDatabase::removeDatabase(name);
  return ok;
}

namespace {

// The process's PostgreSQL database goes when the tests end.
class PgCleanup : public ::testing::Environment {
 public:
  static bool created;
  void TearDown() override {
    if (created) pgAdmin(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(pgDatabaseName()), nullptr);
  }
};
bool PgCleanup::created = false;
[[maybe_unused]] ::testing::Environment* const kCleanup = ::testing::AddGlobalTestEnvironment(new PgCleanup);

}  // namespace

vb::VbError raisedBy(const std::function<void()>& step) {
  try {
    step();
  } catch (const vb::VbError& e) {
    return e;
  }
  return {};
}

std::string dbName(const ::testing::TestParamInfo<Db>& info) {
  return info.param == Db::Sqlite ? "Sqlite" : "Postgres";
}

QString pgItem(const QString& key) {
  for (const QString& item : qEnvironmentVariable("KT_TEST_PG").split(u' ', Qt::SkipEmptyParts)) {
    const qsizetype eq = item.indexOf(u'=');
    if (eq > 0 && item.left(eq).trimmed() == key) return item.mid(eq + 1).trimmed();
  }
  return {};
}

QString freshDatabase(Db db, QString* skipReason) {
  if (db == Db::Sqlite) {
    const QString folder = qEnvironmentVariable("ZKR_HOME");
    QFile file(QDir(folder).filePath(QStringLiteral("prueba.db")));
    file.remove();
    file.open(QIODevice::WriteOnly);  // an empty file is an empty database
    return QStringLiteral("Provider=SQLOLEDB;Server=sqlite:%1;Database=prueba;").arg(folder);
  }
  if (qEnvironmentVariableIsEmpty("KT_TEST_PG")) {
    *skipReason = QStringLiteral("KT_TEST_PG no indica un servidor PostgreSQL");
    return {};
  }
  QString error;
  const QString name = pgDatabaseName();
  if (PgCleanup::created) pgAdmin(QStringLiteral("DROP DATABASE %1 WITH (FORCE)").arg(name), nullptr);
  if (!pgAdmin(QStringLiteral("CREATE DATABASE %1").arg(name), &error)) {
    *skipReason = QStringLiteral("no se pudo crear la base PostgreSQL: ") + error;
    return {};
  }
  PgCleanup::created = true;
  QString server = QStringLiteral("pg:") + pgItem(QStringLiteral("host"));
  if (!pgItem(QStringLiteral("port")).isEmpty()) server += u':' + pgItem(QStringLiteral("port"));
  return QStringLiteral("Provider=SQLOLEDB;Server=%1;Database=%2;UID=%3;PWD=%4;")
      .arg(server, name, pgItem(QStringLiteral("user")), pgItem(QStringLiteral("password")));
}

void AdoDbTest::SetUp() {
  QString why;
  connectionString = freshDatabase(GetParam(), &why);
  if (connectionString.isEmpty()) GTEST_SKIP() << why.toStdString();
  cn.Open(connectionString);
}

void AdoDbTest::TearDown() {
  if (cn.State() == ado::adStateOpen) cn.Close();
}

void AdoDbTest::exec(const QString& tsql) {
  try {
    cn.Execute(tsql);
  } catch (const vb::VbError& e) {
    FAIL() << tsql.toStdString() << ": " << e.Description.toStdString();
  }
}

long AdoDbTest::count(const QString& table) {
  ado::Recordset rs = cn.Execute(QStringLiteral("SELECT COUNT(*) AS N FROM ") + table);
  return rs(0).Value().toLong();
}

}  // namespace adotest
