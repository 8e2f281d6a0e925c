#include "SqlTranslator.h"

#include "PgSupport.h"
#include "SqlColumnHints.h"
#include "SqlDdl.h"
#include "SqlLexer.h"
#include "SqlStatementRewriter.h"
#include "SqliteFunctions.h"

#include <QSqlDatabase>
#include <QSqlDriver>
#include <QVariant>
#include <sqlite3.h>

namespace ado {

namespace {

bool isWordIn(const SqlToken& t, std::initializer_list<const char*> words) {
  for (const char* w : words)
    if (t.is(w)) return true;
  return false;
}

// A line holding only GO (optionally a repeat count) ends a batch.
bool isGoLine(const SqlTokens& t, size_t i) {
  if (!t[i].is("GO") || !t[i].lineStart) return false;
  size_t next = i + 1;
  if (next < t.size() && t[next].type == SqlToken::Number && !t[next].lineStart) ++next;
  return next >= t.size() || t[next].lineStart;
}

// The statements of a batch. The original server needs no separator between statements, so a
// statement ends where the next one's first keyword appears outside brackets.
std::vector<SqlTokens> splitStatements(const SqlTokens& all) {
  std::vector<SqlTokens> out;
  SqlTokens cur;
  QString kind, bodyKind;
  bool sawSet = false, sawRows = false;
  int depth = 0;
  auto flush = [&] {
    if (!cur.empty()) out.push_back(std::move(cur));
    cur.clear();
    kind.clear();
    bodyKind.clear();
    sawSet = sawRows = false;
    depth = 0;
  };
  for (size_t i = 0; i < all.size(); ++i) {
    const SqlToken& t = all[i];
    if (depth == 0 && isGoLine(all, i)) {
      flush();
      if (i + 1 < all.size() && all[i + 1].type == SqlToken::Number && !all[i + 1].lineStart) ++i;
      continue;
    }
    if (depth == 0 && t.isOp(";")) { flush(); continue; }
    if (depth == 0 && t.type == SqlToken::Word && !cur.empty()) {
      const SqlToken& prev = cur.back();
      const QString& k = (kind == QLatin1String("IF") && !bodyKind.isEmpty()) ? bodyKind : kind;
      bool starts = false;
      if (kind == QLatin1String("IF") && bodyKind.isEmpty() &&
          isWordIn(t, {"INSERT", "UPDATE", "DELETE", "SELECT", "SET", "EXEC", "EXECUTE", "BEGIN"}) &&
          !(t.is("SELECT") && prev.isOp("("))) {
        bodyKind = t.text.toUpper();
      } else if (isWordIn(t, {"INSERT", "MERGE", "TRUNCATE", "DECLARE", "PRINT", "USE", "GRANT", "REVOKE", "IF",
                               "ALTER", "CREATE", "DROP", "EXEC", "EXECUTE", "BEGIN", "COMMIT", "ROLLBACK", "SAVE",
                               "WHILE", "RETURN"})) {
        starts = true;
      } else if (t.is("DELETE") || t.is("UPDATE")) {
        // ON DELETE / ON UPDATE of a foreign key, FOR UPDATE of a query
        const bool ddl = kind == QLatin1String("CREATE") || kind == QLatin1String("ALTER");
        starts = !((prev.is("ON") && ddl) || (prev.is("FOR") && (ddl || k == QLatin1String("SELECT"))));
      } else if (t.is("SELECT")) {
        const bool insertRows = k == QLatin1String("INSERT") && !sawRows;
        starts = !(insertRows || isWordIn(prev, {"UNION", "ALL", "EXCEPT", "INTERSECT", "AS"}));
        if (insertRows) sawRows = true;
      } else if (t.is("SET")) {
        if (k == QLatin1String("UPDATE") && !sawSet) sawSet = true;
        else starts = true;
      } else if (t.is("VALUES")) {
        sawRows = true;
      }
      if (starts) flush();
    }
    if (cur.empty() && t.type == SqlToken::Word) kind = t.text.toUpper();
    if (t.isOp("(")) ++depth;
    else if (t.isOp(")") && depth > 0) --depth;
    cur.push_back(t);
  }
  flush();
  return out;
}

// 'GO' lines only, the text otherwise untouched.
QStringList splitGoBatches(const QString& sql) {
  QStringList out;
  QString cur;
  const QStringList lines = sql.split(u'\n');
  for (const QString& line : lines) {
    const QString trimmed = line.trimmed();
    const bool go = trimmed.compare(QLatin1String("GO"), Qt::CaseInsensitive) == 0 ||
                    (trimmed.startsWith(QLatin1String("GO "), Qt::CaseInsensitive) && trimmed.mid(3).trimmed().toInt() > 0);
    if (go) {
      if (!cur.trimmed().isEmpty()) out << cur.trimmed();
      cur.clear();
      continue;
    }
    if (!cur.isEmpty()) cur += u'\n';
    cur += line;
  }
  if (!cur.trimmed().isEmpty()) out << cur.trimmed();
  return out;
}

}  // namespace

TranslatedBatch SqlTranslator::translate(const QString& tsql, Backend backend) {
  TranslatedBatch result;
  if (backend == Backend::SqlServer) {
    result.statements = splitGoBatches(tsql);
    return result;
  }
  SqlTokens tokens;
  QString error;
  if (!SqlLexer::tokenize(tsql, tokens, &error)) {
    result.error = error;
    return result;
  }
  SqlStatementRewriter rewriter(backend);
  for (SqlTokens& stmt : splitStatements(tokens)) {
    if (!rewriter.rewrite(std::move(stmt), result.statements, error)) {
      result.statements.clear();
      result.error = error;
      return result;
    }
  }
  return result;
}

QStringList SqlTranslator::splitBatch(const QString& tsql, QString* error) {
  SqlTokens tokens;
  QString why;
  if (!SqlLexer::tokenize(tsql, tokens, &why)) {
    if (error) *error = why;
    return {};
  }
  QStringList out;
  for (const SqlTokens& stmt : splitStatements(tokens)) out << SqlLexer::render(stmt);
  return out;
}

bool prepareBackend(QSqlDatabase& db, Backend backend, QString* error) {
  if (backend == Backend::Sqlite) {
    const QVariant handle = db.driver() ? db.driver()->handle() : QVariant();
    sqlite3* h = nullptr;
    if (handle.isValid() && qstrcmp(handle.typeName(), "sqlite3*") == 0) h = *static_cast<sqlite3* const*>(handle.data());
    if (!h) {
      if (error) *error = QStringLiteral("La conexión no es una base SQLite abierta");
      return false;
    }
    if (!SqliteFunctions::install(h, error)) return false;
  } else if (backend == Backend::Postgres) {
    if (!PgSupport::install(db, error)) return false;
  } else {
    return true;
  }
  return SqlColumnHints::loadFrom(db, backend, error);
}

QString ddlColumnType(const QString& tsqlType, Backend backend) {
  SqlTokens t;
  if (!SqlLexer::tokenize(tsqlType, t, nullptr) || t.empty()) return {};
  bool isText = false;
  return SqlDdl::columnType(t, 0, t.size(), backend, &isText);
}

}  // namespace ado
