#pragma once
// PostgreSQL inside a transaction: a failed statement would doom the whole
// transaction, where the original server drops only the statement. Each
// statement runs behind a savepoint of its own, sent with it in one round
// trip (QPSQL sends an unprepared text with PQsendQuery, which runs several
// statements and hands back each one's result):
//   [RELEASE SAVEPOINT kt_stmt;] SAVEPOINT kt_stmt; <statement>
// so the transaction holds one such savepoint at a time. A statement with
// bound values, or one met again, runs as EXECUTE of a statement prepared by
// this connection under a name of its own (the PREPARE rides in the same
// round trip the first time), the values written by the driver as Qt writes
// them for its own prepared statements.
// In a transaction that is given up whole on the first failure (see
// TransactionScope) no savepoint is set: a subtransaction per statement is
// work for the server, and a failure ends the transaction anyway. There a
// write with bound values goes to libpq's own prepared calls (PQprepare,
// PQexecPrepared): the values travel as parameters, not as literals the
// server parses again with every EXECUTE. A pipelined one is only sent
// (PQsendQueryPrepared): the server runs it while the caller builds the
// next, and its result is read before anything else goes to the server.
#include <QHash>
#include <QSqlError>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <functional>
#include <memory>

class QSqlDatabase;
class QSqlQuery;
struct pg_conn;
struct pg_result;

namespace ado {

struct PgResultFree {
  void operator()(pg_result* r) const;
};
using PgResult = std::unique_ptr<pg_result, PgResultFree>;

class PgStatementGuard {
 public:
  struct Outcome {
    bool ok = false;
    // After a failure: what takes the transaction back to just before the
    // statement; empty when that is not possible (the savepoint failed).
    QString undo;
    // The statement went to libpq directly, not through q: its error and
    // the rows it changed are here.
    bool direct = false;
    QSqlError error;
    long affected = 0;
  };
  // Runs the statement, behind its savepoint when `guarded`; q is left on
  // its result, or holds its error.
  // `conn` is q's libpq connection, for the direct writes of statements
  // whose rows nobody reads (null: every statement goes through q).
  // With `pipelined`, such a direct write is only sent: its outcome is
  // collected by settle(), which must come before anything else is sent.
  Outcome run(QSqlQuery& q, const QString& sql, const QVariantList& binds, bool reuse, bool guarded,
              pg_conn* conn = nullptr, bool rowsWanted = true, bool pipelined = false);

  // A query outside a savepoint through libpq straight, its first result
  // whole (the driver reads that one and discards later ones, as this does).
  // With `reuse` it runs prepared under a name of its own, as run() prepares.
  // False, with nothing sent, when a bound value is of a kind left to the
  // driver; otherwise *result holds the result, or is null with *error set.
  // With `eachRow`, the rows are taken one by one as the server sends them
  // (libpq's single-row mode), each result of one row given to it at once,
  // and *result is the final result: it describes the columns and holds the
  // rows not given one by one (none, unless libpq refused the mode). A
  // failure after some rows leaves *result null all the same: the caller
  // gives up what it took. A throw from `eachRow` leaves the connection free.
  bool query(pg_conn* conn, const QString& sql, const QVariantList& binds, bool reuse, PgResult* result,
             QSqlError* error, const std::function<void(const pg_result*)>& eachRow = {});

  // A pipelined write was sent and its outcome not yet collected.
  bool pending() const { return !pendingSql_.isNull(); }
  // Waits for the pipelined write's outcome; false (and its error) when it
  // failed. Nothing is pending afterwards.
  bool settle(pg_conn* conn, QSqlError* error);

  // The transaction ended, its savepoints with it.
  void transactionEnded() { savepointSet_ = false; }
  // The prepared statements are given up (DDL may have changed what they
  // read); flush() deallocates them.
  void forget();
  // Deallocates the statements given up; only outside a transaction, where a
  // failure can do no harm.
  void flush(QSqlDatabase& db);
  // The session is gone, and its statements with it.
  void reset();

 private:
  // The name `sql` is prepared under, preparing it when it has none; empty
  // (and the error) when it does not prepare.
  QString preparedName(pg_conn* conn, const QString& sql, QSqlError* error);
  bool direct(pg_conn* conn, const QString& sql, const QVariantList& binds, bool pipelined, Outcome& o);
  // A statement that failed is prepared again next time: its plan may be
  // the cause (a table changed by another connection); not a write that its
  // values or the rows it met refused.
  void discard(const QString& sql);

  bool savepointSet_ = false;      // kt_stmt stands in the current transaction
  QHash<QString, QString> names_;  // statement -> name it is prepared under
  QStringList stale_;              // names to deallocate
  int next_ = 0;
  QString pendingSql_;  // the pipelined write whose outcome is still to come
};

}  // namespace ado
