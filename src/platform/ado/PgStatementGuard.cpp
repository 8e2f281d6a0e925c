#include "PgStatementGuard.h"

#include <QDate>
#include <QDateTime>
#include <QSqlDriver>
#include <QSqlField>
#include <QSqlQuery>
#include <QTime>
#include <cmath>
#include <cstdlib>
#include <libpq-fe.h>
#include <memory>
#include <vector>

namespace ado {

namespace {

constexpr qsizetype kMostNamed = 256;  // prepared statements kept at once

// What Qt binds as NULL.
bool boundAsNull(const QVariant& v) {
  if (v.isNull()) return true;
  switch (v.typeId()) {
    case QMetaType::QString: return v.toString().isNull();
    case QMetaType::QByteArray: return v.toByteArray().isNull();
    case QMetaType::QDateTime: return !v.toDateTime().isValid();
    case QMetaType::QDate: return v.toDate().isNull();
    case QMetaType::QTime: return v.toTime().isNull();
    default: return false;
  }
}

// The values as QPSQL writes the parameters of its EXECUTE.
QString literals(const QSqlDriver* driver, const QVariantList& binds) {
  QStringList out;
  out.reserve(binds.size());
  for (const QVariant& v : binds) {
    QSqlField f(QString(), v.metaType());
    if (boundAsNull(v)) f.clear();
    else f.setValue(v);
    out << driver->formatValue(f);
  }
  return out.join(QStringLiteral(", "));
}

// The statement with Qt's '?' placeholders numbered as PostgreSQL's $n
// (outside quotes, as QPSQL numbers them).
QString numbered(const QString& sql) {
  QString out;
  out.reserve(sql.size() + 16);
  QChar quote;
  int n = 0;
  for (const QChar ch : sql) {
    if (!quote.isNull()) {
      if (ch == quote) quote = QChar();
    } else if (ch == u'?') {
      out += u'$' + QString::number(++n);
      continue;
    } else if (ch == u'\'' || ch == u'"') {
      quote = ch;
    }
    out += ch;
  }
  return out;
}

// A value as libpq's text parameter, as the server reads the literal QPSQL
// would write for it; false for a kind that is left to QPSQL.
bool parameterText(const QVariant& v, QByteArray& out) {
  switch (v.typeId()) {
    case QMetaType::QString: out = v.toString().toUtf8(); return true;
    case QMetaType::Bool: out = v.toBool() ? QByteArrayLiteral("1") : QByteArrayLiteral("0"); return true;
    case QMetaType::Int: case QMetaType::LongLong: case QMetaType::Short: case QMetaType::Long:
      out = QByteArray::number(v.toLongLong());
      return true;
    case QMetaType::UInt: case QMetaType::ULongLong: case QMetaType::UShort: case QMetaType::ULong:
      out = QByteArray::number(v.toULongLong());
      return true;
    case QMetaType::Double: case QMetaType::Float: {
      const double d = v.toDouble();
      if (std::isnan(d)) out = QByteArrayLiteral("NaN");
      else if (std::isinf(d)) out = d < 0 ? QByteArrayLiteral("-Infinity") : QByteArrayLiteral("Infinity");
      else out = QByteArray::number(d, 'g', QLocale::FloatingPointShortest);
      return true;
    }
    default: return false;
  }
}

using Result = PgResult;

// The bound values as libpq's text parameters (null pointers for NULL);
// false when one is of a kind left to QPSQL.
bool parameters(const QVariantList& binds, std::vector<QByteArray>& texts, std::vector<const char*>& values) {
  texts.assign(std::size_t(binds.size()), QByteArray());
  values.assign(std::size_t(binds.size()), nullptr);
  for (qsizetype i = 0; i < binds.size(); ++i) {
    const QVariant& v = binds.at(i);
    if (boundAsNull(v)) continue;
    if (!parameterText(v, texts[std::size_t(i)])) return false;
    values[std::size_t(i)] = texts[std::size_t(i)].constData();
  }
  return true;
}

// The error of a failed call, as QPSQL reports its own.
QSqlError errorOf(PGconn* conn, const PGresult* r) {
  const char* state = r ? PQresultErrorField(r, PG_DIAG_SQLSTATE) : nullptr;
  const QString message = QString::fromUtf8(r ? PQresultErrorMessage(r) : PQerrorMessage(conn));
  return QSqlError(QStringLiteral("QPSQL: Unable to create query"), message.isEmpty() ? QString::fromUtf8(PQerrorMessage(conn)) : message,
                   QSqlError::StatementError, state ? QString::fromLatin1(state) : QString());
}

bool succeeded(const PGresult* r) {
  const ExecStatusType s = r ? PQresultStatus(r) : PGRES_FATAL_ERROR;
  return s == PGRES_COMMAND_OK || s == PGRES_TUPLES_OK;
}

// What the driver left unread of its last statement: a query object kept
// for reuse holds its result set open, its end not yet read, until it runs
// again (the driver reads it then, before sending). libpq sends nothing
// while it is there.
void drain(PGconn* conn) {
  while (PGresult* left = PQgetResult(conn)) PQclear(left);
}

// Whether a failed write may owe its failure to the statement's plan (a
// table or a type changed by another connection, a plan too slow for the
// time-out) rather than to the values or the rows it met: a refusal by a
// constraint, a trigger or a bad value, a deadlock or a lock not granted
// leave the statement as sound as it was, and a write refused again and
// again (a replication target refusing the same change) is not prepared
// anew and deallocated each time.
bool planMayBeTheCause(const QSqlError& error) {
  const QString state = error.nativeErrorCode();
  if (state.size() != 5) return true;
  static const char* const kDataClasses[] = {"22", "23", "40", "P0"};
  for (const char* c : kDataClasses)
    if (state.startsWith(QLatin1String(c))) return false;
  return state != QLatin1String("55P03");
}

}  // namespace

void PgResultFree::operator()(pg_result* r) const { PQclear(r); }

void PgStatementGuard::discard(const QString& sql) {
  const auto it = names_.constFind(sql);
  if (it == names_.constEnd()) return;
  stale_ << it.value();
  names_.erase(it);
}

bool PgStatementGuard::settle(PGconn* conn, QSqlError* error) {
  if (!pending()) return true;
  const QString sql = pendingSql_;
  pendingSql_ = QString();
  bool ok = true;
  // Every result of the call, up to the null that ends them.
  while (PGresult* got = conn ? PQgetResult(conn) : nullptr) {
    const Result r(got);
    if (ok && !succeeded(r.get())) {
      ok = false;
      *error = errorOf(conn, r.get());
    }
  }
  if (!conn || PQstatus(conn) != CONNECTION_OK) {
    if (ok) *error = errorOf(conn, nullptr);
    ok = false;
  }
  if (!ok && planMayBeTheCause(*error)) discard(sql);
  return ok;
}

bool PgStatementGuard::direct(PGconn* conn, const QString& sql, const QVariantList& binds, bool pipelined,
                              Outcome& o) {
  std::vector<QByteArray> texts;
  std::vector<const char*> values;
  if (!parameters(binds, texts, values)) return false;
  if (!pending()) drain(conn);
  o.direct = true;
  const QString name = preparedName(conn, sql, &o.error);
  if (name.isEmpty()) return true;
  if (pipelined) {
    if (!PQsendQueryPrepared(conn, name.toLatin1().constData(), int(binds.size()), values.data(), nullptr, nullptr,
                             0)) {
      o.error = errorOf(conn, nullptr);
      discard(sql);
      return true;
    }
    pendingSql_ = sql;
    o.ok = true;
    return true;
  }
  const Result r(PQexecPrepared(conn, name.toLatin1().constData(), int(binds.size()), values.data(), nullptr, nullptr, 0));
  if (!succeeded(r.get())) {
    o.error = errorOf(conn, r.get());
    if (planMayBeTheCause(o.error)) discard(sql);
    return true;
  }
  o.ok = true;
  o.affected = std::atol(PQcmdTuples(r.get()));
  return true;
}

QString PgStatementGuard::preparedName(PGconn* conn, const QString& sql, QSqlError* error) {
  QString name = names_.value(sql);
  if (!name.isEmpty()) return name;
  if (names_.size() >= kMostNamed) forget();
  name = QStringLiteral("kt_s%1").arg(++next_);
  const Result prepared(PQprepare(conn, name.toLatin1().constData(), numbered(sql).toUtf8().constData(), 0, nullptr));
  if (!succeeded(prepared.get())) {
    *error = errorOf(conn, prepared.get());
    return {};
  }
  names_.insert(sql, name);
  return name;
}

bool PgStatementGuard::query(PGconn* conn, const QString& sql, const QVariantList& binds, bool reuse, PgResult* result,
                             QSqlError* error, const std::function<void(const pg_result*)>& eachRow) {
  std::vector<QByteArray> texts;
  std::vector<const char*> values;
  if (!parameters(binds, texts, values)) return false;
  if (!pending()) drain(conn);
  result->reset();
  QString name;
  if (reuse && (name = preparedName(conn, sql, error)).isEmpty()) return true;
  const int n = int(binds.size());
  const int sent = !name.isEmpty() ? PQsendQueryPrepared(conn, name.toLatin1().constData(), n, values.data(), nullptr,
                                                         nullptr, 0)
                   : binds.isEmpty() ? PQsendQuery(conn, sql.toUtf8().constData())
                                     : PQsendQueryParams(conn, numbered(sql).toUtf8().constData(), n, nullptr,
                                                         values.data(), nullptr, nullptr, 0);
  Result first;
  if (sent && eachRow && PQsetSingleRowMode(conn)) {
    try {
      // The first statement's rows, then its end; a later statement's
      // results (a text of several) are read and dropped, as below.
      while (PGresult* got = PQgetResult(conn)) {
        Result r(got);
        if (first) continue;
        if (PQresultStatus(got) == PGRES_SINGLE_TUPLE) eachRow(got);
        else first = std::move(r);
      }
    } catch (...) {
      drain(conn);
      throw;
    }
  } else {
    first.reset(sent ? PQgetResult(conn) : nullptr);
    while (PGresult* later = sent ? PQgetResult(conn) : nullptr) PQclear(later);
  }
  if (!succeeded(first.get())) {
    *error = errorOf(conn, first.get());
    discard(sql);
    return true;
  }
  *result = std::move(first);
  return true;
}

PgStatementGuard::Outcome PgStatementGuard::run(QSqlQuery& q, const QString& sql, const QVariantList& binds,
                                                bool reuse, bool guarded, PGconn* conn, bool rowsWanted,
                                                bool pipelined) {
  Outcome o;
  // A write with values in a transaction given up whole on a failure.
  const QString trimmed = sql.trimmed();
  qsizetype letters = 0;
  while (letters < trimmed.size() && trimmed.at(letters).isLetter()) ++letters;
  const QString head = trimmed.left(letters).toUpper();
  const bool write = head == QLatin1String("INSERT") || head == QLatin1String("UPDATE") || head == QLatin1String("DELETE");
  if (conn && !rowsWanted && !guarded && !binds.isEmpty() && write && direct(conn, sql, binds, pipelined, o)) return o;
  QStringList steps;
  if (guarded) {
    if (savepointSet_) steps << QStringLiteral("RELEASE SAVEPOINT kt_stmt");
    steps << QStringLiteral("SAVEPOINT kt_stmt");
  }
  const qsizetype guardSteps = steps.size();
  QString name;
  bool preparing = false;
  if (reuse || !binds.isEmpty()) {
    name = names_.value(sql);
    if (name.isEmpty()) {
      if (names_.size() >= kMostNamed) forget();
      name = QStringLiteral("kt_s%1").arg(++next_);
      steps << QStringLiteral("PREPARE %1 AS %2").arg(name, numbered(sql));
      preparing = true;
    }
    steps << (binds.isEmpty() ? QStringLiteral("EXECUTE ") + name
                              : QStringLiteral("EXECUTE %1 (%2)").arg(name, literals(q.driver(), binds)));
  } else {
    steps << sql;
  }

  // Each result in turn: the server stops at the first step that fails.
  bool ok = q.exec(steps.join(QStringLiteral("; ")));
  qsizetype done = ok ? 1 : 0;
  while (ok && done < steps.size()) {
    ok = q.nextResult();
    if (ok) ++done;
  }

  o.ok = ok;
  if (guarded) savepointSet_ = done >= guardSteps;
  if (preparing && done > guardSteps) names_.insert(sql, name);
  if (!ok && (savepointSet_ || !guarded)) {
    if (savepointSet_) o.undo = QStringLiteral("ROLLBACK TO SAVEPOINT kt_stmt");
    // A prepared statement that failed is prepared again next time: its plan
    // may be the cause (a write refused for its values excepted). A PREPARE
    // outlives the rollback of its transaction, and of its savepoint.
    if (!name.isEmpty() && names_.contains(sql) && (!write || planMayBeTheCause(q.lastError()))) {
      names_.remove(sql);
      stale_ << name;
    }
  }
  return o;
}

void PgStatementGuard::forget() {
  for (auto it = names_.cbegin(); it != names_.cend(); ++it) stale_ << it.value();
  names_.clear();
}

void PgStatementGuard::flush(QSqlDatabase& db) {
  if (stale_.isEmpty()) return;
  QSqlQuery q(db);
  q.exec(QStringLiteral("DEALLOCATE ") + stale_.join(QStringLiteral("; DEALLOCATE ")));
  stale_.clear();
}

void PgStatementGuard::reset() {
  savepointSet_ = false;
  pendingSql_ = QString();
  names_.clear();
  stale_.clear();
}

}  // namespace ado
