#include "Connection.h"

#include "ConnectionCore.h"
#include "Recordset.h"
#include "RecordsetBuffer.h"
#include "SchemaRowset.h"
#include "SqlTranslator.h"
#include "platform/vb/VbError.h"

namespace ado {

Connection::Connection() : core_(std::make_shared<ConnectionCore>()) {}
// Recordsets opened on it keep the connection open, as ADO's objects do; it
// closes with the last of them.
Connection::~Connection() = default;

void Connection::Open(const QString& connectionString, const QString& userId, const QString& password, long) {
  core_->open(connectionString, userId, password);
}

void Connection::Close() {
  core_->requireOpen();
  core_->close();
}

long Connection::State() const { return core_->isOpen() ? adStateOpen : adStateClosed; }

Recordset Connection::Execute(const QString& commandText, long* recordsAffected, long options) {
  core_->requireOpen();
  core_->errors.Clear();
  const bool wantRows = options == adOptionUnspecified || !(options & adExecuteNoRecords);
  const ConnectionCore::Result r = core_->runBatch(commandText, wantRows);
  if (recordsAffected) *recordsAffected = r.affected;
  core_->raiseIfErrors();
  Recordset rs;
  if (r.rows) rs.attach(core_, r.rows, commandText, adOpenForwardOnly, adLockReadOnly);
  return rs;
}

long Connection::BeginTrans() { return core_->beginTrans(); }
void Connection::CommitTrans() { core_->commitTrans(); }
void Connection::RollbackTrans() { core_->rollbackTrans(); }

Recordset Connection::OpenSchema(SchemaEnum schema, const QStringList& restrictions) {
  core_->requireOpen();
  core_->errors.Clear();
  std::shared_ptr<RecordsetBuffer> rows = SchemaRowset::build(*core_, schema, restrictions);
  core_->raiseIfErrors();
  Recordset rs;
  rs.attach(core_, rows, QString(), adOpenStatic, adLockReadOnly);
  return rs;
}

ado::Errors& Connection::Errors() { return core_->errors; }
const ado::Errors& Connection::Errors() const { return core_->errors; }

QString Connection::ConnectionString() const { return core_->connectionString; }
void Connection::setConnectionString(const QString& text) {
  if (core_->isOpen()) vb::Raise(adErrObjectOpen);
  core_->connectionString = text;
}

long Connection::CommandTimeout() const { return core_->commandTimeout; }
void Connection::setCommandTimeout(long seconds) {
  if (seconds < 0) vb::Raise(adErrInvalidArgument);
  core_->commandTimeout = seconds;
  core_->applyCommandTimeout();
}

long Connection::IdleTransactionTimeout() const { return core_->idleTransactionTimeout; }
void Connection::setIdleTransactionTimeout(long seconds) {
  if (seconds < 0) vb::Raise(adErrInvalidArgument);
  core_->idleTransactionTimeout = seconds;
  core_->applyIdleTransactionTimeout();
}
void Connection::setDefaultIdleTransactionTimeout(long seconds) {
  ConnectionCore::setDefaultIdleTransactionTimeout(seconds);
}

long Connection::ConnectionTimeout() const { return core_->connectionTimeout; }
void Connection::setConnectionTimeout(long seconds) {
  if (seconds < 0) vb::Raise(adErrInvalidArgument);
  core_->connectionTimeout = seconds;
}

long Connection::IsolationLevel() const { return core_->isolationLevel; }
void Connection::setIsolationLevel(long level) {
  core_->isolationLevel = level;
  core_->applyIsolationLevel();
}

QString Connection::DefaultDatabase() const { return core_->defaultDatabase(); }
void Connection::setDefaultDatabase(const QString& name) { core_->setDefaultDatabase(name); }

QString Connection::Provider() const { return core_->provider; }
void Connection::setProvider(const QString& provider) {
  if (core_->isOpen()) vb::Raise(adErrObjectOpen);
  core_->provider = provider;
}

long Connection::CursorLocation() const { return core_->cursorLocation; }
void Connection::setCursorLocation(long location) { core_->cursorLocation = location; }

QString Connection::Name() const { return core_->name(); }
Backend Connection::backend() const { return core_->backend(); }
int Connection::TransactionLevel() const { return core_->transactionLevel(); }
quint64 Connection::TransactionId() const { return core_->transactionId(); }
bool Connection::OwnLogin() const { return core_->ownLogin; }
void Connection::setOwnLogin(bool own) { core_->ownLogin = own; }

}  // namespace ado
