#include "DatabaseTarget.h"

#include <QAtomicInt>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <functional>

namespace initdb {

namespace {

// Names that need no quoting anywhere: the database name goes into CREATE
// and DROP statements, which take no bound values.
bool plainName(const QString& name) {
  static const QRegularExpression re(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]{0,62}$"));
  return re.match(name).hasMatch();
}

QString quotedValue(const QString& v) {
  if (!v.contains(QLatin1Char(';')) && !v.contains(QLatin1Char('"'))) return v;
  return QLatin1Char('\'') + v + QLatin1Char('\'');
}

// A direct connection to one database of the PostgreSQL server, for the
// server chores only; removed when it goes out of scope.
class AdminConnection {
 public:
  AdminConnection(const DatabaseTarget& t, const QString& database) {
    static QAtomicInt counter;
    name_ = QStringLiteral("kt-initdb-admin-%1").arg(counter.fetchAndAddRelaxed(1));
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), name_);
    if (!t.host().isEmpty()) db.setHostName(t.host());
    if (t.port() > 0) db.setPort(t.port());
    db.setDatabaseName(database);
    if (!t.user().isEmpty()) db.setUserName(t.user());
    if (!t.password().isEmpty()) db.setPassword(t.password());
    if (!db.open()) error_ = db.lastError().text();
  }
  ~AdminConnection() {
    { QSqlDatabase::database(name_, false).close(); }
    QSqlDatabase::removeDatabase(name_);
  }
  bool ok() const { return error_.isEmpty(); }
  const QString& error() const { return error_; }
  QSqlDatabase db() const { return QSqlDatabase::database(name_, false); }

  bool exec(const QString& sql, QString* error) {
    QSqlQuery q(db());
    if (q.exec(sql)) return true;
    *error = q.lastError().text();
    return false;
  }
  // The first column of the first row of a query with one bound value.
  bool scalar(const QString& sql, const QString& bound, QVariant* value, QString* error) {
    QSqlQuery q(db());
    if (!q.prepare(sql)) {
      *error = q.lastError().text();
      return false;
    }
    if (!bound.isNull()) q.addBindValue(bound);
    if (!q.exec()) {
      *error = q.lastError().text();
      return false;
    }
    *value = q.next() ? q.value(0) : QVariant();
    return true;
  }

 private:
  QString name_;
  QString error_;
};

const QString kMaintenanceDb = QStringLiteral("postgres");

// Runs `work` on a direct connection to one database of the target's server.
bool withAdmin(const DatabaseTarget& t, const QString& database, QString* error,
               const std::function<bool(AdminConnection&)>& work) {
  if (t.kind() != DatabaseTarget::Kind::Postgres) {
    *error = t.error();
    return false;
  }
  AdminConnection admin(t, database);
  if (!admin.ok()) {
    *error = admin.error();
    return false;
  }
  return work(admin);
}

}  // namespace

DatabaseTarget DatabaseTarget::parse(const QString& text, const QString& user, const QString& password) {
  DatabaseTarget t;
  t.user_ = user.isEmpty() ? qEnvironmentVariable("KT_DB_USER") : user;
  t.password_ = password.isEmpty() ? qEnvironmentVariable("KT_DB_PASSWORD") : password;
  const QString s = text.trimmed();
  QString rest;
  if (s.startsWith(QLatin1String("pg:"), Qt::CaseInsensitive)) {
    rest = s.mid(3);
  } else if (s.startsWith(QLatin1String("postgresql://"), Qt::CaseInsensitive)) {
    rest = s.mid(13);
  } else if (s.endsWith(QLatin1String(".db"), Qt::CaseInsensitive) && s.size() > 3) {
    t.kind_ = Kind::Sqlite;
    t.sqliteFile_ = QFileInfo(s).absoluteFilePath();
    t.database_ = QFileInfo(s).completeBaseName();
    return t;
  } else {
    t.error_ = QStringLiteral(
                   "Destino desconocido \"%1\": se espera un archivo .db, pg:HOST[:PUERTO]/BASE o "
                   "postgresql://HOST[:PUERTO]/BASE.")
                   .arg(text);
    return t;
  }
  const qsizetype slash = rest.indexOf(QLatin1Char('/'));
  QString hostPort = slash < 0 ? rest : rest.left(slash);
  t.database_ = slash < 0 ? QString() : rest.mid(slash + 1).trimmed();
  if (!plainName(t.database_)) {
    t.error_ = QStringLiteral("Nombre de base de datos inválido \"%1\": letras, dígitos y _, sin empezar por dígito.")
                   .arg(t.database_);
    return t;
  }
  const qsizetype colon = hostPort.lastIndexOf(QLatin1Char(':'));
  if (colon >= 0) {
    bool ok = false;
    t.port_ = hostPort.mid(colon + 1).toInt(&ok);
    if (!ok || t.port_ <= 0 || t.port_ > 65535) {
      t.error_ = QStringLiteral("Puerto inválido en \"%1\".").arg(text);
      return t;
    }
    hostPort = hostPort.left(colon);
  }
  t.host_ = hostPort.trimmed();
  t.kind_ = Kind::Postgres;
  return t;
}

QString DatabaseTarget::describe() const {
  if (kind_ == Kind::Sqlite) return sqliteFile_;
  if (kind_ == Kind::Postgres)
    return QStringLiteral("PostgreSQL %1%2/%3")
        .arg(host_.isEmpty() ? QStringLiteral("(local)") : host_)
        .arg(port_ > 0 ? QStringLiteral(":%1").arg(port_) : QString())
        .arg(database_);
  return {};
}

QString DatabaseTarget::connectionString() const {
  if (kind_ == Kind::Sqlite)
    return QStringLiteral("Provider=SQLOLEDB;Data Source=sqlite:;Initial Catalog=%1").arg(quotedValue(sqliteFile_));
  if (kind_ == Kind::Postgres)
    return QStringLiteral("Provider=SQLOLEDB;Data Source=pg:%1%2;Initial Catalog=%3")
        .arg(host_)
        .arg(port_ > 0 ? QStringLiteral(":%1").arg(port_) : QString())
        .arg(database_);
  return {};
}

bool DatabaseTarget::inspect(bool* exists, bool* holds, QString* error) const {
  *exists = false;
  *holds = false;
  if (kind_ == Kind::Sqlite) {
    const QFileInfo fi(sqliteFile_);
    *exists = fi.exists();
    *holds = fi.exists() && fi.size() > 0;
    return true;
  }
  const bool asked = withAdmin(*this, kMaintenanceDb, error, [&](AdminConnection& admin) {
    QVariant found;
    if (!admin.scalar(QStringLiteral("SELECT 1 FROM pg_database WHERE datname = ?"), database_, &found, error))
      return false;
    *exists = found.isValid();
    return true;
  });
  if (!asked || !*exists) return asked;
  return withAdmin(*this, database_, error, [&](AdminConnection& target) {
    QVariant count;
    if (!target.scalar(QStringLiteral("SELECT count(*) FROM information_schema.tables "
                                      "WHERE table_schema NOT IN ('pg_catalog', 'information_schema')"),
                       QString(), &count, error))
      return false;
    *holds = count.toLongLong() > 0;
    return true;
  });
}

bool DatabaseTarget::createEmpty(bool replace, QString* error) const {
  if (replace && !drop(error)) return false;
  if (kind_ == Kind::Sqlite) {
    QDir().mkpath(QFileInfo(sqliteFile_).absolutePath());
    QFile f(sqliteFile_);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
      *error = QStringLiteral("No se puede crear %1: %2").arg(sqliteFile_, f.errorString());
      return false;
    }
    return true;
  }
  return withAdmin(*this, kMaintenanceDb, error, [&](AdminConnection& admin) {
    QVariant found;
    if (!admin.scalar(QStringLiteral("SELECT 1 FROM pg_database WHERE datname = ?"), database_, &found, error))
      return false;
    // An empty database that is there already is built in place.
    return found.isValid() ||
           admin.exec(QStringLiteral("CREATE DATABASE \"%1\" TEMPLATE template0 ENCODING 'UTF8'").arg(database_),
                      error);
  });
}

bool DatabaseTarget::drop(QString* error) const {
  if (kind_ == Kind::Sqlite) {
    for (const QString& suffix :
         {QString(), QStringLiteral("-wal"), QStringLiteral("-shm"), QStringLiteral("-journal")}) {
      QFile f(sqliteFile_ + suffix);
      if (f.exists() && !f.remove()) {
        *error = QStringLiteral("No se puede borrar %1: %2").arg(f.fileName(), f.errorString());
        return false;
      }
    }
    return true;
  }
  return withAdmin(*this, kMaintenanceDb, error, [&](AdminConnection& admin) {
    return admin.exec(QStringLiteral("DROP DATABASE IF EXISTS \"%1\" WITH (FORCE)").arg(database_), error);
  });
}

}  // namespace initdb
