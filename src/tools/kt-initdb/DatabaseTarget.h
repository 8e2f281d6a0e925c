#pragma once
// Where kt-initdb builds the database: a SQLite file ("*.db") or a
// PostgreSQL database ("pg:HOST[:PORT]/DBNAME", "postgresql://HOST[:PORT]/DBNAME").
// Besides the connection string for ado::Connection it does the few server
// chores that are no statement of the program's dialect: telling whether
// the database holds anything, and creating or dropping it.
#include <QString>

namespace initdb {

class DatabaseTarget {
 public:
  enum class Kind { Invalid, Sqlite, Postgres };

  // Parses the target text; kind() is Invalid (and error() says why) when it
  // is neither form. User and password are the PostgreSQL login; empty takes
  // KT_DB_USER / KT_DB_PASSWORD as the data layer does, else the driver's
  // defaults (PGUSER, PGPASSWORD, the system user).
  static DatabaseTarget parse(const QString& text, const QString& user = {}, const QString& password = {});

  Kind kind() const { return kind_; }
  const QString& error() const { return error_; }
  QString describe() const;

  const QString& sqliteFile() const { return sqliteFile_; }
  const QString& host() const { return host_; }
  int port() const { return port_; }
  const QString& database() const { return database_; }
  const QString& user() const { return user_; }
  const QString& password() const { return password_; }

  // For ado::Connection::Open (with user() and password()).
  QString connectionString() const;

  // Whether the database exists, and whether it holds at least one table or
  // view (a SQLite file that is not empty). False with `error` set when the
  // server cannot be asked.
  bool inspect(bool* exists, bool* holds, QString* error) const;
  // Makes an empty database: a SQLite file of no bytes; on PostgreSQL a new
  // database (UTF-8). With `replace` an existing one is removed first.
  bool createEmpty(bool replace, QString* error) const;
  // Removes the database (file, or PostgreSQL database); for cleaning up
  // after a failed build and in tests.
  bool drop(QString* error) const;

 private:
  Kind kind_ = Kind::Invalid;
  QString error_;
  QString sqliteFile_;
  QString host_;
  int port_ = -1;
  QString database_;
  QString user_;
  QString password_;
};

}  // namespace initdb
