#include "BackendChoice.h"

#include "ConnectionString.h"
#include "SqlTranslator.h"
#include "platform/vb/App.h"

#include <QDir>
#include <QFileInfo>

namespace ado {

namespace {

const QString kOracleRefused =
    QStringLiteral("Oracle no está disponible en este equipo: no hay un controlador para conectarse a \"%1\".");

bool takePrefix(QString& text, QLatin1String prefix) {
  if (!text.startsWith(prefix, Qt::CaseInsensitive)) return false;
  text = text.mid(prefix.size());
  return true;
}

// "HOST", "HOST:PORT", "[::1]:PORT"; anything after a "/" names the database.
void splitHostPort(QString text, BackendChoice& c) {
  // A leading "/" is a socket folder, not a database.
  const qsizetype slash = text.startsWith(u'/') ? -1 : text.indexOf(u'/');
  if (slash > 0) {
    const QString db = text.mid(slash + 1).trimmed();
    if (c.database.isEmpty()) c.database = db;
    text = text.left(slash);
  }
  QString host = text;
  if (text.startsWith(u'[')) {
    const qsizetype close = text.indexOf(u']');
    host = text.mid(1, close - 1);
    text = close < 0 ? QString() : text.mid(close + 1);
    if (text.startsWith(u':')) c.port = text.mid(1).toInt();
  } else {
    const qsizetype colon = text.lastIndexOf(u':');
    bool numeric = false;
    const int port = colon >= 0 ? text.mid(colon + 1).toInt(&numeric) : 0;
    if (numeric) {
      host = text.left(colon);
      c.port = port;
    }
  }
  c.host = host.trimmed();
}

QString absoluteFile(const QString& path) { return QFileInfo(path).absoluteFilePath(); }

}  // namespace

Backend BackendChoice::backend() const {
  switch (kind) {
    case Kind::Sqlite: return Backend::Sqlite;
    case Kind::Postgres: return Backend::Postgres;
    default: return Backend::SqlServer;
  }
}

QString BackendChoice::programFolder() { return vb::App::Path(); }

BackendChoice BackendChoice::choose(const ConnectionString& cs, const QString& userId, const QString& password,
                                    bool ownLogin) {
  BackendChoice c;
  c.database = cs.database().trimmed();
  const QString givenUser = !userId.isEmpty() ? userId : cs.user();
  const QString givenPassword = !password.isEmpty() ? password : cs.password();
  if (ownLogin && !givenUser.isEmpty()) {
    c.user = givenUser;
    c.password = givenPassword;
  } else {
    c.user = !qEnvironmentVariableIsEmpty("KT_DB_USER") ? qEnvironmentVariable("KT_DB_USER") : givenUser;
    c.password =
        !qEnvironmentVariableIsEmpty("KT_DB_PASSWORD") ? qEnvironmentVariable("KT_DB_PASSWORD") : givenPassword;
  }
  QString server = cs.server().trimmed();

  if (cs.isOracleProvider() || server.contains(u'#')) {
    c.kind = Kind::Oracle;
    c.error = kOracleRefused.arg(server.isEmpty() ? cs.value({"data source"}) : server);
    return c;
  }
  if (cs.isJetProvider()) {
    c.kind = Kind::Sqlite;
    if (server.isEmpty()) c.error = QStringLiteral("No se indicó el archivo de la base de datos.");
    c.sqliteFile = absoluteFile(server);
    c.database = QFileInfo(server).completeBaseName();
    return c;
  }
  if (takePrefix(server, QLatin1String("sqlite:"))) {
    c.kind = Kind::Sqlite;
    const QString folder = server.trimmed();
    if (c.database.isEmpty()) {
      c.error = QStringLiteral("No se indicó el nombre de la base de datos.");
    } else if (c.database.endsWith(QLatin1String(".db"), Qt::CaseInsensitive)) {
      c.sqliteFile = absoluteFile(c.database);
    } else {
      const QString dir = folder.isEmpty() ? programFolder() : folder;
      c.sqliteFile = absoluteFile(QDir(dir).filePath(c.database + QStringLiteral(".db")));
    }
    return c;
  }
  if (takePrefix(server, QLatin1String("pg:")) || takePrefix(server, QLatin1String("postgresql://")) ||
      takePrefix(server, QLatin1String("postgres://"))) {
    c.kind = Kind::Postgres;
    splitHostPort(server.trimmed(), c);
    if (c.database.isEmpty()) c.error = QStringLiteral("No se indicó el nombre de la base de datos.");
    return c;
  }
  c.kind = Kind::SqlServer;
  // SQL Server writes a port after a comma: "HOST,1433" or "HOST\INSTANCE".
  const qsizetype comma = server.indexOf(u',');
  if (comma >= 0) {
    c.port = server.mid(comma + 1).trimmed().toInt();
    server = server.left(comma);
  }
  c.host = server.trimmed();
  if (c.host.isEmpty()) c.error = QStringLiteral("No se indicó el servidor de la base de datos.");
  return c;
}

}  // namespace ado
