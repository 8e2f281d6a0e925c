#include "AdoTestDatabase.h"

#include "platform/ado/Errors.h"
#include "platform/ado/Recordset.h"
#include "platform/ado/RecordsetBuffer.h"
#include "platform/vb/Variant.h"
#include "platform/vb/VbError.h"

#include <QCoreApplication>
#include <QDateTime>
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

QString shown(const QVariant& v) {
  if (!v.isValid()) return QStringLiteral("<null>");
  QString text;
  switch (v.typeId()) {
    case QMetaType::Double: text = QString::number(v.toDouble(), 'g', 17); break;
    case QMetaType::QDateTime: {
      const QDateTime dt = v.toDateTime();
      text = dt.toString(Qt::ISODateWithMs) + QStringLiteral(" zone %1").arg(int(dt.timeSpec()));
      break;
    }
    case QMetaType::QTime: text = v.toTime().toString(u"HH:mm:ss.zzz"); break;
    case QMetaType::QByteArray: text = QString::fromLatin1(v.toByteArray().toHex()); break;
    default: text = v.toString(); break;
  }
  return QString::fromLatin1(v.typeName()) + u' ' + text;
}

QString shown(const ado::FieldInfo& f) {
  return QStringLiteral("%1 type %2 size %3 precision %4 scale %5 nullable %6 boolean %7 fromValues %8")
      .arg(f.name)
      .arg(f.type)
      .arg(f.definedSize)
      .arg(f.precision)
      .arg(f.numericScale)
      .arg(f.nullable)
      .arg(f.nativeBoolean)
      .arg(f.typeFromValues);
}

void expectSameRows(const ado::RecordsetBuffer& reference, const ado::RecordsetBuffer& other) {
  ASSERT_EQ(reference.columnCount(), other.columnCount());
  for (int c = 0; c < reference.columnCount(); ++c)
    EXPECT_EQ(shown(reference.fields()[c]), shown(other.fields()[c]));
  ASSERT_EQ(reference.rowCount(), other.rowCount());
  for (qsizetype r = 0; r < reference.rowCount(); ++r)
    for (int c = 0; c < reference.columnCount(); ++c)
      EXPECT_EQ(shown(reference.value(r, c)), shown(other.value(r, c)))
          << "row " << r << ", " << reference.fields()[c].name.toStdString();
}

}  // namespace adotest
