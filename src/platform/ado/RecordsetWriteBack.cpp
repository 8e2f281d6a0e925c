#include "RecordsetWriteBack.h"

#include "ConnectionCore.h"
#include "ErrorMapper.h"
#include "FieldType.h"
#include "RecordsetBuffer.h"
#include "SqlLexer.h"

#include <QDateTime>
#include <QSqlDriver>
#include <QSqlField>
#include <QSqlIndex>
#include <QSqlRecord>

namespace ado {

namespace {

using Kind = BackendChoice::Kind;

bool isClauseWord(const SqlToken& t) {
  for (const char* w : {"WHERE", "ORDER", "GROUP", "HAVING", "UNION", "EXCEPT", "INTERSECT", "JOIN", "INNER", "LEFT",
                        "RIGHT", "FULL", "CROSS", "OUTER", "OPTION", "FOR", "WITH", "AS", "LIMIT", "OFFSET"})
    if (t.is(w)) return true;
  return false;
}

QString quoted(ConnectionCore& core, const QString& name, QSqlDriver::IdentifierType type) {
  return core.db().driver()->escapeIdentifier(name, type);
}

// Dates travel as text on SQLite and PostgreSQL: Qt would send them converted to UTC.
// A text read or assigned as a null QString is '' (Qt would bind NULL).
QVariant bindable(const QVariant& v, Kind kind) {
  if (kind != Kind::SqlServer && v.typeId() == QMetaType::QDateTime) return FieldType::sqliteDateText(v.toDateTime());
  if (v.typeId() == QMetaType::QString) return FieldType::storedText(v.toString());
  return v;
}

}  // namespace

QString RecordsetWriteBack::baseTableOf(const QString& select) {
  SqlTokens t;
  QString error;
  if (!SqlLexer::tokenize(select, t, &error) || t.empty() || !t.front().is("SELECT")) return {};
  size_t i = 1;
  int depth = 0;
  for (; i < t.size(); ++i) {
    if (t[i].isOp("(")) ++depth;
    else if (t[i].isOp(")")) --depth;
    else if (depth == 0 && (t[i].is("DISTINCT") || t[i].is("UNION") || t[i].is("GROUP"))) return {};
    else if (depth == 0 && t[i].is("FROM")) break;
  }
  if (++i >= t.size()) return {};
  // [db].[dbo].name: the last part names the table.
  QString name;
  for (;;) {
    if (i >= t.size() || !(t[i].type == SqlToken::Word || t[i].type == SqlToken::Ident)) return {};
    name = t[i++].text;
    if (i < t.size() && t[i].isOp(".")) { ++i; continue; }
    break;
  }
  if (i < t.size() && t[i].is("AS")) ++i;
  if (i < t.size() && (t[i].type == SqlToken::Ident || (t[i].type == SqlToken::Word && !isClauseWord(t[i])))) ++i;
  if (i + 1 < t.size() && t[i].is("WITH") && t[i + 1].isOp("(")) {  // table hints
    while (i < t.size() && !t[i].isOp(")")) ++i;
    ++i;
  }
  if (i < t.size() && t[i].isOp(";")) ++i;
  if (i >= t.size()) return name;
  if (t[i].is("WHERE") || t[i].is("ORDER") || t[i].is("OPTION")) {
    // Nothing after the table may join another one.
    int d = 0;
    for (size_t j = i; j < t.size(); ++j) {
      if (t[j].isOp("(")) ++d;
      else if (t[j].isOp(")")) --d;
      else if (d == 0 && (t[j].is("UNION") || t[j].is("GROUP") || t[j].is("JOIN"))) return {};
    }
    return name;
  }
  return {};
}

bool RecordsetWriteBack::prepare(ConnectionCore& core, const QString& table, const RecordsetBuffer& buffer,
                                 QString* why) {
  const std::shared_ptr<const ConnectionCore::TableShape> shape = core.tableShape(table);
  if (!shape) {
    *why = QStringLiteral("No se encontró la tabla %1.").arg(table);
    return false;
  }
  table_ = quoted(core, shape->name, QSqlDriver::TableName);
  const QSqlRecord& columns = shape->columns;
  const int n = buffer.columnCount();
  baseColumn_.assign(size_t(n), QString());
  typeOf_.assign(size_t(n), 0);
  identity_ = -1;
  QStringList taken;
  for (int c = 0; c < n; ++c) {
    typeOf_[c] = buffer.fields()[c].type;
    for (int k = 0; k < columns.count(); ++k) {
      const QString& name = columns.fieldName(k);
      if (name.compare(buffer.fields()[c].name, Qt::CaseInsensitive) != 0 || taken.contains(name)) continue;
      baseColumn_[c] = name;
      taken << name;
      if (columns.field(k).isAutoValue()) identity_ = c;
      break;
    }
  }
  key_.clear();
  const QSqlIndex& pk = shape->key;
  for (int k = 0; k < pk.count(); ++k) {
    int found = -1;
    for (int c = 0; c < n && found < 0; ++c)
      if (baseColumn_[c].compare(pk.fieldName(k), Qt::CaseInsensitive) == 0) found = c;
    if (found < 0) {  // the key is not all in the recordset
      key_.clear();
      break;
    }
    key_.push_back(found);
  }
  if (std::none_of(baseColumn_.begin(), baseColumn_.end(), [](const QString& s) { return !s.isEmpty(); })) {
    *why = QStringLiteral("Ninguna columna del conjunto de registros pertenece a la tabla %1.").arg(table);
    return false;
  }
  return true;
}

bool RecordsetWriteBack::isBaseColumn(int column) const {
  return column >= 0 && size_t(column) < baseColumn_.size() && !baseColumn_[size_t(column)].isEmpty();
}

QString RecordsetWriteBack::where(ConnectionCore& core, const RecordsetBuffer& buffer, qsizetype row,
                                  QVariantList& binds) const {
  const Kind kind = core.choice().kind;
  std::vector<int> columns = key_;
  if (columns.empty()) {
    // No key: every original value (long texts and binaries cannot be compared).
    for (int c = 0; c < buffer.columnCount(); ++c)
      if (isBaseColumn(c) && !FieldType::isLong(typeOf_[size_t(c)])) columns.push_back(c);
  }
  QStringList terms;
  for (int c : columns) {
    const QString col = quoted(core, baseColumn_[size_t(c)], QSqlDriver::FieldName);
    const QVariant& v = buffer.value(row, c);
    if (v.isNull()) {
      terms << col + QStringLiteral(" IS NULL");
    } else {
      terms << col + QStringLiteral(" = ?");
      binds << bindable(v, kind);
    }
  }
  return terms.join(QStringLiteral(" AND "));
}

bool RecordsetWriteBack::located(ConnectionCore& core, bool ok, long affected) const {
  if (!ok) return false;
  if (affected > 0) return true;
  Error e = ErrorMapper::make(0, {}, core.choice().kind);
  e.Number = hr::kRowNotLocated;
  e.SQLState = QStringLiteral("HY000");
  e.Description = QStringLiteral(
      "No se puede encontrar la fila para actualizarla. Algunos valores pueden haber cambiado desde la última "
      "lectura.");
  core.errors.Append(e);
  return false;
}

bool RecordsetWriteBack::insert(ConnectionCore& core, const RecordsetBuffer& buffer, const std::vector<QVariant>& values,
                                const std::vector<char>& changed, std::vector<QVariant>* stored) const {
  const Kind kind = core.choice().kind;
  QStringList columns, marks;
  QVariantList binds;
  for (size_t c = 0; c < values.size(); ++c) {
    if (!changed[c] || baseColumn_[c].isEmpty()) continue;
    columns << quoted(core, baseColumn_[c], QSqlDriver::FieldName);
    marks << QStringLiteral("?");
    binds << bindable(values[c], kind);
  }
  QString sql = QStringLiteral("INSERT INTO ") + table_;
  sql += columns.isEmpty() ? QStringLiteral(" DEFAULT VALUES")
                           : QStringLiteral(" (%1) VALUES (%2)").arg(columns.join(u", "_qs), marks.join(u", "_qs));
  // The stored row comes back whole: identity and defaults included.
  if (kind != Kind::SqlServer) sql += QStringLiteral(" RETURNING *");
  std::shared_ptr<RecordsetBuffer> back;
  // Kept prepared: its text depends only on the table and the columns given,
  // the same each time a program adds its rows (a log, an audit).
  if (!core.runOwn(sql, binds, &back, nullptr, true)) return false;
  *stored = values;
  if (kind == Kind::SqlServer) {
    if (identity_ >= 0 && core.runOwn(QStringLiteral("SELECT @@IDENTITY"), {}, &back, nullptr) && back &&
        back->rowCount() > 0)
      (*stored)[size_t(identity_)] = back->value(0, 0);
    return true;
  }
  if (!back || back->rowCount() == 0) return true;
  for (int k = 0; k < back->columnCount(); ++k) {
    const QString& name = back->fields()[k].name;
    for (int c = 0; c < buffer.columnCount(); ++c) {
      if (baseColumn_[size_t(c)].compare(name, Qt::CaseInsensitive) == 0) {
        (*stored)[size_t(c)] = back->value(0, k);
        break;
      }
    }
  }
  return true;
}

bool RecordsetWriteBack::update(ConnectionCore& core, const RecordsetBuffer& buffer, qsizetype row,
                                const std::vector<QVariant>& values, const std::vector<char>& changed) const {
  const Kind kind = core.choice().kind;
  QStringList sets;
  QVariantList binds;
  for (size_t c = 0; c < values.size(); ++c) {
    if (!changed[c] || baseColumn_[c].isEmpty()) continue;
    sets << quoted(core, baseColumn_[c], QSqlDriver::FieldName) + QStringLiteral(" = ?");
    binds << bindable(values[c], kind);
  }
  if (sets.isEmpty()) return true;
  const QString condition = where(core, buffer, row, binds);
  long affected = 0;
  const bool ok = core.runOwn(QStringLiteral("UPDATE %1 SET %2 WHERE %3").arg(table_, sets.join(u", "_qs), condition),
                              binds, nullptr, &affected);
  return located(core, ok, affected);
}

bool RecordsetWriteBack::remove(ConnectionCore& core, const RecordsetBuffer& buffer, qsizetype row) const {
  QVariantList binds;
  const QString condition = where(core, buffer, row, binds);
  long affected = 0;
  const bool ok = core.runOwn(QStringLiteral("DELETE FROM %1 WHERE %2").arg(table_, condition), binds, nullptr, &affected);
  return located(core, ok, affected);
}

}  // namespace ado
