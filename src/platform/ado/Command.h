#pragma once
// ADO's Command: a statement (T-SQL with `?` placeholders), a stored
// procedure or a table, run on its active connection with the values of its
// Parameters bound in place of the placeholders, never pasted into the text.
//
// - The text is translated for the connection's backend once and kept while
//   the text, type, connection and the translator's column hints stay the
//   same.
// - Prepared = true keeps each translated statement prepared on the
//   connection: later Executes bind new values and run it again.
// - Execute clears the connection's Errors, leaves the provider's errors in
//   it and raises the first, as Connection::Execute does; the statement log
//   gets CommandText as written, once per Execute.
// - Values are converted to their parameter's type as ADO converts them (a
//   text that is no number for a numeric type raises 13); adEmpty and
//   adVariant keep the value's own type; Null and Empty go as NULL, an empty
//   text as ''. Amounts stay exact, dates go as the stored date text.
// - Nothing here touches the transaction: inside BeginTrans every Execute is
//   part of the open transaction.
// - adCmdStoredProc: CommandText is the procedure's name (letters, digits,
//   _, optionally after "dbo."); the input parameters are its arguments in
//   order ("EXEC sp1_getCfg @Campo = ?"). adCmdTable: all rows of the table.
//
// Known limit: a placeholder has no type while the text is translated, so
// `? + 'x'` is not taken as joining texts; write such expressions with a
// CAST or outside the statement.
#include "AdoConstants.h"
#include "Parameters.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <memory>

namespace vb {
class Variant;
}

namespace ado {

class Connection;
class ConnectionCore;
class Recordset;
enum class Backend;

class Command {
 public:
  Command();
  ~Command();
  Command(Command&&) noexcept;
  Command& operator=(Command&&) noexcept;

  // Set ActiveConnection = cn; the connection's inside stays alive with the
  // command, as with an ADO object reference.
  void setActiveConnection(Connection& cn);
  // Set ActiveConnection = Nothing.
  void clearActiveConnection();
  bool hasActiveConnection() const { return core_ != nullptr; }

  QString CommandText() const { return text_; }
  void setCommandText(const QString& text);
  long CommandType() const { return type_; }
  void setCommandType(long type);
  bool Prepared() const { return prepared_; }
  void setPrepared(bool prepared) { prepared_ = prepared; }
  // A write run without asking for its count or rows, inside a transaction
  // given up whole on a failure (TransactionScope), may still be running on
  // the server when Execute returns (PostgreSQL), so that the caller builds
  // its next values meanwhile. Its failure is raised by the next call on the
  // connection, at the latest by the commit, which then rolls back.
  bool Pipelined() const { return pipelined_; }
  void setPipelined(bool pipelined) { pipelined_ = pipelined; }

  Parameter CreateParameter(const QString& name = {}, long type = adEmpty, long direction = adParamInput,
                            long size = 0) const;
  Parameter CreateParameter(const QString& name, long type, long direction, long size, const vb::Variant& value) const;
  ado::Parameters& Parameters() { return parameters_; }
  const ado::Parameters& Parameters() const { return parameters_; }

  // Runs the command with the values of Parameters. The rows of the first
  // query come back as a read-only recordset (closed when there are none);
  // options adExecuteNoRecords skips them. Without an active connection it
  // raises 3709, on a closed one 3704.
  Recordset Execute(long* recordsAffected = nullptr, long options = adOptionUnspecified);
  // The same with these values in place of the Parameters' (ADO's
  // Parameters argument): their own types decide how they are bound.
  Recordset Execute(long* recordsAffected, const QList<vb::Variant>& values, long options = adOptionUnspecified);
  // The same with values as read from another connection: a QByteArray (the
  // bytes of a binary column) is bound as it is, anything else as the
  // vb::Variant::fromQVariant of it.
  Recordset ExecuteRaw(long* recordsAffected, const QVariantList& values, long options = adOptionUnspecified);

 private:
  Recordset run(long* recordsAffected, const QVariantList& binds, long options);
  void translate(qsizetype values);
  QString statementText(qsizetype values) const;

  std::shared_ptr<ConnectionCore> core_;
  QString text_;
  long type_ = adCmdUnknown;
  bool prepared_ = false;
  bool pipelined_ = false;
  ado::Parameters parameters_;

  // The translation of text_/type_ for one backend and one set of the
  // translator's column hints, kept until any of them changes.
  bool translated_ = false;
  Backend backend_{};
  std::shared_ptr<const void> hints_;
  qsizetype valuesFor_ = -1;  // stored procedures: the argument count it was made for
  QStringList statements_;
  QList<int> placeholders_;  // per statement
  qsizetype placeholderCount_ = 0;
};

}  // namespace ado
