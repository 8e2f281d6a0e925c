#include "PgTextWidths.h"

#include <QLibrary>
#include <QSqlQuery>
#include <QSqlResult>
#include <QVariant>
#include <climits>
#include <optional>
#include <utility>

namespace ado {

namespace {

// libpq's own calls, from the library the Qt driver has loaded already: the
// driver hands out its PGresult but keeps the columns' origins to itself.
struct Libpq {
  using Nfields = int (*)(const void*);
  using Ftable = unsigned (*)(const void*, int);
  using Ftablecol = int (*)(const void*, int);
  Nfields nfields = nullptr;
  Ftable ftable = nullptr;
  Ftablecol ftablecol = nullptr;
  bool ok() const { return nfields && ftable && ftablecol; }
};

const Libpq& libpq() {
  static const Libpq found = [] {
    const std::pair<const char*, int> names[] = {{"pq", 5}, {"libpq", -1}, {"pq", -1}};
    for (const auto& [name, version] : names) {
      QLibrary lib(QString::fromLatin1(name), version);
      if (!lib.load()) continue;
      Libpq l;
      l.nfields = reinterpret_cast<Libpq::Nfields>(lib.resolve("PQnfields"));
      l.ftable = reinterpret_cast<Libpq::Ftable>(lib.resolve("PQftable"));
      l.ftablecol = reinterpret_cast<Libpq::Ftablecol>(lib.resolve("PQftablecol"));
      if (l.ok()) return l;
    }
    return Libpq();
  }();
  return found;
}

constexpr int kDeepestView = 8;  // views over views followed this far

// Catalogue reads inside the program's transaction go in a savepoint of their
// own: a failure there must not end the transaction.
class ReadGuard {
 public:
  ReadGuard(QSqlDatabase& db, bool inTransaction, const bool& failed) : db_(db), failed_(failed) {
    active_ = inTransaction && QSqlQuery(db_).exec(QStringLiteral("SAVEPOINT kt_ancho"));
  }
  ~ReadGuard() {
    if (!active_) return;
    QSqlQuery q(db_);
    if (failed_) q.exec(QStringLiteral("ROLLBACK TO SAVEPOINT kt_ancho"));
    q.exec(QStringLiteral("RELEASE SAVEPOINT kt_ancho"));
  }
  ReadGuard(const ReadGuard&) = delete;
  ReadGuard& operator=(const ReadGuard&) = delete;

 private:
  QSqlDatabase& db_;
  const bool& failed_;
  bool active_ = false;
};

}  // namespace

QList<PgTextWidths::Origin> PgTextWidths::origins(const QSqlQuery& q) {
  const Libpq& pq = libpq();
  if (!pq.ok() || !q.result()) return {};
  const QVariant h = q.result()->handle();
  if (qstrcmp(h.typeName(), "pg_result*") != 0 && qstrcmp(h.typeName(), "PGresult*") != 0) return {};
  const void* res = *static_cast<void* const*>(h.constData());
  if (!res) return {};
  QList<Origin> out;
  const int n = pq.nfields(res);
  out.reserve(n);
  for (int i = 0; i < n; ++i) out.append({pq.ftable(res, i), pq.ftablecol(res, i)});
  return out;
}

int PgTextWidths::width(QSqlDatabase& db, Origin o, bool inTransaction) {
  if (o.table == 0 || o.column <= 0) return 0;
  if (loaded_) {
    // Answered from memory when nothing is missing.
    const auto it = relations_.constFind(o.table);
    if (it != relations_.constEnd() && o.column <= it->columns && (!it->view || it->resolved))
      return size_t(o.column) < it->widths.size() ? it->widths[size_t(o.column)] : 0;
  }
  readFailed_ = false;
  const ReadGuard guard(db, inTransaction, readFailed_);
  return widthIn(db, o, 0);
}

bool PgTextWidths::read(QSqlQuery& q, const QString& sql) {
  q.setForwardOnly(true);
  if (q.exec(sql)) return true;
  readFailed_ = true;
  return false;
}

bool PgTextWidths::load(QSqlDatabase& db) {
  QSqlQuery q(db);
  if (!read(q, QStringLiteral(
                  "SELECT c.oid::int8, c.relkind IN ('v', 'm'), c.relnatts, d.objsubid, "
                  "substring(d.description from '^kt:width=([0-9]+)$')::int "
                  "FROM pg_class c JOIN pg_namespace n ON n.oid = c.relnamespace "
                  "LEFT JOIN pg_description d ON d.objoid = c.oid AND d.classoid = 'pg_class'::regclass "
                  "AND d.objsubid > 0 AND d.description LIKE 'kt:width=%' "
                  "WHERE c.relkind IN ('r', 'p', 'v', 'm', 'f') "
                  "AND n.nspname NOT IN ('pg_catalog', 'information_schema') AND n.nspname NOT LIKE 'pg\\_toast%'")))
    return false;
  relations_.clear();
  while (q.next()) {
    Relation& r = relations_[unsigned(q.value(0).toLongLong())];
    r.view = q.value(1).toBool();
    r.columns = q.value(2).toInt();
    if (q.isNull(3) || q.isNull(4)) continue;
    const int column = q.value(3).toInt();
    if (r.widths.size() <= size_t(column)) r.widths.resize(size_t(column) + 1, 0);
    r.widths[size_t(column)] = q.value(4).toInt();
  }
  loaded_ = true;
  return true;
}

int PgTextWidths::widthIn(QSqlDatabase& db, Origin o, int depth) {
  if (o.table == 0 || o.column <= 0) return 0;
  if (!loaded_ && !load(db)) return 0;
  auto it = relations_.constFind(o.table);
  if (it == relations_.constEnd() || o.column > it->columns) {
    // Made or changed after the catalogue was read.
    if (!load(db)) return 0;
    it = relations_.constFind(o.table);
    if (it == relations_.constEnd()) {
      relations_.insert(o.table, Relation{false, false, INT_MAX, {}});  // not ours: not asked again
      return 0;
    }
  }
  if (it->view && !it->resolved) {
    if (depth >= kDeepestView) return 0;
    resolveView(db, o.table, depth);
    it = relations_.constFind(o.table);
    if (it == relations_.constEnd()) return 0;
  }
  return size_t(o.column) < it->widths.size() ? it->widths[size_t(o.column)] : 0;
}

void PgTextWidths::resolveView(QSqlDatabase& db, unsigned view, int depth) {
  QString definition;
  {
    QSqlQuery q(db);
    if (read(q, QStringLiteral("SELECT pg_get_viewdef(%1::oid)").arg(view)) && q.next())
      definition = q.value(0).toString().trimmed();
  }
  if (definition.endsWith(u';')) definition.chop(1);
  QList<Origin> shown;
  if (!definition.isEmpty()) {
    // The view's own query, as a subquery: each column's origin is then the
    // column it shows, not the view.
    QSqlQuery q(db);
    if (read(q, QStringLiteral("SELECT * FROM (%1) AS kt_vista LIMIT 0").arg(definition))) shown = origins(q);
  }
  std::vector<int> widths(size_t(shown.size()) + 1, 0);
  for (qsizetype i = 0; i < shown.size(); ++i) widths[size_t(i) + 1] = widthIn(db, shown[i], depth + 1);
  const auto it = relations_.find(view);
  if (it == relations_.end()) return;
  it->widths = std::move(widths);
  it->resolved = true;
}

}  // namespace ado
