#include "SqlColumnHints.h"

#include "SqlTranslator.h"

#include <QMutex>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>

namespace ado {

namespace {
QMutex& hintsMutex() {
  static QMutex m;
  return m;
}
std::shared_ptr<const SqlColumnHints::Map>& current() {
  static std::shared_ptr<const SqlColumnHints::Map> map = std::make_shared<const SqlColumnHints::Map>();
  return map;
}
void addTo(SqlColumnHints::Map& map, const QString& column, SqlColumnHints::Kind kind) {
  if (kind == SqlColumnHints::Unknown) return;
  const QString key = column.toUpper();
  auto it = map.find(key);
  if (it == map.end()) map.insert(key, kind);
  else if (it.value() != kind) {
    const auto textOrNumber = [](SqlColumnHints::Kind k) {
      return k == SqlColumnHints::Text || k == SqlColumnHints::Number || k == SqlColumnHints::TextOrNumber;
    };
    it.value() = textOrNumber(it.value()) && textOrNumber(kind) ? SqlColumnHints::TextOrNumber
                                                                  : SqlColumnHints::Conflict;
  }
}
}  // namespace

std::shared_ptr<const SqlColumnHints::Map> SqlColumnHints::snapshot() {
  QMutexLocker lock(&hintsMutex());
  return current();
}

SqlColumnHints::Kind SqlColumnHints::kindOf(const QString& column) {
  const auto map = snapshot();
  const Kind k = map->value(column.toUpper(), Unknown);
  return k == Conflict || k == TextOrNumber ? Unknown : k;
}

void SqlColumnHints::add(const QString& column, Kind kind) {
  QMutexLocker lock(&hintsMutex());
  auto copy = std::make_shared<Map>(*current());
  addTo(*copy, column, kind);
  current() = std::move(copy);
}

void SqlColumnHints::clear() {
  QMutexLocker lock(&hintsMutex());
  current() = std::make_shared<const Map>();
}

SqlColumnHints::Kind SqlColumnHints::kindOfType(const QString& typeName) {
  const QString t = typeName.trimmed().toLower();
  if (t.isEmpty()) return Unknown;
  if (t.contains(QLatin1String("char")) || t.contains(QLatin1String("text")) || t.contains(QLatin1String("clob")) ||
      t == QLatin1String("sysname") || t == QLatin1String("xml") || t.startsWith(QLatin1String("bpchar")) ||
      t.startsWith(QLatin1String("citext")))
    return Text;
  if (t.contains(QLatin1String("date")) || t.contains(QLatin1String("time"))) return Date;
  static const char* const numeric[] = {"int", "money", "dec", "numeric", "float", "real", "double", "bit", "number"};
  for (const char* n : numeric)
    if (t.contains(QLatin1String(n))) return Number;
  return Unknown;
}

bool SqlColumnHints::loadFrom(QSqlDatabase& db, Backend backend, QString* error) {
  Map found;
  QSqlQuery q(db);
  if (backend == Backend::Sqlite) {
    if (!q.exec(QStringLiteral("SELECT name FROM sqlite_master WHERE type IN ('table','view')"))) {
      if (error) *error = q.lastError().text();
      return false;
    }
    QStringList tables;
    while (q.next()) tables << q.value(0).toString();
    for (const QString& table : tables) {
      QString quotedName = table;
      quotedName.replace(u'"', QLatin1String("\"\""));
      if (!q.exec(QStringLiteral("PRAGMA table_info(\"%1\")").arg(quotedName))) continue;
      while (q.next()) addTo(found, q.value(1).toString(), kindOfType(q.value(2).toString()));
    }
  } else if (backend == Backend::Postgres) {
    if (!q.exec(QStringLiteral("SELECT column_name, data_type FROM information_schema.columns "
                               "WHERE table_schema = current_schema()"))) {
      if (error) *error = q.lastError().text();
      return false;
    }
    while (q.next()) addTo(found, q.value(0).toString(), kindOfType(q.value(1).toString()));
  } else {
    return true;
  }
  QMutexLocker lock(&hintsMutex());
  auto copy = std::make_shared<Map>(*current());
  for (auto it = found.cbegin(); it != found.cend(); ++it) addTo(*copy, it.key(), it.value());
  current() = std::move(copy);
  return true;
}

}  // namespace ado
