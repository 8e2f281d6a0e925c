#pragma once
// Which database a connection string leads to. The server text chooses:
//   "sqlite:FOLDER"                 the SQLite file FOLDER/<database>.db (an empty
//                                   folder is the program folder; a database
//                                   name that is a path ending in ".db" is used
//                                   as it is); the Jet provider's file likewise
//   "pg:HOST[:PORT]", "postgresql://HOST[:PORT]"
//                                   the PostgreSQL database of that name
//   a "#" anywhere, or an Oracle provider
//                                   Oracle, which this machine cannot reach
//   anything else                   SQL Server through ODBC (FreeTDS)
// The login comes from the environment (KT_DB_USER, KT_DB_PASSWORD) when set,
// else from the arguments of Open, else from the connection string; a
// connection with a login of its own (ownLogin) keeps the login it names and
// takes the environment's only when it names no user.
#include <QString>

namespace ado {

class ConnectionString;
enum class Backend;

struct BackendChoice {
  enum class Kind { Sqlite, Postgres, SqlServer, Oracle };

  Kind kind = Kind::SqlServer;
  QString database;    // the catalog name as given
  QString sqliteFile;  // Sqlite: the file, absolute
  QString host;        // Postgres, SqlServer
  int port = -1;       // -1: the driver's default
  QString user;
  QString password;
  QString error;       // why this connection cannot be made; empty when it can

  bool ok() const { return error.isEmpty(); }
  // The dialect of the statements; meaningless for Oracle.
  Backend backend() const;

  // userId/password: the arguments of Connection::Open (empty when not given).
  static BackendChoice choose(const ConnectionString& cs, const QString& userId = {},
                              const QString& password = {}, bool ownLogin = false);
  // The program folder (vb::App::Path).
  static QString programFolder();
};

}  // namespace ado
