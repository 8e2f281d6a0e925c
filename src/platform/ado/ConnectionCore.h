#pragma once
// The inside of a Connection, shared with the recordsets opened on it (they
// write their changes back through it): the Qt SQL connection, the backend,
// the error collection, the transaction level and the prepared statements.
#include "AdoConstants.h"
#include "AsideFollowUp.h"
#include "BackendChoice.h"
#include "Errors.h"
#include "FieldInfo.h"
#include "SqlTranslator.h"
#include "StatementWatchdog.h"

#include <QHash>
#include <QSqlDatabase>
#include <QSqlIndex>
#include <QSqlRecord>
#include <QVariantList>
#include <functional>
#include <list>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <unordered_map>

class QSqlError;
class QSqlQuery;
struct pg_result;
struct sqlite3_stmt;

namespace ado {

class AsideConnection;
class AsideRead;
class PgStatementGuard;
class PgTextWidths;
class RecordsetBuffer;

class ConnectionCore {
 public:
  ConnectionCore();
  ~ConnectionCore();
  ConnectionCore(const ConnectionCore&) = delete;
  ConnectionCore& operator=(const ConnectionCore&) = delete;

  // Properties kept as ADO keeps them, whether open or not.
  QString connectionString;
  QString provider = QStringLiteral("MSDASQL");  // ADO's default
  long commandTimeout = 30;
  // PostgreSQL: the server ends the session of a transaction left idle this
  // many seconds (a station stopped in the middle of a save holds its locks
  // and numbering turns until then); 0 never. The process's default unless set.
  long idleTransactionTimeout = defaultIdleTransactionTimeout();
  static long defaultIdleTransactionTimeout();
  static void setDefaultIdleTransactionTimeout(long seconds);
  long connectionTimeout = 15;
  long isolationLevel = adXactReadCommitted;
  long cursorLocation = adUseServer;
  Errors errors;
  // Set before opening by AsideConnection: this connection only reads, beside
  // a first one of the same login that prepared the database (a PostgreSQL
  // session's transactions are read-only). A SQLite file is opened read-only
  // (never created), with a smaller page cache of its own, and a busy file
  // fails the read at once (the caller reads on the first connection); the
  // column hints are the first connection's.
  bool readsOnly = false;
  // The login this connection is opened with is its own (a replication
  // target's register row names it): it is not replaced by the program's
  // login from the environment. Without a user of its own it takes that one.
  bool ownLogin = false;
  // PostgreSQL: the rows of a query outside a transaction (or in one given
  // up whole on a failure) are read through libpq straight, converted as
  // they arrive, instead of through the Qt driver's row-by-row fetch; the
  // values are the same.
  bool readsThroughLibpq = true;
  // SQLite: the rows of a query are stepped on the handle straight (see
  // readSqliteDirect), not fetched through the Qt driver's row cache; the
  // values, the columns and the errors are the same.
  bool readsSqliteDirect = true;

  const QString& name() const { return name_; }
  bool isOpen() const { return open_; }
  // Which opening of any connection of the process this one's current is
  // (0 while closed): what was learnt about one opening serves no other.
  quint64 opening() const { return open_ ? opening_ : 0; }
  const BackendChoice& choice() const { return choice_; }
  Backend backend() const;
  // The Qt connection, free for a statement (a pipelined write finished first).
  QSqlDatabase& db() {
    settle();
    return db_;
  }
  int transactionLevel() const { return tranCount_; }
  // The open transaction's number, never given to another in this process; 0 outside one.
  quint64 transactionId() const { return tranCount_ > 0 ? transactionId_ : 0; }
  QString defaultDatabase() const;
  void setDefaultDatabase(const QString& name);

  // Opens; on failure the error collection holds why and the error is raised.
  void open(const QString& text, const QString& userId, const QString& password);
  void close();

  struct Result {
    std::shared_ptr<RecordsetBuffer> rows;  // the first row set of the batch, if any
    long affected = 0;                      // rows changed by the statements
  };
  // Logs the text as written, translates it and runs its statements in order.
  // A failing statement adds its error to the collection and the batch goes
  // on, as on the original server. Nothing is raised.
  // `log`: false for a text its sender logged already. `arriving` is given
  // the first row set's rows as they come, when they come one by one.
  // `readOnly`: on PostgreSQL the statements run in a read-only transaction
  // of their own, rolled back right after them (a setting they changed goes
  // with it), so that no function they call writes; refused inside an open
  // transaction, which that one would end, and for a text with transaction
  // words. Other engines run the text as it stands (no function a SQLite
  // statement can call here writes).
  Result runBatch(const QString& text, bool wantRows, bool log = true, RowsArriving arriving = {},
                  bool readOnly = false);
  // The link broke during the last batch.
  bool linkBroken() const { return lost_; }

  // While it lives, the next row set read on this connection whose rows are
  // stepped here (SQLite) is handed over while it is read: `give` runs on the
  // reading thread on rows [from, to), every `step` rows from row 0. The rows
  // given may then be read on another thread (see RecordsetBuffer), kept
  // alive there through shared_from_this(), with the columns' types as
  // fields() has them at the first step (copied then, there): a column typed
  // by its values that had none yet ends the handing over when it gets one.
  // The rows after the last step come with the read's result, as do all the
  // rows of a read that gives none.
  class HandOverScope {
   public:
    HandOverScope(ConnectionCore& core, qsizetype step, RowsArriving give);
    ~HandOverScope();
    HandOverScope(const HandOverScope&) = delete;
    HandOverScope& operator=(const HandOverScope&) = delete;

   private:
    ConnectionCore& core_;
  };

  // Runs the read `text` on a second connection of this login, on a worker
  // thread, while this one serves other statements; `then`, when given, runs
  // there too on the rows read, before the read counts as done. Null when it
  // cannot be done there and the caller reads here: on other backends than
  // SQLite and PostgreSQL, inside a transaction (its uncommitted rows are
  // seen only here), closed, or when the second connection could not be
  // opened or broke.
  std::shared_ptr<AsideRead> readAside(const QString& text, std::function<void(const RecordsetBuffer&)> then = {});
  // The same, with a second read made from the first one's rows and run
  // there right after it (AsideRead::followUp); `arriving` is given the first
  // read's rows as they come (see RowsArriving), before `then`.
  std::shared_ptr<AsideRead> readAside(const QString& text, std::function<void(const RecordsetBuffer&)> then,
                                       AsideFollowUp next, RowsArriving arriving = {});
  // Runs statements already translated (a Command's) with their bound
  // values: each statement takes the next `placeholders[i]` of them. With
  // `keep` each statement is prepared once and reused while the connection
  // lives (a DDL statement, closing or a broken link drops them; they are
  // prepared again). Not logged; otherwise as runBatch.
  // `pipelined`: a write may be left running on the server (see
  // Command::setPipelined); only inside a transaction given up whole.
  Result runPrepared(const QStringList& statements, const QList<int>& placeholders, const QVariantList& binds,
                     bool keep, bool wantRows, bool pipelined = false);
  // Runs one statement this layer wrote itself, with bound values (written
  // for the backend, not translated, not logged). False on failure, with the
  // error in the collection. `keep`: kept prepared for the next run of the
  // same text, as a prepared Command's.
  bool runOwn(const QString& sql, const QVariantList& binds, std::shared_ptr<RecordsetBuffer>* rows,
              long* affected, bool keep = false);

  // What writing back to a table needs of the catalogue: its name as
  // stored, its columns and its primary key.
  struct TableShape {
    QString name;
    QSqlRecord columns;
    QSqlIndex key;
  };
  // The table or view of that name (in any case), read from the catalogue
  // the first time and kept until the connection closes or its link breaks,
  // or a connection of this process changes columns (ALTER, DROP; a
  // transaction that did ends: rolled back, they are as before). Null when
  // there is none.
  std::shared_ptr<const TableShape> tableShape(const QString& table);

  // PostgreSQL: the declared width of a text column stored unbounded (see
  // PgTextWidths); 0 when none is known or on other backends.
  int declaredTextWidth(unsigned table, int column);

  // How a transaction takes a failed statement inside it.
  enum class OnFailure {
    // Only the statement is undone and the transaction goes on, as on the
    // original server (PostgreSQL: a savepoint per statement).
    DropStatement,
    // The transaction is given up whole: later statements are refused and
    // the commit rolls back and raises. Nothing is spent on undoing a single
    // statement.
    EndTransaction,
  };

  // The connection's own transaction calls; misuse raises. The way of
  // failing is chosen by the call that begins the outermost level.
  long beginTrans(OnFailure onFailure = OnFailure::DropStatement);
  void commitTrans();
  void rollbackTrans();

  void applyCommandTimeout();
  void applyIdleTransactionTimeout();
  void applyIsolationLevel();

  // Raises error 3704 when closed.
  void requireOpen() const;
  // Raises the first error of the collection, when there is one.
  void raiseIfErrors() const;
  // Adds the error to the collection and raises it.
  [[noreturn]] void fail(const Error& e);
  // The "?" marks of a translation: in each of its statements and in the
  // text as written (-1 where a text does not tokenize).
  struct Marks {
    QList<int> perStatement;
    qsizetype total = 0;
    qsizetype written = 0;
  };
  // The translation of a text for this connection's backend; the last ones
  // are kept (see translations_), for its commands too, with their marks
  // once a command has asked for them.
  TranslatedBatch translate(const QString& text, Marks* marks = nullptr);


 private:
  enum class Word { None, Begin, Commit, Rollback };
  static Word transactionWord(const QString& statement);

  void dropTranslations();

  // Waits for a pipelined write still running; its failure goes to the
  // collection and gives up the transaction.
  void settle();
  void runStatement(const QString& statement, const QVariantList& binds, bool keep, bool wantRows, Result& r);
  bool exec(const QString& sql, const QVariantList& binds, bool keep, bool wantRows,
            std::shared_ptr<RecordsetBuffer>* rows, long* affected);
  std::unique_ptr<QSqlQuery> newQuery();
  // The error a statement failed by WriteFault reports, as this engine's own.
  QSqlError injectedFailure() const;
  // PostgreSQL: a statement text met before (worth a prepared plan).
  bool metAgain(const QString& sql);
  // Session and transaction statements; errors go to the collection when asked.
  bool execPlain(const QString& sql, bool recordError = true);
  QSqlQuery* cachedQuery(const QString& sql);
  QSqlQuery* keptQuery(const QString& sql);
  // SQLite: a Command's prepared statement, prepared from its text as it stands
  // and run by position; null when it does not prepare (the plain run then
  // reports why).
  sqlite3_stmt* keptSqliteStatement(const QString& sql);
  // The same for a write (INSERT, UPDATE, DELETE); null for anything else.
  sqlite3_stmt* keptSqliteWrite(const QString& sql);
  void dropCache();
  // Tells every connection that a statement here changed columns (see schemaChanges).
  void columnsChanged();
  // The statement's rows; a step that fails part-way leaves `failure` set
  // (a short result is never taken for the whole one).
  std::shared_ptr<RecordsetBuffer> readRows(QSqlQuery& q, QSqlError& failure);
  // A query on SQLite prepared, bound and stepped on the handle
  // (see keptWrites_): true when it ran here, `ok` telling how (a failure is
  // recorded); false when it should run through the driver.
  bool readSqliteDirect(const QString& sql, const QVariantList& binds, bool keep,
                        std::shared_ptr<RecordsetBuffer>* rows, bool* ok);
  // PostgreSQL: a query read through libpq (see readsThroughLibpq); false
  // when it is left to the Qt driver, otherwise *ok tells how it went.
  bool readThroughLibpq(const QString& sql, const QVariantList& binds, bool keep,
                        std::shared_ptr<RecordsetBuffer>* rows, long* affected, bool* ok);
  // The columns of `rows` described from libpq's result; false, with nothing
  // described, when a type is not known yet and `loadTypes` is false (the
  // catalogue cannot be read while a result is on its way). The unbounded
  // bpchar columns go to *unboundedTexts.
  bool describePostgresColumns(const pg_result* r, bool loadTypes, RecordsetBuffer& rows, QList<int>* unboundedTexts);
  // A PostgreSQL column's description from its type and the driver's length
  // and precision; true for an unbounded bpchar (its width is looked up).
  bool describePostgres(int oid, int length, int precision, FieldInfo& f);
  // SQLite: a column's type from its declared type, each declaration read once.
  void describeDeclared(const char* declared, FieldInfo& f);
  QString postgresTypeName(int oid);
  void loadPostgresTypes();
  // PostgreSQL: bounds what runs while it lives by the command time-out (see
  // StatementWatchdog); nested bounds keep the outer one.
  StatementWatchdog::Scope bound();
  // `undo` takes a transaction back to before the failed statement.
  void handleFailure(const QSqlError& se, const QString& undo, bool cached);
  void linkLost();
  // A lost-link error, told as the server's silence when the watchdog cut it.
  Error unanswered(Error e);
  void endTransaction();
  // After COMMIT or ROLLBACK: what waited for the end of the transaction.
  void afterTransaction();

  void endTrans(bool commit);
  void beginLevel();
  void commitLevel();
  void rollbackLevel();

  QString name_;
  QSqlDatabase db_;
  BackendChoice choice_;
  bool open_ = false;
  quint64 opening_ = 0;
  int tranCount_ = 0;
  quint64 transactionId_ = 0;
  // The thread the open transaction was begun on, told to vb::OpenTransactions.
  std::optional<std::thread::id> transactionThread_;
  bool wholeOnFailure_ = false;  // the open transaction is OnFailure::EndTransaction
  bool failed_ = false;          // ... and a statement in it failed
  bool lost_ = false;       // the link broke during the current batch
  bool pipelining_ = false;  // the statements being run may be left running
  RowsArriving arriving_;    // the batch's (see runBatch)
  RowsArriving handOver_;    // the next stepped read's (see HandOverScope)
  qsizetype handOverStep_ = 0;
  std::unordered_map<QString, std::unique_ptr<QSqlQuery>> cache_;
  std::unordered_map<QString, std::unique_ptr<QSqlQuery>> kept_;  // Commands' prepared statements
  std::unordered_map<std::string, FieldInfo> declaredTypes_;
  // Qt names every "?" of a statement it prepares, and SQLite looks each name
  // up among those before it: a write of thousands of values took a tenth of
  // a second to prepare. Kept statements, and queries with values, are
  // prepared apart on SQLite.
  struct FinalizeStatement {
    void operator()(sqlite3_stmt* st) const;
  };
  std::unordered_map<QString, std::unique_ptr<sqlite3_stmt, FinalizeStatement>> keptWrites_;
  struct LastWrite {
    QString text;  // held, so that its characters stay those of the statement
    sqlite3_stmt* st = nullptr;
  } lastWrite_;  // the kept write run last
  QHash<QString, int> seen_;
  // Tables read from the catalogue (see tableShape), by their name case-folded.
  std::unordered_map<QString, std::shared_ptr<const TableShape>> shapes_;
  quint64 shapesSeen_ = 0;  // the column changes (schemaChanges) they were read after
  quint64 schemaSeen_ = 0;             // the column changes this connection's statements follow
  bool changedInTransaction_ = false;  // ... one of them made in the open transaction
  // Translations of the texts run lately, least recently used last: a text
  // met again is not translated again. They hold for one backend and for the
  // column hints the translator read (a new set of hints drops them).
  struct Translation {
    QString text;
    TranslatedBatch batch;
    std::optional<Marks> marks;
  };
  std::list<Translation> translations_;
  std::unordered_map<QString, std::list<Translation>::iterator> translationIndex_;
  std::shared_ptr<const void> translationHints_;
  QHash<int, QString> pgTypes_;
  std::unique_ptr<PgTextWidths> textWidths_;        // PostgreSQL only
  std::unique_ptr<PgStatementGuard> statementGuard_;  // PostgreSQL only
  std::unique_ptr<StatementWatchdog> watchdog_;      // PostgreSQL only
  std::unique_ptr<AsideConnection> aside_;           // made by the first readAside
  qintptr socket_ = -1;                              // the PostgreSQL link's socket
};

}  // namespace ado
