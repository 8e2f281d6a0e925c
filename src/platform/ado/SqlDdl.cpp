#include "SqlDdl.h"

#include "SqlColumnHints.h"
#include "SqlExpr.h"
#include "SqlStatementRewriter.h"
#include "SqlTranslator.h"

namespace ado {

namespace {

SqlTokens slice(const SqlTokens& t, size_t b, size_t e) {
  return SqlTokens(t.begin() + std::ptrdiff_t(b), t.begin() + std::ptrdiff_t(e));
}

bool isConstraintStart(const SqlToken& k) {
  return k.is("CONSTRAINT") || k.is("PRIMARY") || k.is("UNIQUE") || k.is("FOREIGN") || k.is("CHECK");
}

bool isColumnClause(const SqlToken& k) {
  return k.is("NOT") || k.is("NULL") || k.is("CONSTRAINT") || k.is("PRIMARY") || k.is("UNIQUE") || k.is("CHECK") ||
         k.is("REFERENCES") || k.is("COLLATE") || k.is("IDENTITY") || k.is("DEFAULT") || k.is("ROWGUIDCOL");
}

// Drops the original server's physical options from a token list: CLUSTERED / NONCLUSTERED,
// ASC / DESC inside key lists, WITH (...) options, ON [filegroup], TEXTIMAGE_ON [filegroup].
SqlTokens withoutStorageOptions(const SqlTokens& t, bool dropOrderInLists) {
  const SqlExpr::Matches m = SqlExpr::matches(t);
  SqlTokens out;
  int depth = 0;
  for (size_t i = 0; i < t.size(); ++i) {
    const SqlToken& k = t[i];
    if (k.is("CLUSTERED") || k.is("NONCLUSTERED")) continue;
    if (dropOrderInLists && depth > 0 && (k.is("ASC") || k.is("DESC"))) continue;
    if (k.is("WITH") && i + 1 < t.size() && t[i + 1].isOp("(") && m[i + 1] >= 0) { i = size_t(m[i + 1]); continue; }
    if ((k.is("ON") || k.is("TEXTIMAGE_ON")) && depth == 0 && i > 0 && t[i - 1].isOp(")") && i + 1 < t.size() &&
        (t[i + 1].type == SqlToken::Ident || t[i + 1].type == SqlToken::Word)) {
      ++i;
      continue;
    }
    if (k.isOp("(")) ++depth;
    if (k.isOp(")")) --depth;
    out.push_back(k);
  }
  return out;
}

QString join(const QStringList& parts) { return parts.join(QStringLiteral(", ")); }

}  // namespace

QString SqlDdl::widthComment(const QString& table, const QString& column, int width) {
  return QStringLiteral("COMMENT ON COLUMN %1.%2 IS 'kt:width=%3'").arg(table, column).arg(width);
}

QString SqlDdl::columnType(const SqlTokens& t, size_t b, size_t e, Backend backend, bool* isText, int* lostWidth) {
  *isText = false;
  if (lostWidth) *lostWidth = 0;
  if (b >= e || !(t[b].type == SqlToken::Word || t[b].type == SqlToken::Ident)) return {};
  QString base = t[b].text.toUpper();
  size_t k = b + 1;
  if (k < e && t[k].type == SqlToken::Word && (t[k].is("PRECISION") || t[k].is("VARYING"))) {
    base += u' ' + t[k].text.toUpper();
    ++k;
  }
  QStringList args;
  if (k < e && t[k].isOp("(")) {
    for (++k; k < e && !t[k].isOp(")"); ++k)
      if (!t[k].isOp(",")) args << t[k].text;
    ++k;
  }
  if (k != e) return {};
  const bool lite = backend == Backend::Sqlite;
  const bool maxLen = !args.isEmpty() && args[0].compare(QLatin1String("max"), Qt::CaseInsensitive) == 0;
  auto withArgs = [&](const QString& name) { return args.isEmpty() ? name : name + u'(' + args.join(u',') + u')'; };
  if (base == QLatin1String("VARCHAR") || base == QLatin1String("NVARCHAR") || base == QLatin1String("CHAR") ||
      base == QLatin1String("NCHAR") || base == QLatin1String("TEXT") || base == QLatin1String("NTEXT") ||
      base == QLatin1String("SYSNAME") || base == QLatin1String("CHARACTER VARYING") ||
      base == QLatin1String("CHARACTER")) {
    *isText = true;
    const bool fixed = base == QLatin1String("CHAR") || base == QLatin1String("NCHAR") || base == QLatin1String("CHARACTER");
    if (lite) return (maxLen || args.isEmpty() ? QStringLiteral("TEXT") : withArgs(base)) + QStringLiteral(" COLLATE KTCI");
    // Fixed width keeps the original server's blank padding.
    if (fixed && !args.isEmpty()) return QStringLiteral("character(%1) COLLATE ktci").arg(args[0]);
    if (lostWidth && !maxLen && !args.isEmpty()) *lostWidth = qMax(args[0].toInt(), 0);
    else if (lostWidth && base == QLatin1String("SYSNAME")) *lostWidth = 128;
    return QStringLiteral("bpchar COLLATE ktci");
  }
  if (base == QLatin1String("INT") || base == QLatin1String("INTEGER")) return lite ? QStringLiteral("INTEGER") : QStringLiteral("integer");
  if (base == QLatin1String("SMALLINT") || base == QLatin1String("TINYINT")) return lite ? base : QStringLiteral("smallint");
  if (base == QLatin1String("BIGINT")) return lite ? base : QStringLiteral("bigint");
  if (base == QLatin1String("BIT")) return lite ? QStringLiteral("BIT") : QStringLiteral("smallint");
  if (base == QLatin1String("MONEY")) return lite ? base : QStringLiteral("numeric(19,4)");
  if (base == QLatin1String("SMALLMONEY")) return lite ? base : QStringLiteral("numeric(10,4)");
  if (base == QLatin1String("DECIMAL") || base == QLatin1String("NUMERIC")) {
    const QString p = args.value(0, QStringLiteral("18")), s = args.value(1, QStringLiteral("0"));
    return lite ? QStringLiteral("DECIMAL(%1,%2)").arg(p, s) : QStringLiteral("numeric(%1,%2)").arg(p, s);
  }
  if (base == QLatin1String("FLOAT") || base == QLatin1String("DOUBLE PRECISION")) return lite ? QStringLiteral("FLOAT") : QStringLiteral("double precision");
  if (base == QLatin1String("REAL")) return lite ? base : QStringLiteral("real");
  if (base == QLatin1String("DATETIME") || base == QLatin1String("DATETIME2")) return lite ? QStringLiteral("DATETIME") : QStringLiteral("timestamp(3)");
  if (base == QLatin1String("SMALLDATETIME")) return lite ? QStringLiteral("DATETIME") : QStringLiteral("timestamp(0)");
  if (base == QLatin1String("DATE")) return lite ? base : QStringLiteral("date");
  if (base == QLatin1String("TIME")) return lite ? base : QStringLiteral("time");
  if (base == QLatin1String("UNIQUEIDENTIFIER")) return lite ? QStringLiteral("TEXT COLLATE KTCI") : QStringLiteral("uuid");
  if (base == QLatin1String("VARBINARY") || base == QLatin1String("BINARY") || base == QLatin1String("IMAGE"))
    return lite ? QStringLiteral("BLOB") : QStringLiteral("bytea");
  return {};
}

bool SqlDdl::rewrite(SqlTokens t, QStringList& out, QString& error) {
  for (SqlToken& k : t)
    if (k.type == SqlToken::Ident) k.quoted = !SqlLexer::isPlainName(k.text);
  const bool lite = rw_.backend() == Backend::Sqlite;
  if (t[0].is("CREATE") && t.size() > 2 && t[1].is("TABLE")) return createTable(t, out, error);
  if (t[0].is("ALTER") && t.size() > 3 && t[1].is("TABLE")) return alterTable(t, out, error);
  if (t[0].is("CREATE")) {
    size_t k = 1;
    while (k < t.size() && (t[k].is("UNIQUE") || t[k].is("CLUSTERED") || t[k].is("NONCLUSTERED"))) ++k;
    if (k < t.size() && t[k].is("INDEX")) return createIndex(t, out, error);
  }
  if (t[0].is("DROP") && t.size() >= 3 && t[1].is("INDEX")) {
    // DROP INDEX table.index / DROP INDEX index ON table
    SqlTokens d = slice(t, 0, 2);
    size_t name = 2;
    if (name + 2 < t.size() && t[name + 1].isOp(".")) name += 2;
    d.push_back(t[name]);
    out << SqlLexer::render(d);
    return true;
  }
  if (t[0].is("DROP") && t.size() >= 3 && (t[1].is("TABLE") || t[1].is("VIEW"))) {
    out << SqlLexer::render(t);
    return true;
  }
  if (t[0].is("TRUNCATE") && t.size() == 3 && t[1].is("TABLE")) {
    out << (lite ? QStringLiteral("DELETE FROM ") + SqlLexer::render(t, 2, 3) : SqlLexer::render(t));
    return true;
  }
  error = QStringLiteral("Instrucción de definición no soportada: %1").arg(SqlLexer::render(t, 0, std::min<size_t>(3, t.size())));
  return false;
}

bool SqlDdl::expression(SqlTokens tokens, SqlTokens& out, QString& error) {
  if (!rw_.rewriteExpression(tokens, error)) return false;
  out.insert(out.end(), tokens.begin(), tokens.end());
  return true;
}

bool SqlDdl::expressionAfter(SqlTokens& t, const char* keyword, QString& error) {
  const size_t at = SqlExpr::findTop(t, SqlExpr::matches(t), 0, t.size(), keyword);
  if (at >= t.size()) return true;
  SqlTokens head = slice(t, 0, at + 1);
  if (!expression(slice(t, at + 1, t.size()), head, error)) return false;
  t = std::move(head);
  return true;
}

bool SqlDdl::columnDef(const SqlTokens& t, size_t b, size_t e, const QString& table, QString& def, bool* identity,
                       QString& widthNote, QString& error) {
  const Backend backend = rw_.backend();
  const bool lite = backend == Backend::Sqlite;
  *identity = false;
  widthNote.clear();
  if (b >= e || !(t[b].type == SqlToken::Word || t[b].type == SqlToken::Ident)) {
    error = QStringLiteral("Definición de columna no reconocida");
    return false;
  }
  const SqlExpr::Matches m = SqlExpr::matches(t);
  size_t typeEnd = b + 1;
  while (typeEnd < e && !isColumnClause(t[typeEnd])) {
    if (t[typeEnd].isOp("(") && m[typeEnd] >= 0) typeEnd = size_t(m[typeEnd]);
    ++typeEnd;
  }
  bool isText = false;
  int lostWidth = 0;
  const QString type = columnType(t, b + 1, typeEnd, backend, &isText, &lostWidth);
  const QString typeWritten = SqlLexer::render(t, b + 1, typeEnd);
  if (type.isEmpty()) {
    error = QStringLiteral("Tipo de columna no soportado: %1").arg(typeWritten);
    return false;
  }
  SqlColumnHints::add(t[b].text, SqlColumnHints::kindOfType(typeWritten));
  SqlTokens clauses;
  bool primaryKey = false;
  for (size_t k = typeEnd; k < e; ++k) {
    const SqlToken& c = t[k];
    if (c.is("IDENTITY")) {
      *identity = true;
      if (k + 1 < e && t[k + 1].isOp("(") && m[k + 1] >= 0) k = size_t(m[k + 1]);
    } else if (c.is("NOT") && k + 1 < e && t[k + 1].is("NULL")) {
      clauses.push_back(c);
      clauses.push_back(t[++k]);
    } else if (c.is("NULL")) {
      clauses.push_back(c);
    } else if (c.is("CONSTRAINT") && k + 1 < e) {
      if (!(k + 2 < e && t[k + 2].is("PRIMARY"))) {  // a named key may move; the name is only a label
        clauses.push_back(c);
        clauses.push_back(t[k + 1]);
      }
      ++k;
    } else if (c.is("DEFAULT")) {
      size_t x = k + 1;
      while (x < e && !(isColumnClause(t[x]) && !t[x].is("NULL"))) {
        if (t[x].isOp("(") && m[x] >= 0) x = size_t(m[x]);
        ++x;
      }
      clauses.push_back(c);
      clauses.push_back(SqlToken::op(QStringLiteral("(")));
      if (!expression(slice(t, k + 1, x), clauses, error)) return false;
      clauses.push_back(SqlToken::op(QStringLiteral(")")));
      k = x - 1;
    } else if (c.is("PRIMARY") && k + 1 < e && t[k + 1].is("KEY")) {
      primaryKey = true;
      ++k;
      while (k + 1 < e && (t[k + 1].is("CLUSTERED") || t[k + 1].is("NONCLUSTERED") || t[k + 1].is("ASC") || t[k + 1].is("DESC"))) ++k;
    } else if (c.is("UNIQUE")) {
      clauses.push_back(c);
      while (k + 1 < e && (t[k + 1].is("CLUSTERED") || t[k + 1].is("NONCLUSTERED"))) ++k;
    } else if (c.is("CHECK") && k + 1 < e && t[k + 1].isOp("(") && m[k + 1] >= 0) {
      clauses.push_back(c);
      if (!expression(slice(t, k + 1, size_t(m[k + 1]) + 1), clauses, error)) return false;
      k = size_t(m[k + 1]);
    } else if (c.is("REFERENCES")) {
      size_t x = k;
      while (x < e && !(x > k && isColumnClause(t[x]) && !t[x].is("NOT") && !t[x].is("NULL"))) {
        if (t[x].isOp("(") && m[x] >= 0) x = size_t(m[x]);
        ++x;
      }
      clauses.insert(clauses.end(), t.begin() + std::ptrdiff_t(k), t.begin() + std::ptrdiff_t(x));
      k = x - 1;
    } else if (c.is("COLLATE") && k + 1 < e) {
      ++k;  // the text collation of this program applies
    } else if (c.is("ROWGUIDCOL")) {
    } else {
      error = QStringLiteral("Definición de columna no reconocida cerca de: %1").arg(c.text);
      return false;
    }
  }
  QString head = SqlLexer::render(t, b, b + 1) + u' ';
  if (*identity) {
    if (lite) {
      head += QStringLiteral("INTEGER PRIMARY KEY AUTOINCREMENT");
    } else {
      head += type + QStringLiteral(" GENERATED BY DEFAULT AS IDENTITY");
      if (primaryKey) head += QStringLiteral(" PRIMARY KEY");
      // An identity is never null; a written NULL would contradict it.
      SqlTokens kept;
      for (size_t k = 0; k < clauses.size(); ++k)
        if (!(clauses[k].is("NULL") && !(k > 0 && clauses[k - 1].is("NOT")))) kept.push_back(clauses[k]);
      clauses = kept;
    }
  } else {
    head += type;
    if (primaryKey) head += pkAsUnique_ ? QStringLiteral(" UNIQUE") : QStringLiteral(" PRIMARY KEY");
  }
  def = clauses.empty() ? head : head + u' ' + SqlLexer::render(clauses);
  if (lostWidth > 0) widthNote = widthComment(table, SqlLexer::render(t, b, b + 1), lostWidth);
  return true;
}

bool SqlDdl::createTable(SqlTokens& t, QStringList& out, QString& error) {
  const bool lite = rw_.backend() == Backend::Sqlite;
  size_t open = 2;
  while (open < t.size() && !t[open].isOp("(")) ++open;
  SqlExpr::Matches m = SqlExpr::matches(t);
  if (open >= t.size() || m[open] < 0) {
    error = QStringLiteral("CREATE TABLE sin lista de columnas");
    return false;
  }
  const QString name = SqlLexer::render(t, 2, open);
  const auto elements = SqlExpr::splitArgs(t, m, open);
  // On SQLite an identity must be the INTEGER PRIMARY KEY: a key declared on other columns
  // becomes UNIQUE (same duplicate-key behaviour).
  QString identityColumn;
  for (const auto& el : elements)
    for (size_t k = el.first; k < el.second; ++k)
      if (t[k].is("IDENTITY") && !isConstraintStart(t[el.first])) identityColumn = t[el.first].text;
  pkAsUnique_ = lite && !identityColumn.isEmpty();
  QStringList defs, notes;
  for (const auto& el : elements) {
    if (el.first >= el.second) continue;
    if (isConstraintStart(t[el.first])) {
      SqlTokens c = withoutStorageOptions(slice(t, el.first, el.second), true);
      const SqlExpr::Matches cm = SqlExpr::matches(c);
      const size_t pk = SqlExpr::findTop(c, cm, 0, c.size(), "PRIMARY");
      if (pkAsUnique_ && pk < c.size()) {
        const size_t listOpen = pk + 2;
        const bool onlyIdentity = listOpen + 2 < c.size() && c[listOpen].isOp("(") && c[listOpen + 2].isOp(")") &&
                                  c[listOpen + 1].text.compare(identityColumn, Qt::CaseInsensitive) == 0;
        if (onlyIdentity) continue;
        c.erase(c.begin() + std::ptrdiff_t(pk), c.begin() + std::ptrdiff_t(pk + 2));
        c.insert(c.begin() + std::ptrdiff_t(pk), SqlToken::word(QStringLiteral("UNIQUE")));
      }
      if (!expressionAfter(c, "CHECK", error)) return false;
      defs << SqlLexer::render(c);
      continue;
    }
    QString def, note;
    bool identity = false;
    const bool savedPk = pkAsUnique_;
    if (pkAsUnique_ && t[el.first].text.compare(identityColumn, Qt::CaseInsensitive) == 0) pkAsUnique_ = false;
    const bool ok = columnDef(t, el.first, el.second, name, def, &identity, note, error);
    pkAsUnique_ = savedPk;
    if (!ok) return false;
    defs << def;
    if (!note.isEmpty()) notes << note;
  }
  out << QStringLiteral("CREATE TABLE %1 (%2)").arg(name, join(defs));
  out << notes;
  return true;
}

bool SqlDdl::alterTable(SqlTokens& t, QStringList& out, QString& error) {
  const bool lite = rw_.backend() == Backend::Sqlite;
  size_t verb = 2;
  while (verb < t.size() && !(t[verb].is("ADD") || t[verb].is("DROP") || t[verb].is("ALTER"))) ++verb;
  if (verb >= t.size()) {
    error = QStringLiteral("ALTER TABLE no reconocido");
    return false;
  }
  const QString table = SqlLexer::render(t, 2, verb);
  if (t[verb].is("ALTER")) {
    error = QStringLiteral("ALTER TABLE ... ALTER COLUMN no soportado");
    return false;
  }
  if (t[verb].is("DROP")) {
    if (verb + 1 < t.size() && t[verb + 1].is("CONSTRAINT") && lite) {
      error = QStringLiteral("ALTER TABLE ... DROP CONSTRAINT no soportado en SQLite");
      return false;
    }
    out << SqlLexer::render(withoutStorageOptions(t, false));
    return true;
  }
  size_t first = verb + 1;
  if (first < t.size() && t[first].is("COLUMN")) ++first;
  if (first < t.size() && isConstraintStart(t[first]) &&
      !(t[first].is("CONSTRAINT") && first + 2 < t.size() && !isConstraintStart(t[first + 2]))) {
    if (lite) {
      error = QStringLiteral("ALTER TABLE ... ADD CONSTRAINT no soportado en SQLite");
      return false;
    }
    out << SqlLexer::render(withoutStorageOptions(t, true));
    return true;
  }
  const SqlExpr::Matches m = SqlExpr::matches(t);
  pkAsUnique_ = false;
  for (const auto& col : SqlExpr::splitList(t, m, first, t.size())) {
    QString def, note;
    bool identity = false;
    if (!columnDef(t, col.first, col.second, table, def, &identity, note, error)) return false;
    if (identity && lite) {
      error = QStringLiteral("ALTER TABLE ... ADD de una columna IDENTITY no soportado en SQLite");
      return false;
    }
    out << QStringLiteral("ALTER TABLE %1 ADD %2%3").arg(table, lite ? QStringLiteral("COLUMN ") : QString(), def);
    if (!note.isEmpty()) out << note;
  }
  return true;
}

bool SqlDdl::createIndex(SqlTokens& t, QStringList& out, QString& error) {
  const bool lite = rw_.backend() == Backend::Sqlite;
  SqlTokens c = withoutStorageOptions(t, false);
  const SqlExpr::Matches m = SqlExpr::matches(c);
  const size_t include = SqlExpr::findTop(c, m, 0, c.size(), "INCLUDE");
  if (lite && include < c.size() && include + 1 < c.size() && m[include + 1] >= 0)
    c.erase(c.begin() + std::ptrdiff_t(include), c.begin() + std::ptrdiff_t(m[include + 1]) + 1);
  if (!expressionAfter(c, "WHERE", error)) return false;
  out << SqlLexer::render(c);
  return true;
}

}  // namespace ado
