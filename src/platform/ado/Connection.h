#pragma once
// An ADO connection over Qt SQL. Statements are written in SQL Server's
// dialect and translated for the backend the connection string chooses (see
// BackendChoice.h: "sqlite:FOLDER", "pg:HOST[:PORT]", SQL Server through ODBC;
// Oracle is refused).
//
// As ADO does:
// - every operation clears the error collection when it starts and leaves the
//   provider's errors in it when it fails;
// - a failing Open, Execute, BeginTrans... raises vb::VbError carrying the
//   first error's Number, Description, Source and NativeError;
// - Execute runs a batch to its end: a failing statement is recorded and the
//   next one still runs, as on the original server; the error is raised after
//   the batch. Transaction words inside a batch ("BEGIN TRANSACTION", "COMMIT
//   TRANSACTION", "ROLLBACK TRANSACTION") move the same transaction level as
//   BeginTrans/CommitTrans/RollbackTrans.
// A SQLite file must exist before Open (an empty file is an empty database).
#include "AdoConstants.h"

#include <QString>
#include <QStringList>
#include <memory>

namespace ado {

class ConnectionCore;
class Errors;
class Recordset;
enum class Backend;

class Connection {
 public:
  Connection();
  ~Connection();
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;

  // An empty connection string opens the ConnectionString property. A user or
  // password given here replaces the string's (KT_DB_USER / KT_DB_PASSWORD
  // replace both).
  void Open(const QString& connectionString = {}, const QString& userId = {}, const QString& password = {},
            long options = adOptionUnspecified);
  void Close();
  long State() const;

  // Runs the text; the first row set of the batch comes back as a read-only
  // recordset (closed when the batch returns no rows). recordsAffected gets
  // the rows the statements changed.
  Recordset Execute(const QString& commandText, long* recordsAffected = nullptr,
                    long options = adOptionUnspecified);

  // Returns the transaction level reached.
  long BeginTrans();
  void CommitTrans();
  void RollbackTrans();

  // adSchemaTables (restrictions: catalog, schema, table, type) with
  // TABLE_NAME and TABLE_TYPE ("TABLE" or "VIEW"); adSchemaColumns
  // (restrictions: catalog, schema, table, column) with TABLE_NAME,
  // COLUMN_NAME, ORDINAL_POSITION, IS_NULLABLE, DATA_TYPE (ADO number),
  // CHARACTER_MAXIMUM_LENGTH, NUMERIC_PRECISION, NUMERIC_SCALE. An empty
  // restriction restricts nothing.
  Recordset OpenSchema(SchemaEnum schema, const QStringList& restrictions = {});

  ado::Errors& Errors();
  const ado::Errors& Errors() const;

  QString ConnectionString() const;
  void setConnectionString(const QString& text);
  long CommandTimeout() const;
  void setCommandTimeout(long seconds);
  long ConnectionTimeout() const;
  void setConnectionTimeout(long seconds);
  long IsolationLevel() const;
  void setIsolationLevel(long level);
  QString DefaultDatabase() const;
  void setDefaultDatabase(const QString& name);
  QString Provider() const;
  void setProvider(const QString& provider);
  long CursorLocation() const;
  void setCursorLocation(long location);

  // Beyond ADO: the name this connection has in the statement log, the
  // dialect it speaks and its transaction level.
  QString Name() const;
  Backend backend() const;
  int TransactionLevel() const;
  // Which transaction is open: a number no other transaction of this process
  // had or will have (what a caller keeps for one transaction is known stale
  // by it); 0 when none is open.
  quint64 TransactionId() const;
  // The login of the connection string (or of Open's arguments) is this
  // connection's own and wins over KT_DB_USER / KT_DB_PASSWORD; it takes
  // effect at the next Open.
  bool OwnLogin() const;
  void setOwnLogin(bool own);
  // PostgreSQL: seconds a transaction may sit idle (no statement sent)
  // before the server ends the session, undoing it; 0 the server's own
  // setting. Connections
  // start with the process's default (60 unless set).
  long IdleTransactionTimeout() const;
  void setIdleTransactionTimeout(long seconds);
  static void setDefaultIdleTransactionTimeout(long seconds);

  // The data layer's own access for recordsets opened on this connection.
  const std::shared_ptr<ConnectionCore>& core() const { return core_; }

 private:
  std::shared_ptr<ConnectionCore> core_;
};

}  // namespace ado
