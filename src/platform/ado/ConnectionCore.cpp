#include "ConnectionCore.h"

#include "AsideConnection.h"

#include "ConnectionString.h"
#include "ErrorMapper.h"
#include "FieldType.h"
#include "PgStatementGuard.h"
#include "PgTextValues.h"
#include "PgTextWidths.h"
#include "RecordsetBuffer.h"
#include "SqlColumnHints.h"
#include "SqlLexer.h"
#include "SqlTranslator.h"
#include "SqliteFunctions.h"
#include "StatementLog.h"
#include "WriteFault.h"
#include "platform/vb/OpenTransactions.h"
#include "platform/vb/VbError.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>
#include <QStorageInfo>
#include <QSqlRecord>
#include <QSqlResult>
#include <QUrl>
#include <atomic>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>
#include <libpq-fe.h>
#if defined(__GLIBC__)
#include <malloc.h>
#endif
#include <sqlite3.h>

namespace ado {

namespace {

// Statements allocate and free blocks of tens of kilobytes each time they
// run (a temporary table's page cache for an IN list, a sort or a window
// function; a result's rows). By default the C library gives such memory
// back to the system at each free and takes it again at the next statement:
// a system call, an interrupt to every core to forget the mapping, fresh
// zeroed pages, on every statement. Up to 32 MB of freed memory is kept for
// the next statements instead, set once for the process.
void guardarMemoriaLiberada() {
#if defined(__GLIBC__)
  static const bool hecho = [] {
    mallopt(M_MMAP_THRESHOLD, 4 * 1024 * 1024);
    mallopt(M_TRIM_THRESHOLD, 32 * 1024 * 1024);
    return true;
  }();
  (void)hecho;
#endif
}

using Kind = BackendChoice::Kind;

QString nextName() {
  static std::atomic<int> counter{0};
  return QStringLiteral("ado-%1").arg(++counter);
}

// The leading keyword, upper case (run for every statement: no regular expression).
QString firstWord(const QString& sql) {
  qsizetype i = 0;
  while (i < sql.size() && sql.at(i).isSpace()) ++i;
  const qsizetype start = i;
  while (i < sql.size() && sql.at(i).unicode() < 128 && sql.at(i).isLetter()) ++i;
  return sql.mid(start, i - start).toUpper();
}

// Values bound straight on a SQLite statement as Qt's driver would bind them (same
// types, same conversions), without its per-run bookkeeping (bound values re-copied,
// placeholder names built per value), which weighed a third of a bulk write.
int bindSqlite(sqlite3_stmt* st, const QVariantList& binds) {
  int rc = SQLITE_OK;
  for (int i = 0; i < int(binds.size()) && rc == SQLITE_OK; ++i) {
    const QVariant& v = binds.at(i);
    if (v.isNull()) {
      rc = sqlite3_bind_null(st, i + 1);
      continue;
    }
    switch (v.typeId()) {
      case QMetaType::QByteArray: {
        const QByteArray b = v.toByteArray();
        rc = sqlite3_bind_blob(st, i + 1, b.constData(), int(b.size()), SQLITE_TRANSIENT);
        break;
      }
      case QMetaType::Int:
      case QMetaType::Bool: rc = sqlite3_bind_int(st, i + 1, v.toInt()); break;
      case QMetaType::Double: rc = sqlite3_bind_double(st, i + 1, v.toDouble()); break;
      case QMetaType::UInt:
      case QMetaType::LongLong: rc = sqlite3_bind_int64(st, i + 1, v.toLongLong()); break;
      case QMetaType::QString: {
        // As UTF-8, the encoding SQLite files keep by default: UTF-16 would be
        // converted character by character on every value.
        const QString& t = *static_cast<const QString*>(v.constData());
        const QByteArray u = t.toUtf8();
        rc = sqlite3_bind_text(st, i + 1, u.constData(), int(u.size()), SQLITE_TRANSIENT);
        break;
      }
      default: {
        const QString t = v.typeId() == QMetaType::QDateTime ? v.toDateTime().toString(Qt::ISODateWithMs)
                          : v.typeId() == QMetaType::QTime   ? v.toTime().toString(u"hh:mm:ss.zzz")
                                                             : v.toString();
        const QByteArray u = t.toUtf8();
        rc = sqlite3_bind_text(st, i + 1, u.constData(), int(u.size()), SQLITE_TRANSIENT);
        break;
      }
    }
  }
  return rc;
}

// A kept SQLite statement run with its values bound (bindSqlite). Returns SQLITE_DONE, or
// the code Qt reports for a failure (the one sqlite3_reset gives).
int runBoundSqlite(sqlite3_stmt* st, const QVariantList& binds, int* changes) {
  sqlite3_reset(st);
  int rc = bindSqlite(st, binds);
  if (rc == SQLITE_OK) {
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {}
  }
  if (rc == SQLITE_DONE) {
    *changes = sqlite3_changes(sqlite3_db_handle(st));
    sqlite3_reset(st);
    return SQLITE_DONE;
  }
  const int code = sqlite3_reset(st);
  return code != SQLITE_OK ? code : rc;
}

// A write with its values in its text, once: prepared, stepped and finalized
// as SQLite's own shell runs it. -1 when the text does not prepare as one
// statement (the caller's usual run reports why) or gives rows back.
int runSqliteOnce(sqlite3* h, const QString& sql, int* changes, QString* message) {
  const QByteArray texto = sql.toUtf8();
  sqlite3_stmt* st = nullptr;
  const char* resto = nullptr;
  if (sqlite3_prepare_v2(h, texto.constData(), int(texto.size()), &st, &resto) != SQLITE_OK || !st ||
      !QByteArray(resto).trimmed().isEmpty() || sqlite3_column_count(st) != 0) {
    sqlite3_finalize(st);
    return -1;
  }
  const int rc = runBoundSqlite(st, {}, changes);
  if (rc != SQLITE_DONE) *message = QString::fromUtf8(sqlite3_errmsg(h));
  sqlite3_finalize(st);
  return rc;
}

bool isDml(const QString& word) {
  return word == QLatin1String("INSERT") || word == QLatin1String("UPDATE") || word == QLatin1String("DELETE") ||
         word == QLatin1String("REPLACE") || word == QLatin1String("MERGE");
}

bool isDdl(const QString& word) {
  return word == QLatin1String("CREATE") || word == QLatin1String("ALTER") || word == QLatin1String("DROP");
}

bool isQuery(const QString& word) { return word == QLatin1String("SELECT") || word == QLatin1String("WITH"); }

// Changes of columns made by any connection of this process. A statement kept
// prepared on another connection would otherwise run with the columns it was
// prepared for: on SQLite the step prepares it again by itself, but Qt's driver
// sized its first row by the old column count and writes past it (a crash);
// PostgreSQL refuses the old plan ("cached plan must not change result type").
// Every connection compares it with the count it last saw before reusing a
// statement: one load per statement, nothing sent.
std::atomic<quint64> schemaChanges{0};

// DDL that may change the columns a statement already prepared reads.
bool changesColumns(const QString& word) { return word == QLatin1String("ALTER") || word == QLatin1String("DROP"); }

// Statements a server can prepare: DML and queries.
bool preparable(const QString& sql) {
  const QString w = firstWord(sql);
  return isDml(w) || isQuery(w);
}

// Statements worth keeping prepared: plain DML and queries without anything
// Qt would take for a placeholder.
bool cacheable(const QString& sql) { return preparable(sql) && !sql.contains(u'?') && !sql.contains(u':'); }

PGconn* postgresHandle(QSqlDatabase& db) {
  const QVariant h = db.driver()->handle();
  // Qt names the type after the structure libpq's PGconn stands for.
  if (qstrcmp(h.typeName(), "pg_conn*") != 0 && qstrcmp(h.typeName(), "PGconn*") != 0) return nullptr;
  return *static_cast<PGconn* const*>(h.constData());
}

// A server that is slow but answering ends an over-long statement itself
// (statement_timeout) this much before the command time-out, when the
// watchdog cuts the link of a server that does not answer at all: so that
// either is noticed within the time-out.
constexpr long kWatchdogGraceMs = 2000;
long serverTimeoutMs(long seconds) {
  if (seconds <= 0) return 0;
  const long ms = qMin(seconds, long(INT_MAX / 1000 - 60)) * 1000;
  return ms - qMin(kWatchdogGraceMs, ms / 2);
}

// Below this much free room a SQLite file's disk counts as full (its
// journals and shared memory grow by pages of tens of kilobytes).
constexpr qint64 kSqliteRoomNeeded = 1 << 20;

// How long a SQLite reader opened with readsOnly waits for a busy file.
constexpr int kAsideBusyMs = 50;

// Both connections to a SQLite file read it through one memory map of this size.
constexpr const char* kSqliteMmap = "PRAGMA mmap_size=1073741824";

// A SQLite file is opened for reading and writing, or for reading only, and
// never created: the program makes no database of its own accord (kt-initdb does).
QString sqliteUri(const QString& file, bool readsOnly) {
  return QUrl::fromLocalFile(file).toString(QUrl::FullyEncoded) +
         (readsOnly ? QStringLiteral("?mode=ro") : QStringLiteral("?mode=rw"));
}

// What keeps the program from writing a SQLite database, in the user's
// words; empty when neither the file nor its folder is to blame. SQLite
// writes its working files (-wal, -shm) beside the database.
QString sqliteWriteProblem(const QString& file) {
  const QFileInfo f(file);
  if (!f.isWritable())
    return QStringLiteral("No se puede escribir en el archivo de la base de datos %1: es de solo lectura para este "
                          "usuario.")
        .arg(QDir::toNativeSeparators(f.absoluteFilePath()));
  if (!QFileInfo(f.absolutePath()).isWritable())
    return QStringLiteral("No se puede escribir en la carpeta de la base de datos %1: la base de datos necesita "
                          "crear allí sus archivos de trabajo.")
        .arg(QDir::toNativeSeparators(f.absolutePath()));
  return {};
}

// SQLite says "disk I/O error" also when the disk is full (the shared-memory
// file of a WAL database cannot grow): say which, in the users' words.
QString sqliteDiskProblem(const QString& file, const Error& e) {
  const bool full = e.NativeError == native::kDiskFull;
  if (!full && !e.Description.contains(QLatin1String("disk I/O error"), Qt::CaseInsensitive)) return {};
  const QFileInfo f(file);
  const QStorageInfo disco(f.absolutePath());
  if (full || (disco.isValid() && disco.bytesAvailable() < kSqliteRoomNeeded))
    return QStringLiteral("No queda espacio libre en el disco de la base de datos (%1). Libere espacio en el disco y "
                          "vuelva a abrir el programa.")
        .arg(QDir::toNativeSeparators(f.absolutePath()));
  return QStringLiteral("No se pudo leer o escribir el archivo de la base de datos %1: revise el disco.")
      .arg(QDir::toNativeSeparators(f.absoluteFilePath()));
}

sqlite3* sqliteHandle(QSqlDatabase& db) {
  const QVariant h = db.driver()->handle();
  if (qstrcmp(h.typeName(), "sqlite3*") != 0) return nullptr;
  return *static_cast<sqlite3* const*>(h.constData());
}

QString odbcValue(const QString& v) {
  // ODBC braces a value that holds separators.
  if (v.contains(u';') || v.contains(u'{') || v.contains(u'}') || v.contains(u'='))
    return u'{' + QString(v).replace(u"}"_qs, u"}}"_qs) + u'}';
  return v;
}

QString odbcConnectionString(const BackendChoice& c) {
  QString driver = qEnvironmentVariable("KT_ODBC_DRIVER");
  if (driver.isEmpty()) driver = QStringLiteral("FreeTDS");
  QString s = QStringLiteral("DRIVER={%1};SERVER=%2;").arg(driver, odbcValue(c.host));
  if (c.port > 0) s += QStringLiteral("PORT=%1;").arg(c.port);
  s += QStringLiteral("DATABASE=%1;UID=%2;PWD=%3;TDS_Version=7.4;ClientCharset=UTF-8;")
           .arg(odbcValue(c.database), odbcValue(c.user), odbcValue(c.password));
  return s;
}

QString isolationWords(long level) {
  if (level == adXactChaos || level == adXactReadUncommitted) return QStringLiteral("READ UNCOMMITTED");
  if (level == adXactRepeatableRead) return QStringLiteral("REPEATABLE READ");
  if (level == adXactSerializable) return QStringLiteral("SERIALIZABLE");
  return QStringLiteral("READ COMMITTED");
}

[[noreturn]] void raiseError(const Error& e) {
  vb::VbError err(e.Number, e.Description, e.Source);
  err.NativeError = e.NativeError;
  throw err;
}

}  // namespace

ConnectionCore::ConnectionCore() : name_(nextName()) {}

ConnectionCore::~ConnectionCore() { close(); }

Backend ConnectionCore::backend() const { return choice_.backend(); }

QString ConnectionCore::defaultDatabase() const { return choice_.database; }

void ConnectionCore::setDefaultDatabase(const QString& name) {
  errors.Clear();
  if (!open_) {
    choice_.database = name;
    return;
  }
  const QString wanted = name.trimmed();
  if (wanted.compare(choice_.database, Qt::CaseInsensitive) == 0) return;
  if (choice_.kind == Kind::Sqlite && wanted.compare(QFileInfo(choice_.sqliteFile).completeBaseName(),
                                                     Qt::CaseInsensitive) == 0)
    return;
  if (choice_.kind == Kind::SqlServer) {
    if (!execPlain(QStringLiteral("USE [%1]").arg(QString(wanted).replace(u"]"_qs, u"]]"_qs)))) raiseIfErrors();
    choice_.database = wanted;
    return;
  }
  // One file or one PostgreSQL database per connection: no switching.
  fail(ErrorMapper::make(native::kDatabaseNotFound, wanted, choice_.kind));
}

void ConnectionCore::requireOpen() const {
  if (!open_) vb::Raise(adErrObjectClosed);
}

void ConnectionCore::raiseIfErrors() const {
  if (!errors.isEmpty()) raiseError(errors.Item(0));
}

void ConnectionCore::fail(const Error& e) {
  errors.Append(e);
  raiseError(e);
}

void ConnectionCore::open(const QString& text, const QString& userId, const QString& password) {
  if (open_) vb::Raise(adErrObjectOpen);
  errors.Clear();
  if (!text.isEmpty()) connectionString = text;
  const ConnectionString cs = ConnectionString::parse(connectionString);
  if (!cs.provider().isEmpty()) provider = cs.provider();
  choice_ = BackendChoice::choose(cs, userId, password, ownLogin);
  const Kind kind = choice_.kind;

  auto refuse = [&](const QString& why, const QString& sqlState, long nativeError) {
    Error e = ErrorMapper::make(nativeError, {}, kind);
    e.Number = hr::kUnspecified;
    e.Description = why;
    e.SQLState = sqlState;
    fail(e);
  };
  if (!choice_.ok()) refuse(choice_.error, QStringLiteral("IM002"), 0);

  const int timeout = cs.connectTimeout() >= 0 ? cs.connectTimeout() : int(connectionTimeout);
  switch (kind) {
    case Kind::Sqlite:
      // The file must exist: a mistyped name must not silently create a new
      // database (an empty file is an empty database to SQLite).
      if (!QFileInfo(choice_.sqliteFile).isFile())
        refuse(QStringLiteral("No se puede abrir la base de datos: no existe el archivo %1.").arg(choice_.sqliteFile),
               cs.isJetProvider() ? QStringLiteral("3024") : QStringLiteral("42000"), native::kCannotOpenDatabase);
      db_ = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name_);
      db_.setDatabaseName(sqliteUri(choice_.sqliteFile, readsOnly));
      db_.setConnectOptions(QStringLiteral("QSQLITE_OPEN_URI"));
      break;
    case Kind::Postgres:
      db_ = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), name_);
      if (!choice_.host.isEmpty()) db_.setHostName(choice_.host);
      if (choice_.port > 0) db_.setPort(choice_.port);
      db_.setDatabaseName(choice_.database);
      if (!choice_.user.isEmpty()) db_.setUserName(choice_.user);
      if (!choice_.password.isEmpty()) db_.setPassword(choice_.password);
      {
        // Keep-alives notice a link that died while waiting (a cable, a
        // server that went down); a frozen server is the watchdog's.
        QString options = QStringLiteral("keepalives=1;keepalives_idle=30;keepalives_interval=10;keepalives_count=3");
        // libpq bounds the whole opening, the login included.
        if (timeout > 0) options += QStringLiteral(";connect_timeout=%1").arg(qMax(timeout, 2));
        db_.setConnectOptions(options);
      }
      break;
    case Kind::SqlServer:
      db_ = QSqlDatabase::addDatabase(QStringLiteral("QODBC"), name_);
      db_.setDatabaseName(odbcConnectionString(choice_));
      if (timeout > 0) db_.setConnectOptions(QStringLiteral("SQL_ATTR_LOGIN_TIMEOUT=%1").arg(timeout));
      break;
    case Kind::Oracle: break;
  }
  auto abandon = [&](Error e) {
    if (kind == Kind::Sqlite) {
      // SQLite's own words ("unable to open database file") do not say what is wrong.
      if (const QString why = sqliteWriteProblem(choice_.sqliteFile); !why.isEmpty()) {
        e.Description = why;
        e.NativeError = native::kReadOnlyDatabase;
      } else if (const QString disco = sqliteDiskProblem(choice_.sqliteFile, e); !disco.isEmpty()) {
        e.Description = disco;
      } else if (e.Description.contains(QLatin1String("not a database"))) {
        e.Description = QStringLiteral("El archivo %1 no es una base de datos.")
                            .arg(QDir::toNativeSeparators(choice_.sqliteFile));
      }
    }
    watchdog_.reset();
    socket_ = -1;
    db_.close();
    db_ = QSqlDatabase();
    QSqlDatabase::removeDatabase(name_);
    fail(e);
  };
  if (!db_.isValid()) {
    Error e = ErrorMapper::make(0, {}, kind);
    e.Number = hr::kUnspecified;
    e.Description = QStringLiteral("No está instalado el controlador de la base de datos (%1).").arg(
        ErrorMapper::providerName(kind));
    abandon(e);
  }
  guardarMemoriaLiberada();
  if (!db_.open()) {
    Error e = ErrorMapper::fromOpen(db_.lastError(), kind);
    if (kind == Kind::Sqlite && cs.isJetProvider()) e.SQLState = QStringLiteral("3051");
    abandon(e);
  }

  if (kind == Kind::Postgres) {
    if (PGconn* pg = postgresHandle(db_)) socket_ = PQsocket(pg);
    watchdog_ = std::make_unique<StatementWatchdog>();
  }
  bool ready = true;
  if (kind == Kind::Sqlite && readsOnly) {
    // The first connection chose the journal and writes; this one reads the
    // file through the same memory map, with a cache a quarter of the
    // first's (it reads pages, never keeps a list's worth of them).
    for (const char* pragma : {"PRAGMA query_only=1", "PRAGMA cache_size=-16384", kSqliteMmap})
      ready = ready && execPlain(QString::fromLatin1(pragma));
  } else if (kind == Kind::Sqlite) {
    // WAL and NORMAL: a commit is one write, not an fsync per statement. The default 2 MB page
    // cache against a file of a hundred MB and more re-reads pages on every grid page and every
    // index update of a bulk write: the file is read through a memory map (no copy, no system
    // call per page) and up to 64 MB of pages stay in the cache, grown only as used
    // (bench/sqlite_cache_bench).
    for (const char* pragma : {"PRAGMA journal_mode=WAL", "PRAGMA synchronous=NORMAL", "PRAGMA foreign_keys=ON",
                               "PRAGMA cache_size=-65536", kSqliteMmap})
      ready = ready && execPlain(QString::fromLatin1(pragma));
    // SQLite opens a file it may not write for reading only, without a word.
    if (sqlite3* h = sqliteHandle(db_); ready && h && sqlite3_db_readonly(h, "main") == 1) {
      Error e = ErrorMapper::make(native::kReadOnlyDatabase, {}, kind);
      e.Number = hr::kUnspecified;  // as every other failure to open
      errors.Append(e);
      ready = false;
    }
  } else if (kind == Kind::SqlServer) {
    // The program writes dates day first.
    ready = execPlain(QStringLiteral("SET DATEFORMAT dmy"));
  }
  QString why;
  const auto prepare = [&] {
    if (kind != Kind::Sqlite || !readsOnly) return prepareBackend(db_, backend(), &why);
    // A SQLite reader takes the first connection's functions and collation;
    // the column hints are the process's, read by the first connection.
    sqlite3* h = sqliteHandle(db_);
    return h && SqliteFunctions::install(h, &why);
  };
  if (ready && !prepare()) {
    Error e = ErrorMapper::make(0, {}, kind);
    e.Number = hr::kUnspecified;
    e.Description = QStringLiteral("No se pudo preparar la base de datos: %1").arg(why);
    errors.Append(e);
    ready = false;
  }
  // A reader beside the first connection never writes, whatever it is sent.
  if (ready && readsOnly && kind == Kind::Postgres)
    ready = execPlain(QStringLiteral("SET default_transaction_read_only = on"));
  if (!ready) {
    const Error first = errors.Item(0);
    errors.Clear();
    abandon(first);
  }
  open_ = true;
  static std::atomic<quint64> openings{0};
  opening_ = ++openings;
  schemaSeen_ = schemaChanges.load(std::memory_order_acquire);  // nothing kept prepared yet
  endTransaction();
  if (kind == Kind::Postgres) {
    loadPostgresTypes();
    textWidths_ = std::make_unique<PgTextWidths>();
    statementGuard_ = std::make_unique<PgStatementGuard>();
  }
  applyCommandTimeout();
  applyIdleTransactionTimeout();
  applyIsolationLevel();
}

void ConnectionCore::close() {
  aside_.reset();
  if (!open_) return;
  if (tranCount_ > 0) execPlain(QStringLiteral("ROLLBACK"), false);
  endTransaction();
  statementGuard_.reset();  // its statements end with the session
  dropCache();
  shapes_.clear();
  dropTranslations();  // the next opening may choose another backend
  seen_.clear();
  textWidths_.reset();
  open_ = false;
  db_.close();
  db_ = QSqlDatabase();
  QSqlDatabase::removeDatabase(name_);
  watchdog_.reset();
  socket_ = -1;
}

std::shared_ptr<AsideRead> ConnectionCore::readAside(const QString& text,
                                                     std::function<void(const RecordsetBuffer&)> then) {
  return readAside(text, std::move(then), AsideFollowUp{});
}

std::shared_ptr<AsideRead> ConnectionCore::readAside(const QString& text,
                                                     std::function<void(const RecordsetBuffer&)> then,
                                                     AsideFollowUp next, RowsArriving arriving) {
  if (!open_ || (choice_.kind != Kind::Postgres && choice_.kind != Kind::Sqlite) || tranCount_ > 0) return nullptr;
  // Made once per opening (closing ends it); one that broke is not tried again.
  if (!aside_)
    aside_ = std::make_unique<AsideConnection>(AsideConnection::Login{
        connectionString, choice_.user, choice_.password, commandTimeout, connectionTimeout, isolationLevel});
  return aside_->send(text, std::move(then), std::move(next), std::move(arriving));
}

StatementWatchdog::Scope ConnectionCore::bound() {
  const long ms = commandTimeout > 0 ? qMin(commandTimeout, long(INT_MAX / 1000 - 60)) * 1000 : 0;
  return StatementWatchdog::Scope(watchdog_.get(), socket_, std::chrono::milliseconds(ms));
}

void ConnectionCore::applyCommandTimeout() {
  if (!open_) return;
  const long seconds = commandTimeout;
  switch (choice_.kind) {
    case Kind::Sqlite:
      // A reader beside the first connection does not wait for a busy file:
      // the read is done on the first one instead.
      if (sqlite3* h = sqliteHandle(db_))
        sqlite3_busy_timeout(h, readsOnly                ? kAsideBusyMs
                                : seconds > 0 ? int(qMin(seconds * 1000L, long(INT_MAX)))
                                              : INT_MAX);
      break;
    case Kind::Postgres:
      execPlain(QStringLiteral("SET statement_timeout = %1").arg(serverTimeoutMs(seconds)), false);
      break;
    default: break;
  }
}

namespace {
// A save sends its statements one after another and never waits for the
// user inside its transaction: a minute idle there is a station that stopped.
std::atomic<long> idleTransactionDefault{60};
}  // namespace

long ConnectionCore::defaultIdleTransactionTimeout() { return idleTransactionDefault.load(); }
void ConnectionCore::setDefaultIdleTransactionTimeout(long seconds) { idleTransactionDefault.store(qMax(0L, seconds)); }

void ConnectionCore::applyIdleTransactionTimeout() {
  if (!open_ || choice_.kind != Kind::Postgres) return;
  // 0 leaves the server's own setting (its configuration, the database's or the login's).
  if (idleTransactionTimeout <= 0) {
    execPlain(QStringLiteral("SET idle_in_transaction_session_timeout TO DEFAULT"), false);
    return;
  }
  const long ms = qMin(idleTransactionTimeout, long(INT_MAX / 1000)) * 1000;
  execPlain(QStringLiteral("SET idle_in_transaction_session_timeout = %1").arg(ms), false);
}

void ConnectionCore::applyIsolationLevel() {
  if (!open_) return;
  switch (choice_.kind) {
    case Kind::Postgres:
      execPlain(QStringLiteral("SET SESSION CHARACTERISTICS AS TRANSACTION ISOLATION LEVEL ") +
                    isolationWords(isolationLevel),
                false);
      break;
    case Kind::SqlServer:
      execPlain(QStringLiteral("SET TRANSACTION ISOLATION LEVEL ") + isolationWords(isolationLevel), false);
      break;
    default: break;  // SQLite: readers never wait for writers in WAL mode
  }
}

// ---- running statements ----------------------------------------------------

ConnectionCore::Word ConnectionCore::transactionWord(const QString& statement) {
  static const QRegularExpression begin(
      QStringLiteral("^\\s*BEGIN(\\s+(DEFERRED|IMMEDIATE|EXCLUSIVE|DISTRIBUTED))?"
                     "(\\s+(TRAN|TRANSACTION|WORK)(\\s+[\\w@]+)?)?\\s*;?\\s*$"),
      QRegularExpression::CaseInsensitiveOption);
  static const QRegularExpression commit(
      QStringLiteral("^\\s*(COMMIT(\\s+(TRAN|TRANSACTION|WORK)(\\s+[\\w@]+)?)?|END\\s+(TRAN|TRANSACTION))\\s*;?\\s*$"),
      QRegularExpression::CaseInsensitiveOption);
  static const QRegularExpression rollback(
      QStringLiteral("^\\s*ROLLBACK(\\s+(TRAN|TRANSACTION|WORK)(\\s+[\\w@]+)?)?\\s*;?\\s*$"),
      QRegularExpression::CaseInsensitiveOption);
  if (statement.size() > 64) return Word::None;
  if (begin.match(statement).hasMatch()) return Word::Begin;
  if (commit.match(statement).hasMatch()) return Word::Commit;
  if (rollback.match(statement).hasMatch()) return Word::Rollback;
  return Word::None;
}

ConnectionCore::Result ConnectionCore::runBatch(const QString& text, bool wantRows, bool log, RowsArriving arriving,
                                               bool readOnly) {
  Result r;
  arriving_ = std::move(arriving);
  struct Done {
    RowsArriving& arriving;
    ~Done() { arriving = nullptr; }
  } done{arriving_};
  std::optional<StatementLog::Timed> timed;
  if (log) timed.emplace(name_, text);
  if (log) StatementLog::toFile(text);
  lost_ = false;
  const TranslatedBatch batch = translate(text);
  if (!batch.ok()) {
    errors.Append(ErrorMapper::make(native::kSyntax, batch.error, choice_.kind));
    return r;
  }
  // The read-only transaction is the server's alone: begun and ended here,
  // it never meets the connection's own transaction level.
  const bool ownTransaction = readOnly && choice_.kind == Kind::Postgres;
  if (ownTransaction) {
    const auto refuse = [&](const QString& why) {
      Error e = ErrorMapper::make(0, {}, choice_.kind);
      e.Number = hr::kCommandText;
      e.Description = why;
      errors.Append(e);
    };
    if (tranCount_ > 0) {
      refuse(QStringLiteral("Una consulta de solo lectura no se lee dentro de una transacción abierta."));
      return r;
    }
    for (const QString& statement : batch.statements) {
      if (transactionWord(statement) != Word::None) {
        refuse(QStringLiteral("Una consulta de solo lectura no abre ni termina transacciones."));
        return r;
      }
    }
    if (!execPlain(QStringLiteral("START TRANSACTION READ ONLY"))) return r;
  }
  for (const QString& statement : batch.statements) {
    if (lost_) break;  // nothing more can reach the server
    runStatement(statement, {}, false, wantRows, r);
  }
  if (ownTransaction && !lost_) execPlain(QStringLiteral("ROLLBACK"));
  return r;
}

ConnectionCore::Result ConnectionCore::runPrepared(const QStringList& statements, const QList<int>& placeholders,
                                                   const QVariantList& binds, bool keep, bool wantRows,
                                                   bool pipelined) {
  Result r;
  lost_ = false;
  // One statement alone: with several, a later one would wait for the
  // earlier anyway.
  pipelining_ = pipelined && statements.size() == 1 && tranCount_ > 0 && wholeOnFailure_;
  qsizetype next = 0;
  for (qsizetype i = 0; i < statements.size() && !lost_; ++i) {
    const qsizetype n = placeholders.value(i);
    runStatement(statements.at(i), n == binds.size() ? binds : binds.mid(next, n), keep, wantRows, r);
    next += n;
  }
  pipelining_ = false;
  return r;
}

void ConnectionCore::settle() {
  if (!statementGuard_ || !statementGuard_->pending()) return;
  const StatementWatchdog::Scope limit = bound();
  QSqlError e;
  if (!statementGuard_->settle(postgresHandle(db_), &e)) handleFailure(e, {}, false);
}

void ConnectionCore::runStatement(const QString& statement, const QVariantList& binds, bool keep, bool wantRows,
                                  Result& r) {
  switch (transactionWord(statement)) {
    case Word::Begin: beginLevel(); break;
    case Word::Commit: commitLevel(); break;
    case Word::Rollback: rollbackLevel(); break;
    case Word::None: exec(statement, binds, keep, wantRows, &r.rows, &r.affected); break;
  }
}

bool ConnectionCore::runOwn(const QString& sql, const QVariantList& binds, std::shared_ptr<RecordsetBuffer>* rows,
                            long* affected, bool keep) {
  lost_ = false;
  return exec(sql, binds, keep, rows != nullptr, rows, affected);
}

bool ConnectionCore::exec(const QString& sql, const QVariantList& binds, bool keep, bool wantRows,
                          std::shared_ptr<RecordsetBuffer>* rows, long* affected) {
  settle();
  if (failed_ && tranCount_ > 0) {
    // The transaction is lost already: nothing more reaches the server.
    errors.Append(ErrorMapper::make(native::kUncommittableTransaction, {}, choice_.kind));
    return false;
  }
  if (WriteFault::armed() && WriteFault::failsNow(name_, sql)) {
    handleFailure(injectedFailure(), {}, false);
    return false;
  }
  const StatementWatchdog::Scope limit = bound();  // the rows are read within it too
  if (const quint64 changes = schemaChanges.load(std::memory_order_acquire); changes != schemaSeen_) {
    schemaSeen_ = changes;
    dropCache();
    // SQLite prepares against the schema this connection read last; only a
    // statement's step notices the change and prepares it again, too late for
    // Qt's driver. A read of the catalogue makes the connection read it anew.
    if (sqlite3* h = choice_.kind == Kind::Sqlite ? sqliteHandle(db_) : nullptr)
      sqlite3_exec(h, "SELECT 1 FROM sqlite_master WHERE 0", nullptr, nullptr, nullptr);
  }
  if (bool ok = false; readThroughLibpq(sql, binds, keep, wantRows ? rows : nullptr, affected, &ok)) return ok;
  std::unique_ptr<QSqlQuery> own;
  QSqlQuery* q = nullptr;
  bool cached = false;
  bool ok = false;
  QString undo;
  if (statementGuard_ && tranCount_ > 0) {
    // On PostgreSQL a failed statement would doom the whole transaction; the
    // original server only drops the statement (see PgStatementGuard). A
    // transaction given up whole on a failure needs no such guard.
    own = newQuery();
    q = own.get();
    const bool reuse = keep ? preparable(sql) : cacheable(sql) && metAgain(sql);
    const PgStatementGuard::Outcome o = statementGuard_->run(*q, sql, binds, reuse, !wholeOnFailure_,
                                                             postgresHandle(db_), wantRows, pipelining_);
    if (o.direct) {
      if (!o.ok) {
        handleFailure(o.error, o.undo, false);
        return false;
      }
      if (changesColumns(firstWord(sql))) columnsChanged();
      if (affected && o.affected > 0) *affected += o.affected;
      return true;
    }
    ok = o.ok;
    undo = o.undo;
  } else {
    // A write whose rows are wanted back (RETURNING) goes through the driver, which reads them.
    if (sqlite3_stmt* st = keep && choice_.kind == Kind::Sqlite ? keptSqliteWrite(sql) : nullptr;
        st && sqlite3_bind_parameter_count(st) == binds.size() && !(wantRows && sqlite3_column_count(st) > 0)) {
      int changes = 0;
      const int rc = runBoundSqlite(st, binds, &changes);
      if (rc != SQLITE_DONE) {
        const QSqlError se(QStringLiteral("Unable to fetch row"),
                           QString::fromUtf8(sqlite3_errmsg(sqlite3_db_handle(st))), QSqlError::StatementError,
                           QString::number(rc));
        handleFailure(se, {}, true);
        return false;
      }
      if (affected && changes > 0) *affected += changes;
      return true;
    }
    if (sqlite3* h = !keep && binds.isEmpty() && choice_.kind == Kind::Sqlite && isDml(firstWord(sql))
                         ? sqliteHandle(db_)
                         : nullptr) {
      // Writes with their values in the text are seldom sent twice: Qt's query
      // object would only add its placeholder scan and its bookkeeping.
      int changes = 0;
      QString message;
      if (const int rc = runSqliteOnce(h, sql, &changes, &message); rc == SQLITE_DONE) {
        if (affected && changes > 0) *affected += changes;
        return true;
      } else if (rc != -1) {
        // As Qt's driver reports a step that fails.
        handleFailure(QSqlError(QStringLiteral("Unable to fetch row"), message, QSqlError::ConnectionError,
                                QString::number(rc)),
                      {}, false);
        return false;
      }
    }
    // Queries with their values in the text too: the driver would prepare them
    // from UTF-16 and copy each row into its cache before handing it over. A
    // text met before is kept prepared, as the driver's cache kept it.
    if (bool done = false; choice_.kind == Kind::Sqlite && readsSqliteDirect && wantRows && rows && !*rows && isQuery(firstWord(sql)) &&
                           readSqliteDirect(sql, binds, keep || (binds.isEmpty() && metAgain(sql)), rows, &done))
      return done;
    q = keep ? keptQuery(sql) : binds.isEmpty() ? cachedQuery(sql) : nullptr;
    cached = q != nullptr;
    if (cached) {
      for (qsizetype i = 0; i < binds.size(); ++i) q->bindValue(int(i), binds.at(i));
      ok = q->exec();
    } else {
      own = newQuery();
      q = own.get();
      if (binds.isEmpty()) {
        ok = q->exec(sql);
      } else if ((ok = q->prepare(sql))) {
        for (const QVariant& v : binds) q->addBindValue(v);
        ok = q->exec();
      }
    }
  }
  if (!ok) {
    const QSqlError se = q->lastError();
    q->finish();
    handleFailure(se, undo, cached);
    return false;
  }
  const QString word = firstWord(sql);
  if (q->isSelect()) {
    if (wantRows && rows && !*rows) {
      QSqlError failure;
      *rows = readRows(*q, failure);
      if (failure.isValid()) {
        rows->reset();
        q->finish();
        handleFailure(failure, undo, cached);
        return false;
      }
    }
  } else if (affected && (choice_.kind != Kind::Sqlite || isDml(word))) {
    const int n = q->numRowsAffected();
    if (n > 0) *affected += n;
  }
  q->finish();
  if (isDdl(word)) dropCache();  // prepared plans may read a changed table
  if (changesColumns(word)) columnsChanged();
  if (textWidths_ && (isDdl(word) || word == QLatin1String("COMMENT"))) textWidths_->forget();
  return true;
}

QSqlError ConnectionCore::injectedFailure() const {
  // As each engine reports a constraint (a trigger's refusal) on a statement.
  const QString message = QString::fromLatin1(WriteFault::kMessage);
  switch (choice_.kind) {
    case Kind::Sqlite:
      return QSqlError(QStringLiteral("Unable to fetch row"), message, QSqlError::StatementError,
                       QStringLiteral("1811"));
    case Kind::Postgres:
      return QSqlError({}, QStringLiteral("ERROR:  ") + message, QSqlError::StatementError, QStringLiteral("23514"));
    default: return QSqlError({}, message, QSqlError::StatementError, QStringLiteral("547"));
  }
}

std::unique_ptr<QSqlQuery> ConnectionCore::newQuery() {
  auto q = std::make_unique<QSqlQuery>(db_);
  q->setForwardOnly(true);
  q->setNumericalPrecisionPolicy(QSql::HighPrecision);
  return q;
}

bool ConnectionCore::metAgain(const QString& sql) {
  if (seen_.size() > 4096) seen_.clear();
  return ++seen_[sql] >= 2;
}

void ConnectionCore::handleFailure(const QSqlError& se, const QString& undo, bool cached) {
  Error e = ErrorMapper::fromStatement(se, choice_.kind);
  if (ErrorMapper::isConnectionLost(e) && choice_.kind == Kind::Postgres && se.nativeErrorCode().isEmpty()) {
    // Qt's own failures carry no SQLSTATE either: ask the server whether it is there.
    const StatementWatchdog::Scope limit = bound();
    QSqlQuery probe(db_);
    if (probe.exec(QStringLiteral("SELECT 1")) || !probe.lastError().nativeErrorCode().isEmpty()) {
      e.NativeError = 0;
      e.Number = hr::kCommandText;
      e.SQLState = QStringLiteral("HY000");
    }
  }
  if (ErrorMapper::isConnectionLost(e)) {
    errors.Append(unanswered(e));
    linkLost();
    return;
  }
  errors.Append(e);
  if (tranCount_ > 0 && wholeOnFailure_) failed_ = true;
  if (!undo.isEmpty()) execPlain(undo, false);
  if (cached && choice_.kind == Kind::Postgres) dropCache();  // e.g. a plan made stale by another connection
  if (choice_.kind == Kind::Sqlite && tranCount_ > 0) {
    // Some failures (disk full, I/O) make SQLite roll the transaction back.
    if (sqlite3* h = sqliteHandle(db_); h && sqlite3_get_autocommit(h)) endTransaction();
  }
}

bool ConnectionCore::execPlain(const QString& sql, bool recordError) {
  settle();
  const StatementWatchdog::Scope limit = bound();
  QSqlQuery q(db_);
  if (q.exec(sql)) return true;
  const QSqlError se = q.lastError();
  if (!recordError) return false;
  const Error e = ErrorMapper::fromStatement(se, choice_.kind);
  const bool lost = ErrorMapper::isConnectionLost(e);
  errors.Append(lost ? unanswered(e) : e);
  if (lost) linkLost();
  return false;
}

Error ConnectionCore::unanswered(Error e) {
  if (!watchdog_ || !watchdog_->hasCut()) return e;
  // The link was cut because the server stopped answering: say so, and mark
  // it (the ODBC state of an expired time-out) so that no caller waits on
  // that server again to reconnect silently.
  e.Description = QStringLiteral("El servidor de la base de datos no respondió en %1 segundos.").arg(commandTimeout);
  e.SQLState = QLatin1String(kStateNoAnswer);
  return e;
}

void ConnectionCore::linkLost() {
  lost_ = true;
  endTransaction();  // the server dropped it with the link
  dropCache();
  shapes_.clear();
  if (statementGuard_) statementGuard_->reset();
}

QSqlQuery* ConnectionCore::cachedQuery(const QString& sql) {
  if (choice_.kind == Kind::SqlServer || !cacheable(sql)) return nullptr;
  if (auto it = cache_.find(sql); it != cache_.end()) return it->second.get();
  // Worth keeping only for a text met before: a script of one-off literal
  // statements would otherwise fill the cache and drop the kept ones with it.
  if (!metAgain(sql)) return nullptr;
  if (cache_.size() >= 64) {
    // A full cache leaves the statements kept on purpose (and, on SQLite, its
    // kept writes) alone.
    if (choice_.kind == Kind::Sqlite) cache_.clear();
    else dropCache();
  }
  auto q = newQuery();
  if (!q->prepare(sql)) return nullptr;  // the plain run reports the error
  return cache_.emplace(sql, std::move(q)).first->second.get();
}

namespace {

qsizetype placeholdersIn(const QString& sql) {
  SqlTokens tokens;
  if (!SqlLexer::tokenize(sql, tokens, nullptr)) return -1;
  qsizetype n = 0;
  for (const SqlToken& t : tokens)
    if (t.isOp("?")) ++n;
  return n;
}

ConnectionCore::Marks countMarks(const QString& text, const TranslatedBatch& batch) {
  ConnectionCore::Marks m;
  for (const QString& s : batch.statements) {
    const qsizetype n = placeholdersIn(s);
    m.perStatement << int(n);
    m.total += n;
  }
  m.written = placeholdersIn(text);
  return m;
}

}  // namespace

TranslatedBatch ConnectionCore::translate(const QString& text, Marks* marks) {
  // Long texts (bulk inserts with their values) seldom come again.
  constexpr qsizetype kLongestKept = 4096;
  constexpr size_t kTranslationsKept = 256;
  if (text.size() > kLongestKept) {
    TranslatedBatch batch = SqlTranslator::translate(text, backend());
    if (marks && batch.ok()) *marks = countMarks(text, batch);
    return batch;
  }
  std::shared_ptr<const void> hints = SqlColumnHints::snapshot();
  if (hints != translationHints_) {
    dropTranslations();
    translationHints_ = std::move(hints);
  }
  auto it = translationIndex_.find(text);
  if (it != translationIndex_.end()) {
    translations_.splice(translations_.begin(), translations_, it->second);
  } else {
    if (translations_.size() >= kTranslationsKept) {
      translationIndex_.erase(translations_.back().text);
      translations_.pop_back();
    }
    translations_.push_front({text, SqlTranslator::translate(text, backend()), std::nullopt});
    it = translationIndex_.emplace(text, translations_.begin()).first;
  }
  Translation& t = *it->second;
  if (marks && t.batch.ok()) {
    if (!t.marks) t.marks = countMarks(text, t.batch);
    *marks = *t.marks;
  }
  return t.batch;
}

void ConnectionCore::dropTranslations() {
  translationIndex_.clear();
  translations_.clear();
  translationHints_.reset();
}

QSqlQuery* ConnectionCore::keptQuery(const QString& sql) {
  if (auto it = kept_.find(sql); it != kept_.end()) return it->second.get();
  if (kept_.size() >= 256) kept_.clear();
  auto q = newQuery();
  if (!q->prepare(sql)) return nullptr;  // the plain run reports the error
  return kept_.emplace(sql, std::move(q)).first->second.get();
}

void ConnectionCore::FinalizeStatement::operator()(sqlite3_stmt* st) const { sqlite3_finalize(st); }

sqlite3_stmt* ConnectionCore::keptSqliteWrite(const QString& sql) {
  // A Command runs its one text row after row: the very same string is known
  // without hashing and comparing its whole text again.
  if (lastWrite_.st && sql.constData() == lastWrite_.text.constData() && sql.size() == lastWrite_.text.size())
    return lastWrite_.st;
  sqlite3_stmt* st = isDml(firstWord(sql)) ? keptSqliteStatement(sql) : nullptr;
  if (st) lastWrite_ = {sql, st};
  return st;
}

sqlite3_stmt* ConnectionCore::keptSqliteStatement(const QString& sql) {
  if (auto it = keptWrites_.find(sql); it != keptWrites_.end()) return it->second.get();
  sqlite3* h = sqliteHandle(db_);
  if (!h) return nullptr;
  if (keptWrites_.size() >= 256) {
    keptWrites_.clear();
    lastWrite_ = {};
  }
  const QByteArray texto = sql.toUtf8();
  sqlite3_stmt* st = nullptr;
  const char* resto = nullptr;
  if (sqlite3_prepare_v3(h, texto.constData(), int(texto.size()), SQLITE_PREPARE_PERSISTENT, &st, &resto) != SQLITE_OK ||
      !st || !QByteArray(resto).trimmed().isEmpty()) {
    sqlite3_finalize(st);
    return nullptr;
  }
  return keptWrites_.emplace(sql, std::unique_ptr<sqlite3_stmt, FinalizeStatement>(st)).first->second.get();
}

std::shared_ptr<const ConnectionCore::TableShape> ConnectionCore::tableShape(const QString& table) {
  if (const quint64 changes = schemaChanges.load(std::memory_order_acquire); changes != shapesSeen_) {
    shapes_.clear();
    shapesSeen_ = changes;
  }
  const QString key = table.toCaseFolded();
  if (auto it = shapes_.find(key); it != shapes_.end()) return it->second;
  QSqlDatabase& db = this->db();
  auto shape = std::make_shared<TableShape>();
  for (auto type : {QSql::Tables, QSql::Views}) {
    for (const QString& name : db.tables(type))
      if (name.compare(table, Qt::CaseInsensitive) == 0) shape->name = name;
    if (!shape->name.isEmpty()) break;
  }
  if (shape->name.isEmpty()) return nullptr;
  shape->columns = db.record(shape->name);
  shape->key = db.primaryIndex(shape->name);
  // No columns: the catalogue could not be read (a broken link); asked again next time.
  if (!shape->columns.isEmpty()) shapes_.emplace(key, shape);
  return shape;
}

void ConnectionCore::dropCache() {
  cache_.clear();
  kept_.clear();
  lastWrite_ = {};
  keptWrites_.clear();
  if (statementGuard_) {
    statementGuard_->forget();
    if (tranCount_ == 0 && !lost_) {
      const StatementWatchdog::Scope limit = bound();
      statementGuard_->flush(db_);
    }
  }
}

void ConnectionCore::columnsChanged() {
  // Told again when the transaction ends: until then the other connections
  // still read, and may prepare against, the columns as they were.
  if (tranCount_ > 0) changedInTransaction_ = true;
  schemaSeen_ = schemaChanges.fetch_add(1, std::memory_order_acq_rel) + 1;
}

void ConnectionCore::endTransaction() {
  if (changedInTransaction_) {
    // Told to this connection too: rolled back, the columns are again those
    // before the change, not those its statements were last prepared for.
    changedInTransaction_ = false;
    schemaChanges.fetch_add(1, std::memory_order_acq_rel);
  }
  tranCount_ = 0;
  if (transactionThread_) vb::OpenTransactions::ended(*transactionThread_);
  transactionThread_.reset();
  wholeOnFailure_ = false;
  failed_ = false;
  if (statementGuard_) statementGuard_->transactionEnded();
}

void ConnectionCore::afterTransaction() {
  if (statementGuard_ && tranCount_ == 0 && !lost_) {
    const StatementWatchdog::Scope limit = bound();
    statementGuard_->flush(db_);
  }
}

// ---- transactions ------------------------------------------------------------

void ConnectionCore::beginLevel() {
  if (tranCount_ == 0) {
    const QString sql = choice_.kind == Kind::Sqlite      ? QStringLiteral("BEGIN IMMEDIATE")
                        : choice_.kind == Kind::Postgres ? QStringLiteral("BEGIN")
                                                         : QStringLiteral("BEGIN TRANSACTION");
    if (!execPlain(sql)) return;
    static std::atomic<quint64> transactions{0};
    transactionId_ = transactions.fetch_add(1, std::memory_order_relaxed) + 1;
    transactionThread_ = std::this_thread::get_id();
    vb::OpenTransactions::began(*transactionThread_);
    StatementLog::transactionBegan();
  }
  ++tranCount_;
}

void ConnectionCore::commitLevel() {
  if (tranCount_ == 0) {
    errors.Append(ErrorMapper::make(native::kCommitWithoutBegin, {}, choice_.kind));
    return;
  }
  if (--tranCount_ > 0) return;
  settle();  // a pipelined write that failed fails the commit
  // PostgreSQL answers the COMMIT of a transaction a failure aborted with a
  // silent ROLLBACK: that must not pass for a commit.
  bool lostAlready = failed_;
  if (choice_.kind == Kind::Postgres)
    if (PGconn* c = postgresHandle(db_); c && PQtransactionStatus(c) == PQTRANS_INERROR) lostAlready = true;
  if (WriteFault::armed() && WriteFault::commitFails(name_)) {
    // As a commit the engine refuses (a deferred constraint): rolled back.
    endTransaction();
    execPlain(QStringLiteral("ROLLBACK"), false);
    errors.Append(ErrorMapper::fromStatement(injectedFailure(), choice_.kind));
    afterTransaction();
    return;
  }
  endTransaction();
  if (lostAlready) {
    execPlain(QStringLiteral("ROLLBACK"), false);
    errors.Append(ErrorMapper::make(native::kUncommittableTransaction, {}, choice_.kind));
    afterTransaction();
    return;
  }
  bool committed =
      execPlain(choice_.kind == Kind::SqlServer ? QStringLiteral("COMMIT TRANSACTION") : QStringLiteral("COMMIT"));
  // A failed commit ends the transaction all the same, rolled back.
  if (choice_.kind == Kind::Sqlite) {
    if (sqlite3* h = sqliteHandle(db_); h && !sqlite3_get_autocommit(h)) {
      execPlain(QStringLiteral("ROLLBACK"), false);
      committed = false;
    }
  }
  if (committed) StatementLog::transactionCommitted();
  afterTransaction();
}

void ConnectionCore::rollbackLevel() {
  if (tranCount_ == 0) {
    errors.Append(ErrorMapper::make(native::kRollbackWithoutBegin, {}, choice_.kind));
    return;
  }
  if (statementGuard_ && statementGuard_->pending()) {
    // What a pipelined write did is rolled back with the rest, its failure with it.
    const StatementWatchdog::Scope limit = bound();
    QSqlError ignored;
    statementGuard_->settle(postgresHandle(db_), &ignored);
  }
  endTransaction();
  execPlain(choice_.kind == Kind::SqlServer ? QStringLiteral("ROLLBACK TRANSACTION") : QStringLiteral("ROLLBACK"));
  afterTransaction();
}

long ConnectionCore::beginTrans(OnFailure onFailure) {
  requireOpen();
  errors.Clear();
  const bool outermost = tranCount_ == 0;
  beginLevel();
  raiseIfErrors();
  if (outermost) wholeOnFailure_ = onFailure == OnFailure::EndTransaction;
  return tranCount_;
}

void ConnectionCore::endTrans(bool commit) {
  requireOpen();
  errors.Clear();
  if (tranCount_ == 0) vb::Raise(hr::kNoTransaction, QStringLiteral("No hay ninguna transacción activa."));
  if (commit) commitLevel();
  else rollbackLevel();
  raiseIfErrors();
}

void ConnectionCore::commitTrans() { endTrans(true); }
void ConnectionCore::rollbackTrans() { endTrans(false); }

// ---- reading rows ----------------------------------------------------------------

void ConnectionCore::loadPostgresTypes() {
  const StatementWatchdog::Scope limit = bound();
  QSqlQuery q(db_);
  q.setForwardOnly(true);
  if (!q.exec(QStringLiteral("SELECT oid, typname FROM pg_type"))) return;
  while (q.next()) pgTypes_.insert(q.value(0).toInt(), q.value(1).toString());
}

QString ConnectionCore::postgresTypeName(int oid) {
  auto it = pgTypes_.constFind(oid);
  if (it == pgTypes_.constEnd()) {
    loadPostgresTypes();  // a type made after the connection opened
    it = pgTypes_.constFind(oid);
    if (it == pgTypes_.constEnd()) return {};
  }
  return *it;
}

int ConnectionCore::declaredTextWidth(unsigned table, int column) {
  const StatementWatchdog::Scope limit = bound();
  return textWidths_ ? textWidths_->width(db_, {table, column}, tranCount_ > 0) : 0;
}

namespace {

// The rows of a SQLite statement after the current one, to its end, into
// `buffer`: a null left as the buffer's null, an integer as qint64, a real as
// double, a blob as bytes, any other as text (QSQLite's forms of them; the
// text taken in UTF-8, the file's own encoding, where the driver has SQLite
// convert every value to UTF-16 first). Columns typed by their values take
// the type of their first value that is not null as they are read (see
// RecordsetBuffer::settleValueTypes). With `handOver`, the rows are handed
// over every `step` rows (see ConnectionCore::HandOverScope). A step that
// fails ends the rows and gives the failure back.
QSqlError readSqliteRows(sqlite3_stmt* stmt, int columns, RecordsetBuffer& buffer, const RowsArriving& handOver,
                         qsizetype step) {
  std::vector<int> untyped;
  for (int c = 0; c < columns; ++c)
    if (buffer.fields()[c].typeFromValues) untyped.push_back(c);
  qsizetype given = 0;
  bool handing = static_cast<bool>(handOver);
  // Rows handed over are read elsewhere with the types their columns had
  // then: a column typed after that ends the handing over.
  const auto settle = [&](qsizetype row) {
    for (size_t i = 0; i < untyped.size();) {
      const QVariant& v = buffer.value(row, untyped[i]);
      if (v.isNull()) {
        ++i;
        continue;
      }
      FieldType::fromValue(v, buffer.field(untyped[i]));
      untyped.erase(untyped.begin() + qsizetype(i));
      if (given > 0) handing = false;
    }
  };
  for (qsizetype row = 0; row < buffer.rowCount() && !untyped.empty(); ++row) settle(row);  // the driver's row
  // A column's text the row before had too (a brand, a unit, a blank code)
  // shares that row's string: one allocation less per such value.
  struct Before {
    std::string bytes;
    QVariant value;
  };
  std::vector<Before> before(static_cast<size_t>(columns));
  int rc;
  while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
    if (handing && buffer.rowCount() - given >= step) {
      handOver(buffer, given, buffer.rowCount());
      given = buffer.rowCount();
    }
    const qsizetype row = buffer.appendRow();
    for (int c = 0; c < columns; ++c) {
      // Written in place: the cell is a null value of a new row.
      switch (sqlite3_column_type(stmt, c)) {
        case SQLITE_NULL: break;
        case SQLITE_INTEGER: buffer.at(row, c) = QVariant(qint64(sqlite3_column_int64(stmt, c))); break;
        case SQLITE_FLOAT: buffer.at(row, c) = QVariant(sqlite3_column_double(stmt, c)); break;
        case SQLITE_BLOB:
          buffer.at(row, c) = QVariant(QByteArray(static_cast<const char*>(sqlite3_column_blob(stmt, c)),
                                                  sqlite3_column_bytes(stmt, c)));
          break;
        default: {
          const char* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, c));
          if (!text) text = "";
          const auto size = size_t(sqlite3_column_bytes(stmt, c));
          Before& b = before[size_t(c)];
          if (b.value.isValid() && b.bytes.size() == size && std::memcmp(b.bytes.data(), text, size) == 0) {
            buffer.at(row, c) = b.value;
            break;
          }
          b.bytes.assign(text, size);
          b.value = QVariant(QString::fromUtf8(text, qsizetype(size)));
          buffer.at(row, c) = b.value;
          break;
        }
      }
    }
    if (!untyped.empty()) settle(row);
  }
  if (rc == SQLITE_DONE) return {};
  sqlite3* db = sqlite3_db_handle(stmt);
  return QSqlError(QStringLiteral("Unable to fetch row"), QString::fromUtf8(sqlite3_errmsg(db)),
                   QSqlError::StatementError, QString::number(sqlite3_extended_errcode(db)));
}

}  // namespace

void ConnectionCore::describeDeclared(const char* declared, FieldInfo& f) {
  std::string key = declared ? declared : "";
  auto it = declaredTypes_.find(key);
  if (it == declaredTypes_.end()) {
    FieldInfo typed;
    FieldType::fromDeclared(declared ? QString::fromUtf8(declared) : QString(), typed);
    it = declaredTypes_.emplace(std::move(key), std::move(typed)).first;
  }
  // The column keeps its own name and nullability.
  QString name = std::move(f.name);
  const bool nullable = f.nullable;
  f = it->second;
  f.name = std::move(name);
  f.nullable = nullable;
}

std::shared_ptr<RecordsetBuffer> ConnectionCore::readRows(QSqlQuery& q, QSqlError& failure) {
  const QSqlRecord rec = q.record();
  const int columns = rec.count();
  QList<int> unboundedTexts;  // PostgreSQL: their declared widths are looked up
  sqlite3_stmt* stmt = nullptr;
  if (choice_.kind == Kind::Sqlite) {
    const QVariant h = q.result()->handle();
    if (qstrcmp(h.typeName(), "sqlite3_stmt*") == 0) stmt = *static_cast<sqlite3_stmt* const*>(h.constData());
  }
  QList<FieldInfo> fields;
  fields.reserve(columns);
  for (int i = 0; i < columns; ++i) {
    const QSqlField qf = rec.field(i);
    FieldInfo f;
    f.name = qf.name();
    f.nullable = qf.requiredStatus() != QSqlField::Required;
    switch (choice_.kind) {
      case Kind::Sqlite: {
        describeDeclared(stmt ? sqlite3_column_decltype(stmt, i) : nullptr, f);
        break;
      }
      case Kind::Postgres:
        if (describePostgres(qf.typeID(), qf.length(), qf.precision(), f)) unboundedTexts << i;
        break;
      default: FieldType::fromOdbc(qf.typeID(), qf.length(), qf.precision(), f); break;
    }
    fields.append(f);
  }
  const QList<PgTextWidths::Origin> origins =
      unboundedTexts.isEmpty() ? QList<PgTextWidths::Origin>() : PgTextWidths::origins(q);
  auto buffer = std::make_shared<RecordsetBuffer>(std::move(fields));
  // A result of unknown size starts with room for one row: most reads are of
  // one row, and a block of rows for a wide table is allocated and cleared
  // for nothing; more rows go into the growing blocks.
  buffer->reserve(q.size() > 0 ? q.size() : 1);
  bool stepped = false;  // the rows stepped here, their types settled meanwhile
  while (q.next()) {
    const qsizetype row = buffer->appendRow();
    for (int c = 0; c < columns; ++c)
      if (!q.isNull(c)) buffer->setValue(row, c, q.value(c));
    // SQLite: the driver stepped the first row when it ran the statement; the
    // rest are stepped here, each value made as the driver makes it, without
    // its row cache (a third of reading a page).
    if (stmt && q.isForwardOnly()) {
      const RowsArriving handOver = std::exchange(handOver_, nullptr);
      failure = readSqliteRows(stmt, columns, *buffer, handOver, handOverStep_);
      stepped = true;
      break;
    }
  }
  if (!failure.isValid() && q.lastError().isValid()) failure = q.lastError();
  if (!stepped) buffer->settleValueTypes();
  if (!origins.isEmpty()) {
    q.finish();  // the catalogue may be read: the connection must be free
    for (int c : unboundedTexts)
      if (const int w = declaredTextWidth(origins.value(c).table, origins.value(c).column); w > 0)
        buffer->field(c).definedSize = w;
  }
  return buffer;
}

bool ConnectionCore::readSqliteDirect(const QString& sql, const QVariantList& binds, bool keep,
                                      std::shared_ptr<RecordsetBuffer>* rows, bool* ok) {
  sqlite3_stmt* st = nullptr;
  std::unique_ptr<sqlite3_stmt, FinalizeStatement> once;
  if (keep) {
    st = keptSqliteStatement(sql);
  } else if (sqlite3* h = sqliteHandle(db_)) {
    const QByteArray texto = sql.toUtf8();
    const char* resto = nullptr;
    if (sqlite3_prepare_v3(h, texto.constData(), int(texto.size()), 0, &st, &resto) == SQLITE_OK)
      once.reset(st);
    if (!once || !QByteArray(resto).trimmed().isEmpty()) return false;
  }
  // Anything unusual (no columns, values that do not match the marks) runs
  // through the driver, which reports it as always.
  if (!st || sqlite3_column_count(st) == 0 || sqlite3_bind_parameter_count(st) != binds.size()) return false;
  sqlite3_reset(st);
  if (bindSqlite(st, binds) != SQLITE_OK) {
    sqlite3_clear_bindings(st);
    return false;
  }
  const int columns = sqlite3_column_count(st);
  QList<FieldInfo> fields(columns);
  for (int i = 0; i < columns; ++i) {
    // Named as the driver names a column: without double quotes.
    fields[i].name = QString::fromUtf8(sqlite3_column_name(st, i)).remove(u'"');
    describeDeclared(sqlite3_column_decltype(st, i), fields[i]);
  }
  auto buffer = std::make_shared<RecordsetBuffer>(std::move(fields));
  buffer->reserve(1);
  const RowsArriving handOver = std::exchange(handOver_, nullptr);
  QSqlError failure = readSqliteRows(st, columns, *buffer, handOver, handOverStep_);
  // The driver steps the first row as it runs the statement, and reports a
  // failure there as a failed connection (which an unknown code keeps).
  if (failure.isValid() && buffer->rowCount() == 0)
    failure = QSqlError(failure.driverText(), failure.databaseText(), QSqlError::ConnectionError,
                        failure.nativeErrorCode());
  sqlite3_reset(st);
  sqlite3_clear_bindings(st);
  if (failure.isValid()) {
    handleFailure(failure, {}, false);
    *ok = false;
    return true;
  }
  if (buffer->rowCount() == 0) buffer->settleValueTypes();
  *rows = std::move(buffer);
  *ok = true;
  return true;
}

ConnectionCore::HandOverScope::HandOverScope(ConnectionCore& core, qsizetype step, RowsArriving give) : core_(core) {
  core_.handOver_ = step > 0 ? std::move(give) : nullptr;
  core_.handOverStep_ = step;
}

ConnectionCore::HandOverScope::~HandOverScope() { core_.handOver_ = nullptr; }

bool ConnectionCore::describePostgres(int oid, int length, int precision, FieldInfo& f) {
  const QString type = postgresTypeName(oid);
  FieldType::fromPostgres(type, length, precision, f);
  return type == QLatin1String("bpchar") && length <= 0;
}

bool ConnectionCore::readThroughLibpq(const QString& sql, const QVariantList& binds, bool keep,
                                      std::shared_ptr<RecordsetBuffer>* rows, long* affected, bool* ok) {
  // Inside a transaction that drops only the failed statement, a query runs
  // behind its savepoint (see PgStatementGuard::run).
  if (!readsThroughLibpq || !statementGuard_ || !rows || *rows || (tranCount_ > 0 && !wholeOnFailure_) ||
      !isQuery(firstWord(sql)))
    return false;
  PGconn* conn = postgresHandle(db_);
  if (!conn) return false;
  // Prepared as the driver's statements were: a Command's at once, others
  // when met again.
  const bool reuse = keep ? true : cacheable(sql) && metAgain(sql);
  // The rows are converted as they arrive, while the server still makes the
  // later ones (one libpq result per row costs less than that work); the
  // columns are described from the first row.
  std::shared_ptr<RecordsetBuffer> got;
  std::vector<unsigned> types;
  struct Before {
    bool shares = false;  // equal texts give equal values (PgTextValues::sharesRepeated)
    std::string bytes;
    QVariant value;
  };
  std::vector<Before> before;
  bool described = false;
  QList<int> unboundedTexts;
  auto take = [&](const pg_result* r) {
    const int count = PQntuples(r);
    if (!got) {
      const int columns = PQnfields(r);
      QList<FieldInfo> fields(columns);
      types.resize(size_t(columns));
      before.resize(size_t(columns));
      for (int c = 0; c < columns; ++c) {
        fields[c].name = QString::fromUtf8(PQfname(r, c));
        types[size_t(c)] = PQftype(r, c);
        before[size_t(c)].shares = PgTextValues::sharesRepeated(types[size_t(c)]);
      }
      got = std::make_shared<RecordsetBuffer>(std::move(fields));
      if (PQresultStatus(r) != PGRES_SINGLE_TUPLE) got->reserve(count);  // the result whole
      described = describePostgresColumns(r, false, *got, &unboundedTexts);
    }
    const qsizetype from = got->rowCount();
    const int columns = got->columnCount();
    for (int row = 0; row < count; ++row) {
      const qsizetype at = got->appendRow();
      for (int c = 0; c < columns; ++c) {
        if (PQgetisnull(r, row, c)) continue;
        const char* text = PQgetvalue(r, row, c);
        const int length = PQgetlength(r, row, c);
        // A text, an exact number or a date the row before had too (a
        // brand, a unit, a price, a day) shares that row's value, converted once.
        if (Before& b = before[size_t(c)]; b.shares) {
          if (b.value.isValid() && b.bytes.size() == size_t(length) &&
              std::memcmp(b.bytes.data(), text, size_t(length)) == 0) {
            got->at(at, c) = b.value;
            continue;
          }
          b.bytes.assign(text, size_t(length));
          b.value = PgTextValues::value(text, length, types[size_t(c)]);
          got->at(at, c) = b.value;
          continue;
        }
        got->at(at, c) = PgTextValues::value(text, length, types[size_t(c)]);
      }
    }
    if (described && arriving_ && got->rowCount() > from) arriving_(*got, from, got->rowCount());
  };
  PgResult result;
  QSqlError se;
  if (!statementGuard_->query(conn, sql, binds, reuse, &result, &se, take)) return false;
  *ok = result != nullptr;
  if (!result) {
    handleFailure(se, {}, false);  // the rows taken before the failure are given up
  } else if (const pg_result* r = result.get(); PQresultStatus(r) == PGRES_TUPLES_OK) {
    take(r);
    if (!described) describePostgresColumns(r, true, *got, &unboundedTexts);
    got->settleValueTypes();
    // The result is whole: the connection is free for the catalogue.
    for (int c : unboundedTexts)
      if (const int w = declaredTextWidth(PQftable(r, c), PQftablecol(r, c)); w > 0) got->field(c).definedSize = w;
    *rows = std::move(got);
  } else if (affected) {  // SELECT ... INTO
    if (const long n = std::atol(PQcmdTuples(result.get())); n > 0) *affected += n;
  }
  // Statements given up (a failed one, or all of them when too many were
  // kept) leave the server at once, not at the next DDL.
  if (tranCount_ == 0 && !lost_) statementGuard_->flush(db_);
  return true;
}

bool ConnectionCore::describePostgresColumns(const pg_result* r, bool loadTypes, RecordsetBuffer& rows,
                                             QList<int>* unboundedTexts) {
  const int columns = PQnfields(r);
  if (!loadTypes)
    for (int c = 0; c < columns; ++c)
      if (!pgTypes_.contains(int(PQftype(r, c)))) return false;
  for (int c = 0; c < columns; ++c) {
    int length = 0;
    int precision = 0;
    PgTextValues::columnSize(r, c, &length, &precision);
    if (describePostgres(int(PQftype(r, c)), length, precision, rows.field(c))) *unboundedTexts << c;
  }
  return true;
}

}  // namespace ado
