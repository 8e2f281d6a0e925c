#include "PgStatementGuard.h"

#include <QDate>
#include <QDateTime>
#include <QSqlDriver>
#include <QSqlField>
#include <QSqlQuery>
#include <QTime>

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

}  // namespace

PgStatementGuard::Outcome PgStatementGuard::run(QSqlQuery& q, const QString& sql, const QVariantList& binds,
                                                bool reuse, bool guarded) {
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

  Outcome o;
  o.ok = ok;
  if (guarded) savepointSet_ = done >= guardSteps;
  if (preparing && done > guardSteps) names_.insert(sql, name);
  if (!ok && (savepointSet_ || !guarded)) {
    if (savepointSet_) o.undo = QStringLiteral("ROLLBACK TO SAVEPOINT kt_stmt");
    // A prepared statement that failed is prepared again next time: its
    // plan may be the cause (a table changed by another connection). A
    // PREPARE outlives the rollback of its transaction.
    if (!name.isEmpty() && names_.contains(sql)) {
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
  names_.clear();
  stale_.clear();
}

}  // namespace ado
