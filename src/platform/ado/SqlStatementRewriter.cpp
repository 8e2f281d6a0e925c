#include "SqlStatementRewriter.h"

#include "SqlDateLiteral.h"
#include "SqlDdl.h"
#include "SqlExpr.h"
#include "SqlTranslator.h"

namespace ado {

namespace {

QString upper(const SqlToken& t) { return t.text.toUpper(); }

bool isNameToken(const SqlToken& t) { return t.type == SqlToken::Word || t.type == SqlToken::Ident; }

SqlTokens tokensOf(const SqlTokens& t, size_t b, size_t e) {
  return SqlTokens(t.begin() + std::ptrdiff_t(b), t.begin() + std::ptrdiff_t(e));
}

void append(SqlTokens& to, const SqlTokens& more) { to.insert(to.end(), more.begin(), more.end()); }

bool isHintWord(const SqlToken& t) {
  static const char* const hints[] = {"NOLOCK", "READUNCOMMITTED", "ROWLOCK", "UPDLOCK", "HOLDLOCK", "PAGLOCK",
                                      "TABLOCK", "TABLOCKX", "READPAST", "XLOCK", "NOWAIT", "READCOMMITTED",
                                      "REPEATABLEREAD", "SERIALIZABLE"};
  for (const char* h : hints)
    if (t.is(h)) return true;
  return false;
}

// '(' at `open` holding only table hints separated by commas.
bool isHintList(const SqlTokens& t, const SqlExpr::Matches& m, size_t open) {
  if (!t[open].isOp("(") || m[open] < 0) return false;
  const size_t close = size_t(m[open]);
  if (close == open + 1) return false;
  for (size_t k = open + 1; k < close; ++k) {
    const bool namePos = ((k - open - 1) % 2) == 0;
    if (namePos ? !isHintWord(t[k]) : !t[k].isOp(",")) return false;
  }
  return true;
}

// Style of CONVERT(<text type>, date, style) as strftime / to_char patterns.
bool dateStyle(int style, QString* sqlite, QString* pg) {
  struct S { int style; const char* lite; const char* pg; };
  static const S styles[] = {
      {1, "%m/%d/%y", "MM/DD/YY"},     {3, "%d/%m/%y", "DD/MM/YY"},       {4, "%d.%m.%y", "DD.MM.YY"},
      {5, "%d-%m-%y", "DD-MM-YY"},     {8, "%H:%M:%S", "HH24:MI:SS"},     {101, "%m/%d/%Y", "MM/DD/YYYY"},
      {102, "%Y.%m.%d", "YYYY.MM.DD"}, {103, "%d/%m/%Y", "DD/MM/YYYY"},   {104, "%d.%m.%Y", "DD.MM.YYYY"},
      {105, "%d-%m-%Y", "DD-MM-YYYY"}, {108, "%H:%M:%S", "HH24:MI:SS"},   {111, "%Y/%m/%d", "YYYY/MM/DD"},
      {112, "%Y%m%d", "YYYYMMDD"},     {120, "%Y-%m-%d %H:%M:%S", "YYYY-MM-DD HH24:MI:SS"},
      {23, "%Y-%m-%d", "YYYY-MM-DD"},
  };
  for (const S& s : styles) {
    if (s.style == style) {
      *sqlite = QLatin1String(s.lite);
      *pg = QLatin1String(s.pg);
      return true;
    }
  }
  return false;
}

// T-SQL LIKE pattern (a literal) as an anchored regular expression; false when it has no class.
bool likeToRegex(const QString& pattern, QString* regex) {
  if (!pattern.contains(u'[')) return false;
  QString out = QStringLiteral("^");
  for (qsizetype i = 0; i < pattern.size(); ++i) {
    const QChar c = pattern.at(i);
    if (c == u'%') { out += QLatin1String(".*"); continue; }
    if (c == u'_') { out += u'.'; continue; }
    if (c == u'[') {
      const qsizetype close = pattern.indexOf(u']', i + 2);
      if (close < 0) return false;
      QString cls = pattern.mid(i + 1, close - i - 1);
      out += u'[';
      if (cls.startsWith(u'^')) { out += u'^'; cls.remove(0, 1); }
      for (const QChar k : cls) {
        if (k == u'\\' || k == u'[' || k == u']') out += u'\\';
        out += k;
      }
      out += u']';
      i = close;
      continue;
    }
    if (QStringLiteral("\\.^$|?*+(){}").contains(c)) out += u'\\';
    out += c;
  }
  out += u'$';
  *regex = out;
  return true;
}

bool isStatementKeyword(const SqlToken& t) {
  static const char* const kw[] = {"SELECT", "INSERT", "UPDATE", "DELETE", "SET", "EXEC", "EXECUTE", "BEGIN",
                                   "IF", "COMMIT", "ROLLBACK", "CREATE", "ALTER", "DROP", "WITH", "DECLARE",
                                   "PRINT", "RETURN", "TRUNCATE", "MERGE", "GRANT", "REVOKE", "USE", "WHILE"};
  for (const char* k : kw)
    if (t.is(k)) return true;
  return false;
}

}  // namespace

SqlStatementRewriter::SqlStatementRewriter(Backend backend)
    : backend_(backend), hints_(SqlColumnHints::snapshot()) {}

bool SqlStatementRewriter::rewrite(SqlTokens t, QStringList& out, QString& error) {
  if (t.empty()) return true;
  // Neither engine needs N'..' (SQLite does not even read it).
  for (SqlToken& k : t) k.unicode = false;
  dropNamePrefixesAndHints(t);
  const SqlToken& first = t[0];
  if (first.is("SET")) return sessionSetting(t, error);
  if (first.is("BEGIN") || first.is("COMMIT") || first.is("ROLLBACK") || first.is("SAVE"))
    return transactionWord(t, out, error);
  if (first.is("IF")) {
    if (!combineIf(t, error)) return false;
  } else if (first.is("EXEC") || first.is("EXECUTE") || (isNameToken(first) && !isStatementKeyword(first))) {
    if (!procedureCall(t, error)) return false;
  }
  const SqlToken& head = t[0];
  if (head.is("CREATE") || head.is("ALTER") || head.is("DROP") || head.is("TRUNCATE")) {
    if (head.is("CREATE") && t.size() > 1 && t[1].is("VIEW")) {
      if (!rewriteDml(t, error, false)) return false;
      out << SqlLexer::render(t);
      return true;
    }
    SqlDdl ddl(*this);
    return ddl.rewrite(t, out, error);
  }
  // UPDATE STATISTICS <table>: the planner's statistics of one table.
  if (head.is("UPDATE") && t.size() > 1 && t[1].is("STATISTICS")) {
    if (t.size() != 3 || !isNameToken(t[2])) {
      error = QStringLiteral("UPDATE STATISTICS espera el nombre de una tabla");
      return false;
    }
    // The bare name: PostgreSQL folds it to the lower case its tables have.
    SqlTokens q = sqlWords("ANALYZE");
    q.push_back(SqlToken::word(t[2].text));
    out << SqlLexer::render(q);
    return true;
  }
  if (!(head.is("SELECT") || head.is("INSERT") || head.is("UPDATE") || head.is("DELETE"))) {
    error = QStringLiteral("Instrucción no soportada: %1").arg(head.text);
    return false;
  }
  if (!rewriteDml(t, error, head.is("SELECT"))) return false;
  out << SqlLexer::render(t);
  return true;
}

bool SqlStatementRewriter::rewriteDml(SqlTokens& t, QString& error, bool outerNames) {
  if (!statementForms(t, error)) return false;
  if (!rewriteExpression(t, error)) return false;
  identifiers(t, outerNames);
  for (const SqlToken& k : t) {
    if (k.type == SqlToken::Variable) {
      error = QStringLiteral("Variable de T-SQL no soportada: %1").arg(k.text);
      return false;
    }
  }
  return true;
}

bool SqlStatementRewriter::rewriteExpression(SqlTokens& t, QString& error) {
  if (!literals(t, error)) return false;
  concatenation(t);
  if (!functions(t, error)) return false;
  comparisons(t);
  return top(t, error);
}

// SET NOCOUNT and the other session options of the original server: nothing to run here.
bool SqlStatementRewriter::sessionSetting(const SqlTokens& t, QString& error) {
  static const char* const dropped[] = {"NOCOUNT", "ANSI_NULLS", "ANSI_PADDING", "ANSI_WARNINGS",
                                        "QUOTED_IDENTIFIER", "ARITHABORT", "CONCAT_NULL_YIELDS_NULL",
                                        "DATEFORMAT", "LANGUAGE", "TRANSACTION", "XACT_ABORT", "LOCK_TIMEOUT",
                                        "DEADLOCK_PRIORITY", "NUMERIC_ROUNDABORT", "ANSI_NULL_DFLT_ON"};
  if (t.size() >= 2) {
    for (const char* d : dropped)
      if (t[1].is(d)) return true;
  }
  error = QStringLiteral("Instrucción SET no soportada: %1").arg(SqlLexer::render(t));
  return false;
}

bool SqlStatementRewriter::transactionWord(const SqlTokens& t, QStringList& out, QString& error) {
  const SqlToken& w = t[0];
  const bool tranWord = t.size() >= 2 && (t[1].is("TRAN") || t[1].is("TRANSACTION") || t[1].is("WORK"));
  // An optional transaction name after the word is only a label on the original server.
  const size_t maxLen = tranWord ? 3 : 1;
  if (w.is("BEGIN")) {
    if (!(t.size() >= 2 && (t[1].is("TRAN") || t[1].is("TRANSACTION"))) || t.size() > 3) {
      error = QStringLiteral("Bloques BEGIN ... END no soportados");
      return false;
    }
    out << QStringLiteral("BEGIN");
    return true;
  }
  if (w.is("SAVE") || t.size() > maxLen) {
    error = QStringLiteral("Puntos de guardado de transacción no soportados: %1").arg(SqlLexer::render(t));
    return false;
  }
  out << (w.is("COMMIT") ? QStringLiteral("COMMIT") : QStringLiteral("ROLLBACK"));
  return true;
}

// IF [NOT] EXISTS (<query>) <INSERT|UPDATE|DELETE|SELECT>: the condition moves into the statement.
bool SqlStatementRewriter::combineIf(SqlTokens& t, QString& error) {
  const QString unsupported =
      QStringLiteral("IF: solo se admite IF [NOT] EXISTS (...) seguido de una instrucción INSERT, UPDATE o DELETE");
  size_t k = 1;
  const bool negate = k < t.size() && t[k].is("NOT");
  if (negate) ++k;
  if (!(k + 1 < t.size() && t[k].is("EXISTS") && t[k + 1].isOp("("))) { error = unsupported; return false; }
  const SqlExpr::Matches m = SqlExpr::matches(t);
  if (m[k + 1] < 0) { error = unsupported; return false; }
  SqlTokens cond;
  if (negate) cond.push_back(SqlToken::word(QStringLiteral("NOT")));
  cond.push_back(SqlToken::word(QStringLiteral("EXISTS")));
  append(cond, tokensOf(t, k + 1, size_t(m[k + 1]) + 1));
  SqlTokens body = tokensOf(t, size_t(m[k + 1]) + 1, t.size());
  if (body.empty() || !(body[0].is("INSERT") || body[0].is("UPDATE") || body[0].is("DELETE") || body[0].is("SELECT"))) {
    error = unsupported;
    return false;
  }
  const SqlExpr::Matches bm = SqlExpr::matches(body);
  if (SqlExpr::findTop(body, bm, 0, body.size(), "ELSE") != body.size()) {
    error = QStringLiteral("IF ... ELSE no soportado");
    return false;
  }
  size_t from = 0;
  if (body[0].is("INSERT")) {
    const size_t values = SqlExpr::findTop(body, bm, 0, body.size(), "VALUES");
    if (values < body.size()) {
      const size_t open = values + 1;
      if (!(open < body.size() && body[open].isOp("(") && bm[open] >= 0 && size_t(bm[open]) + 1 == body.size())) {
        error = QStringLiteral("IF ... INSERT con varias filas en VALUES no soportado");
        return false;
      }
      SqlTokens rebuilt = tokensOf(body, 0, values);
      rebuilt.push_back(SqlToken::word(QStringLiteral("SELECT")));
      append(rebuilt, tokensOf(body, open + 1, size_t(bm[open])));
      rebuilt.push_back(SqlToken::word(QStringLiteral("WHERE")));
      append(rebuilt, cond);
      t = std::move(rebuilt);
      return true;
    }
    from = SqlExpr::findTop(body, bm, 0, body.size(), "SELECT");
  }
  // Add the condition to the statement's own WHERE (or give it one).
  const size_t where = SqlExpr::findTop(body, bm, from, body.size(), "WHERE");
  size_t end = body.size();
  for (const char* stop : {"GROUP", "ORDER", "HAVING", "UNION"})
    end = std::min(end, SqlExpr::findTop(body, bm, where < body.size() ? where : from, body.size(), stop));
  SqlTokens rebuilt;
  if (where < body.size()) {
    append(rebuilt, tokensOf(body, 0, where + 1));
    rebuilt.push_back(SqlToken::op(QStringLiteral("(")));
    append(rebuilt, tokensOf(body, where + 1, end));
    rebuilt.push_back(SqlToken::op(QStringLiteral(")")));
    rebuilt.push_back(SqlToken::word(QStringLiteral("AND")));
  } else {
    append(rebuilt, tokensOf(body, 0, end));
    rebuilt.push_back(SqlToken::word(QStringLiteral("WHERE")));
  }
  append(rebuilt, cond);
  append(rebuilt, tokensOf(body, end, body.size()));
  t = std::move(rebuilt);
  return true;
}

// EXEC <procedure> <arguments>, or the procedure name alone at the head of the text.
bool SqlStatementRewriter::procedureCall(SqlTokens& t, QString& error) {
  size_t k = (t[0].is("EXEC") || t[0].is("EXECUTE")) ? 1 : 0;
  if (k >= t.size() || !isNameToken(t[k])) {
    error = QStringLiteral("Llamada a procedimiento no reconocida");
    return false;
  }
  const QString name = t[k].text;
  ++k;
  SqlTokens args;  // values only, in the order written
  while (k < t.size()) {
    if (t[k].type == SqlToken::Variable && k + 1 < t.size() && t[k + 1].isOp("=")) k += 2;
    size_t e = k;
    while (e < t.size() && !t[e].isOp(",")) ++e;
    if (e == k) {
      error = QStringLiteral("Argumento vacío en la llamada a %1").arg(name);
      return false;
    }
    if (!args.empty()) args.push_back(SqlToken::op(QStringLiteral(",")));
    append(args, tokensOf(t, k, e));
    k = e + 1;
  }
  if (name.compare(QLatin1String("sp1_getCfg"), Qt::CaseInsensitive) == 0 && backend_ == Backend::Sqlite) {
    SqlTokens q = sqlWords("SELECT TOP 1 VALOR AS Valor , VALORAUX AS ValorAux FROM TA_CONFIGURACION WHERE CLAVE =");
    append(q, args);
    t = std::move(q);
    return true;
  }
  if (backend_ != Backend::Postgres) {
    error = QStringLiteral("Procedimiento almacenado no disponible en SQLite: %1").arg(name);
    return false;
  }
  SqlTokens q = sqlWords("SELECT * FROM");
  q.push_back(SqlToken::word(name));
  q.push_back(SqlToken::op(QStringLiteral("(")));
  append(q, args);
  q.push_back(SqlToken::op(QStringLiteral(")")));
  t = std::move(q);
  return true;
}

// WITH(NOLOCK)-style hints go (no equivalent); dbo. / [db].dbo. / db.. prefixes go (one database).
void SqlStatementRewriter::dropNamePrefixesAndHints(SqlTokens& t) {
  const SqlExpr::Matches m = SqlExpr::matches(t);
  std::vector<bool> drop(t.size(), false);
  bool any = false;
  for (size_t i = 0; i < t.size(); ++i) {
    if (i > 0 && t[i].is("WITH") && i + 1 < t.size() && isHintList(t, m, i + 1)) {
      for (size_t k = i; k <= size_t(m[i + 1]); ++k) drop[k] = true;
      any = true;
      continue;
    }
    if (i > 0 && isNameToken(t[i - 1]) && !t[i - 1].is("WITH") && isHintList(t, m, i) &&
        SqlExpr::isBoundary(t, i - 1) == false && m[i] == int(i + 2) && t[i + 1].is("NOLOCK")) {
      for (size_t k = i; k <= size_t(m[i]); ++k) drop[k] = true;
      any = true;
      continue;
    }
    const bool isDbo = isNameToken(t[i]) && t[i].text.compare(QLatin1String("dbo"), Qt::CaseInsensitive) == 0 &&
                       i + 1 < t.size() && t[i + 1].isOp(".");
    const bool emptySchema = isNameToken(t[i]) && i + 2 < t.size() && t[i + 1].isOp(".") && t[i + 2].isOp(".");
    if (isDbo || emptySchema) {
      size_t start = i;
      while (start >= 2 && t[start - 1].isOp(".") && isNameToken(t[start - 2])) start -= 2;
      const size_t stop = isDbo ? i + 1 : i + 2;
      for (size_t k = start; k <= stop; ++k) drop[k] = true;
      any = true;
    }
  }
  if (!any) return;
  SqlTokens out;
  out.reserve(t.size());
  for (size_t i = 0; i < t.size(); ++i) {
    if (drop[i]) {
      if (i + 1 < t.size() && !drop[i + 1]) t[i + 1].lineStart = t[i + 1].lineStart || t[i].lineStart;
      continue;
    }
    out.push_back(std::move(t[i]));
  }
  t = std::move(out);
}

// UPDATE ... FROM (VALUES (...), ...) [AS] v (c1, c2, ...) [WHERE ...]: the one UPDATE ... FROM
// taken. SQLite names a VALUES list's columns column1, column2, ... and takes no column list after
// the alias, so there the rows are selected under the names.
bool SqlStatementRewriter::valuesSource(SqlTokens& t, const SqlExpr::Matches& m, size_t from, size_t end,
                                        QString& error) {
  const auto refuse = [&] {
    error = QStringLiteral("UPDATE ... FROM solo admite (VALUES ...) AS alias (columnas)");
    return false;
  };
  size_t open = from + 1;
  if (open >= end || !t[open].isOp("(") || m[open] < 0 || open + 1 >= end || !t[open + 1].is("VALUES")) return refuse();
  const size_t close = size_t(m[open]);
  size_t alias = close + 1;
  if (alias < end && t[alias].is("AS")) ++alias;
  if (alias >= end || !isNameToken(t[alias])) return refuse();
  const size_t cols = alias + 1;
  if (cols >= end || !t[cols].isOp("(") || m[cols] < 0 || size_t(m[cols]) + 1 != end) return refuse();
  const auto names = SqlExpr::splitArgs(t, m, cols);
  for (const auto& n : names)
    if (n.second != n.first + 1 || !isNameToken(t[n.first])) return refuse();
  if (backend_ != Backend::Sqlite) return true;
  SqlTokens select{SqlToken::op(QStringLiteral("(")), SqlToken::word(QStringLiteral("SELECT"))};
  for (size_t c = 0; c < names.size(); ++c) {
    if (c) select.push_back(SqlToken::op(QStringLiteral(",")));
    select.push_back(SqlToken::word(QStringLiteral("column%1").arg(c + 1)));
    select.push_back(SqlToken::word(QStringLiteral("AS")));
    select.push_back(t[names[c].first]);
  }
  select.push_back(SqlToken::word(QStringLiteral("FROM")));
  SqlTokens out(t.begin(), t.begin() + std::ptrdiff_t(open));
  out.insert(out.end(), select.begin(), select.end());
  out.insert(out.end(), t.begin() + std::ptrdiff_t(open), t.begin() + std::ptrdiff_t(close) + 1);
  out.push_back(SqlToken::op(QStringLiteral(")")));
  out.push_back(SqlToken::word(QStringLiteral("AS")));
  out.push_back(t[alias]);
  out.insert(out.end(), t.begin() + std::ptrdiff_t(end), t.end());
  t = std::move(out);
  return true;
}

// DELETE without FROM; table-qualified SET targets.
bool SqlStatementRewriter::statementForms(SqlTokens& t, QString& error) {
  const SqlExpr::Matches m = SqlExpr::matches(t);
  if (t[0].is("DELETE")) {
    if (t.size() > 1 && t[1].is("TOP")) {
      error = QStringLiteral("DELETE TOP no soportado");
      return false;
    }
    const size_t fromAt = SqlExpr::findTop(t, m, 1, t.size(), "FROM");
    if (fromAt == 1) {
      if (SqlExpr::findTop(t, m, 2, t.size(), "FROM") < t.size() || SqlExpr::findTop(t, m, 2, t.size(), "JOIN") < t.size()) {
        error = QStringLiteral("DELETE con varias tablas (FROM/JOIN) no soportado");
        return false;
      }
    } else {
      if (fromAt < t.size()) {
        error = QStringLiteral("DELETE <tabla> FROM ... (con JOIN) no soportado");
        return false;
      }
      t.insert(t.begin() + 1, SqlToken::word(QStringLiteral("FROM")));
    }
    return true;
  }
  if (t[0].is("UPDATE")) {
    if (t.size() > 1 && t[1].is("TOP")) {
      error = QStringLiteral("UPDATE TOP no soportado");
      return false;
    }
    const size_t set = SqlExpr::findTop(t, m, 1, t.size(), "SET");
    if (set == t.size()) {
      error = QStringLiteral("UPDATE sin SET");
      return false;
    }
    size_t end = std::min(SqlExpr::findTop(t, m, set, t.size(), "WHERE"), t.size());
    const size_t from = SqlExpr::findTop(t, m, set, end, "FROM");
    if (from < end) {
      // Only the rows of a VALUES list join the table: the form every
      // backend runs alike (a set-based update of many rows by key).
      if (!valuesSource(t, m, from, end, error)) return false;
      end = from;
    }
    std::vector<bool> drop(t.size(), false);
    for (const auto& item : SqlExpr::splitList(t, m, set + 1, end)) {
      // a.b = ... / a.b.c = ...: keep only the column name
      size_t eq = item.first;
      while (eq < item.second && !t[eq].isOp("=")) ++eq;
      if (eq > item.first + 1 && SqlExpr::isColumnRef(t, item.first, eq))
        for (size_t k = item.first; k + 1 < eq; ++k) drop[k] = true;
    }
    SqlTokens out;
    for (size_t i = 0; i < t.size(); ++i)
      if (!drop[i]) out.push_back(std::move(t[i]));
    t = std::move(out);
  }
  return true;
}

// N'..' literals, AS 'alias', day-first dates, Jet #dates#.
bool SqlStatementRewriter::literals(SqlTokens& t, QString& error) {
  const SqlExpr::Matches m = SqlExpr::matches(t);
  // Columns paired with literals: INSERT (cols) VALUES (...) by position.
  std::vector<const SqlToken*> pairedColumn(t.size(), nullptr);
  if (!t.empty() && t[0].is("INSERT")) {
    size_t open = 1;
    while (open < t.size() && !t[open].isOp("(") && !t[open].is("VALUES") && !t[open].is("SELECT")) ++open;
    const size_t values = SqlExpr::findTop(t, m, 0, t.size(), "VALUES");
    if (open < values && values < t.size() && t[open].isOp("(")) {
      const auto cols = SqlExpr::splitArgs(t, m, open);
      for (size_t k = values + 1; k < t.size(); ++k) {
        if (!t[k].isOp("(") || m[k] < 0) continue;
        const auto vals = SqlExpr::splitArgs(t, m, k);
        for (size_t c = 0; c < vals.size() && c < cols.size(); ++c)
          if (vals[c].second == vals[c].first + 1) pairedColumn[vals[c].first] = &t[cols[c].second - 1];
        k = size_t(m[k]);
      }
    }
  }
  for (size_t i = 0; i < t.size(); ++i) {
    SqlToken& k = t[i];
    if (k.type == SqlToken::String) {
      k.unicode = false;
      if (i > 0 && t[i - 1].is("AS")) {  // string used as a column alias
        k = SqlToken::ident(k.text, true);
        continue;
      }
      if (i > 0 && t[i - 1].is("LIKE")) continue;
      QString iso;
      if (!SqlDateLiteral::toIso(k.text, &iso)) continue;
      const SqlToken* col = pairedColumn[i];
      if (!col && i >= 2 && (SqlExpr::isComparison(t[i - 1]) || t[i - 1].isOp("=")) && isNameToken(t[i - 2])) col = &t[i - 2];
      if (!col && i + 2 < t.size() && SqlExpr::isComparison(t[i + 1]) && isNameToken(t[i + 2])) col = &t[i + 2];
      // A column that is text (in some table) and never a date keeps the literal as written.
      if (col) {
        const SqlColumnHints::Kind kind = hints_->value(col->text.toUpper());
        if (kind == SqlColumnHints::Text || kind == SqlColumnHints::TextOrNumber) continue;
      }
      k.text = iso;
    } else if (k.type == SqlToken::HashDate) {
      QString iso;
      if (!SqlDateLiteral::toIso(k.text, &iso)) {
        error = QStringLiteral("Fecha #%1# no reconocida").arg(k.text);
        return false;
      }
      k = SqlToken::string(iso);
    }
  }
  return true;
}

// '+' on texts becomes '||'. A chain of '+' is text when an operand is text by its shape (literal,
// text function, column known as text) or when the chain is compared with a text; numeric when an
// operand is a number or the chain also subtracts. Otherwise the kinds are only known when the
// statement runs: SQLite calls kt_add() (concatenates two texts, adds anything else); PostgreSQL
// keeps '+', which its support objects define for texts.
void SqlStatementRewriter::concatenation(SqlTokens& t) {
  const SqlExpr::Matches m = SqlExpr::matches(t);
  std::vector<char> decided(t.size(), 0);
  SqlEdits edits(t.size());
  for (size_t i = 0; i < t.size(); ++i) {
    if (decided[i] || !t[i].isOp("+") || !SqlExpr::isBinaryArith(t, i)) continue;
    const size_t b = SqlExpr::operandBegin(t, m, i, false);
    const size_t e = SqlExpr::operandEnd(t, m, i, false);
    std::vector<std::pair<size_t, size_t>> operands;
    std::vector<size_t> plusAt;
    bool minus = false;
    size_t start = b;
    for (size_t k = b; k <= e; ++k) {
      if (k < e && (t[k].isOp("(") || t[k].is("CASE")) && m[k] >= 0) { k = size_t(m[k]); continue; }
      if (k == e || (k > b && SqlExpr::isBinaryArith(t, k))) {
        operands.emplace_back(start, k);
        if (k < e) {
          if (t[k].isOp("-")) minus = true;
          else plusAt.push_back(k);
        }
        start = k + 1;
      }
    }
    for (size_t p : plusAt) decided[p] = 1;
    if (minus) continue;
    SqlExpr::Shape kind = SqlExpr::Unknown;
    for (const auto& o : operands) {
      const SqlExpr::Shape s = SqlExpr::shapeOf(t, m, o.first, o.second, *hints_);
      if (s == SqlExpr::Text) { kind = SqlExpr::Text; break; }
      if (s == SqlExpr::Number || s == SqlExpr::Date) kind = SqlExpr::Number;
    }
    if (kind == SqlExpr::Unknown) {
      // compared with a text?
      if (e < t.size() && SqlExpr::isComparison(t[e]) &&
          SqlExpr::shapeOf(t, m, e + 1, SqlExpr::operandEnd(t, m, e, false), *hints_) == SqlExpr::Text)
        kind = SqlExpr::Text;
      if (b > 0 && SqlExpr::isComparison(t[b - 1]) &&
          SqlExpr::shapeOf(t, m, SqlExpr::operandBegin(t, m, b - 1, false), b - 1, *hints_) == SqlExpr::Text)
        kind = SqlExpr::Text;
    }
    if (kind == SqlExpr::Text) {
      for (size_t p : plusAt) edits.replace(p, {SqlToken::op(QStringLiteral("||"))});
    } else if (kind == SqlExpr::Unknown && backend_ == Backend::Sqlite) {
      SqlTokens head;
      for (size_t n = 1; n < operands.size(); ++n) {
        head.push_back(SqlToken::word(QStringLiteral("kt_add")));
        head.push_back(SqlToken::op(QStringLiteral("(")));
      }
      edits.insertBefore(operands[0].first, head);
      for (size_t p : plusAt) edits.replace(p, {SqlToken::op(QStringLiteral(","))});
      for (size_t n = 1; n < operands.size(); ++n)
        edits.wrap(operands[n].first, operands[n].second, {}, {SqlToken::op(QStringLiteral(")"))});
    }
  }
  if (!edits.empty()) t = edits.apply(t);
}

// Comparisons that need the texts' rules spelled out: text expressions (not plain columns) are
// compared under the case- and trailing-blank-insensitive collation; LIKE on PostgreSQL becomes
// ILIKE / ~* under a deterministic collation; on SQLite a number compared with a column known as
// text compares as numbers, as the original server converted the text.
void SqlStatementRewriter::comparisons(SqlTokens& t) {
  const SqlExpr::Matches m = SqlExpr::matches(t);
  SqlEdits edits(t.size());
  const bool pg = backend_ == Backend::Postgres;
  // Assignments of UPDATE ... SET are not comparisons.
  size_t setBegin = t.size(), setEnd = t.size();
  if (!t.empty() && t[0].is("UPDATE")) {
    setBegin = SqlExpr::findTop(t, m, 0, t.size(), "SET");
    setEnd = SqlExpr::findTop(t, m, setBegin, t.size(), "WHERE");
  }
  auto wrapText = [&](size_t b, size_t e) {
    if (b >= e || e - b == 1 || SqlExpr::isColumnRef(t, b, e)) return;
    if (SqlExpr::shapeOf(t, m, b, e, *hints_) != SqlExpr::Text) return;
    if (pg) edits.wrap(b, e, sqlWords("CAST ("), sqlWords("AS bpchar ) COLLATE ktci"));
    else edits.wrap(b, e, sqlWords("("), sqlWords(") COLLATE KTCI"));
  };
  auto numericText = [&](size_t cb, size_t ce, size_t nb, size_t ne) {
    if (pg || !SqlExpr::isColumnRef(t, cb, ce)) return;
    if (hints_->value(t[ce - 1].text.toUpper()) != SqlColumnHints::Text) return;
    const bool number = (ne == nb + 1 && t[nb].type == SqlToken::Number) ||
                        (ne == nb + 2 && t[nb].isOp("-") && t[nb + 1].type == SqlToken::Number);
    if (number) edits.wrap(cb, ce, sqlWords("("), sqlWords("+ 0 )"));
  };
  for (size_t i = 0; i < t.size(); ++i) {
    const SqlToken& k = t[i];
    if (SqlExpr::isComparison(k)) {
      if (i > setBegin && i < setEnd && k.isOp("=")) {
        const size_t lb = SqlExpr::operandBegin(t, m, i, false);
        if (lb > 0 && (t[lb - 1].is("SET") || t[lb - 1].isOp(","))) continue;
      }
      const size_t lb = SqlExpr::operandBegin(t, m, i, false);
      const size_t re = SqlExpr::operandEnd(t, m, i, false);
      wrapText(lb, i);
      wrapText(i + 1, re);
      numericText(lb, i, i + 1, re);
      numericText(i + 1, re, lb, i);
      continue;
    }
    const bool notBefore = i > 0 && t[i - 1].is("NOT");
    if (k.is("IN") && i + 1 < t.size() && t[i + 1].isOp("(")) {
      const size_t opAt = notBefore ? i - 1 : i;
      const size_t lb = SqlExpr::operandBegin(t, m, opAt, false);
      wrapText(lb, opAt);
      if (!pg && SqlExpr::isColumnRef(t, lb, opAt) &&
          hints_->value(t[opAt - 1].text.toUpper()) == SqlColumnHints::Text) {
        const auto items = SqlExpr::splitArgs(t, m, i + 1);
        if (!items.empty() && items[0].second == items[0].first + 1 && t[items[0].first].type == SqlToken::Number)
          edits.wrap(lb, opAt, sqlWords("("), sqlWords("+ 0 )"));
      }
      continue;
    }
    if (k.is("LIKE") && pg) {
      const size_t opAt = notBefore ? i - 1 : i;
      const size_t lb = SqlExpr::operandBegin(t, m, opAt, false);
      const size_t re = SqlExpr::operandEnd(t, m, i, false);
      const bool hasEscape = re < t.size() && t[re].is("ESCAPE");
      QString regex;
      const bool useRegex = !hasEscape && re == i + 2 && t[i + 1].type == SqlToken::String &&
                            likeToRegex(t[i + 1].text, &regex);
      if (useRegex) {
        edits.wrap(lb, opAt, sqlWords("rtrim ( CAST ("), sqlWords("AS text ) ) COLLATE kt_icu"));
        if (notBefore) edits.replace(i - 1, {});
        edits.replace(i, {SqlToken::op(notBefore ? QStringLiteral("!~*") : QStringLiteral("~*"))});
        edits.replace(i + 1, {SqlToken::string(regex)});
      } else {
        // ILIKE under kt_icu, written as the LIKE of both sides lowered under kt_icu (what ILIKE
        // does there), so that a trigram index on the lowered column serves it.
        edits.wrap(lb, opAt, sqlWords("lower ( rtrim ( CAST ("), sqlWords("AS text ) ) COLLATE kt_icu )"));
        // The original server has no escape character unless one is named.
        SqlTokens after = sqlWords("AS text ) COLLATE kt_icu )");
        if (!hasEscape) {
          const SqlTokens escape = sqlWords("ESCAPE ''");
          after.insert(after.end(), escape.begin(), escape.end());
        }
        if (re > i + 1) edits.wrap(i + 1, re, sqlWords("lower ( CAST ("), after);
      }
    }
  }
  if (!edits.empty()) t = edits.apply(t);
}

bool SqlStatementRewriter::functions(SqlTokens& t, QString& error) {
  const SqlExpr::Matches m = SqlExpr::matches(t);
  SqlEdits edits(t.size());
  const bool pg = backend_ == Backend::Postgres;
  auto word = [](const char* w) { return SqlToken::word(QLatin1String(w)); };
  for (size_t i = 0; i < t.size(); ++i) {
    const SqlToken& k = t[i];
    if (k.type == SqlToken::Variable && k.text.compare(QLatin1String("@@IDENTITY"), Qt::CaseInsensitive) == 0) {
      edits.replace(i, pg ? sqlWords("lastval ( )") : sqlWords("last_insert_rowid ( )"));
      continue;
    }
    if (k.type != SqlToken::Word || i + 1 >= t.size() || !t[i + 1].isOp("(") || m[i + 1] < 0) continue;
    if (i > 0 && t[i - 1].isOp(".")) continue;  // qualified: not a built-in
    const size_t open = i + 1, close = size_t(m[open]);
    const auto args = SqlExpr::splitArgs(t, m, open);
    if (k.is("ISNULL")) {
      edits.replace(i, {word("COALESCE")});
    } else if (k.is("LEN")) {
      edits.replace(i, {word("length")});
      if (pg) edits.wrap(open + 1, close, sqlWords("rtrim ( CAST ("), sqlWords("AS text ) )"));
      else edits.wrap(open + 1, close, sqlWords("rtrim ("), sqlWords(")"));
    } else if (k.is("DATALENGTH")) {
      if (pg) {
        edits.replace(i, {word("octet_length")});
      } else {
        edits.replace(i, {word("length")});
        edits.wrap(open + 1, close, sqlWords("CAST ("), sqlWords("AS BLOB )"));
      }
    } else if (k.is("GETDATE") && close == open + 1) {
      edits.replace(i, pg ? sqlWords("CAST ( clock_timestamp ( ) AS timestamp ( 3 ) )")
                          : SqlTokens{word("datetime"), SqlToken::op(QStringLiteral("(")), SqlToken::string(QStringLiteral("now")),
                                      SqlToken::op(QStringLiteral(",")), SqlToken::string(QStringLiteral("localtime")),
                                      SqlToken::op(QStringLiteral(")"))});
      edits.replace(open, {});
      edits.replace(close, {});
    } else if (k.is("LEFT") && !pg) {
      if (args.size() != 2) { error = QStringLiteral("LEFT necesita dos argumentos"); return false; }
      edits.replace(i, {word("substr")});
      edits.wrap(args[1].first, args[1].second, sqlWords("1 ,"), {});
    } else if (k.is("RIGHT") && !pg) {
      edits.replace(i, {word("kt_right")});
    } else if (k.is("REPLACE") && pg && !args.empty()) {
      // PostgreSQL refuses substring searches under the nondeterministic collation.
      edits.wrap(args[0].first, args[0].second, sqlWords("CAST ("), sqlWords("AS text ) COLLATE kt_icu"));
    } else if (k.is("REPLICATE") && pg) {
      edits.replace(i, {word("repeat")});
    } else if (k.is("SPACE")) {
      edits.replace(i, {word(pg ? "repeat" : "replicate")});
      edits.insertBefore(open + 1, {SqlToken::string(QStringLiteral(" ")), SqlToken::op(QStringLiteral(","))});
    } else if (k.is("CONVERT") || k.is("CAST")) {
      // CONVERT(type, x[, style]) / CAST(x AS type)
      size_t tb, te, xb, xe;
      int style = -1;
      if (k.is("CONVERT")) {
        if (args.size() < 2 || args.size() > 3) { error = QStringLiteral("CONVERT con argumentos no reconocidos"); return false; }
        tb = args[0].first; te = args[0].second; xb = args[1].first; xe = args[1].second;
        if (args.size() == 3) {
          if (args[2].second != args[2].first + 1 || t[args[2].first].type != SqlToken::Number) {
            error = QStringLiteral("CONVERT: el estilo debe ser un número");
            return false;
          }
          style = t[args[2].first].text.toInt();
        }
      } else {
        const size_t as = SqlExpr::findTop(t, m, open + 1, close, "AS");
        if (as == close) { error = QStringLiteral("CAST sin AS"); return false; }
        xb = open + 1; xe = as; tb = as + 1; te = close;
      }
      if (tb >= te || t[tb].type != SqlToken::Word) { error = QStringLiteral("CONVERT/CAST: tipo no reconocido"); return false; }
      const QString type = upper(t[tb]);
      QStringList targs;
      if (tb + 1 < te && t[tb + 1].isOp("(")) {
        for (size_t a = tb + 2; a + 1 < te; ++a)
          if (!t[a].isOp(",")) targs << t[a].text;
      }
      SqlTokens before, after;
      const bool textType = type.contains(QLatin1String("CHAR")) || type == QLatin1String("TEXT") ||
                            type == QLatin1String("NTEXT") || type == QLatin1String("SYSNAME");
      if (textType) {
        if (style >= 0) {
          QString lite, pgFmt;
          if (!dateStyle(style, &lite, &pgFmt)) {
            error = QStringLiteral("CONVERT: estilo %1 no soportado").arg(style);
            return false;
          }
          if (pg) {
            before = sqlWords("to_char (");
            after = {SqlToken::op(QStringLiteral(",")), SqlToken::string(pgFmt), SqlToken::op(QStringLiteral(")"))};
          } else {
            before = {word("strftime"), SqlToken::op(QStringLiteral("(")), SqlToken::string(lite), SqlToken::op(QStringLiteral(","))};
            after = sqlWords(")");
          }
        } else {
          before = sqlWords("CAST (");
          after = sqlWords("AS text )");
        }
        if (!targs.isEmpty() && targs[0].compare(QLatin1String("max"), Qt::CaseInsensitive) != 0) {
          SqlTokens b2 = sqlWords("substr (");
          append(b2, before);
          before = b2;
          append(after, sqlWords(", 1"));
          after.push_back(SqlToken::op(QStringLiteral(",")));
          after.push_back(SqlToken::number(targs[0]));
          after.push_back(SqlToken::op(QStringLiteral(")")));
        }
      } else if (type == QLatin1String("DECIMAL") || type == QLatin1String("NUMERIC") || type == QLatin1String("MONEY") ||
                 type == QLatin1String("SMALLMONEY")) {
        QString p = QStringLiteral("18"), s = QStringLiteral("0");
        if (type.endsWith(QLatin1String("MONEY"))) { p = QStringLiteral("19"); s = QStringLiteral("4"); }
        if (targs.size() >= 1) p = targs[0];
        if (targs.size() >= 2) s = targs[1];
        if (pg) {
          before = sqlWords("CAST (");
          after = sqlWords("AS numeric (");
          after.push_back(SqlToken::number(p));
          after.push_back(SqlToken::op(QStringLiteral(",")));
          after.push_back(SqlToken::number(s));
          append(after, sqlWords(") )"));
        } else {
          before = sqlWords("ROUND (");
          after = {SqlToken::op(QStringLiteral(",")), SqlToken::number(s), SqlToken::op(QStringLiteral(")"))};
        }
      } else if (type == QLatin1String("INT") || type == QLatin1String("INTEGER") || type == QLatin1String("BIGINT") ||
                 type == QLatin1String("SMALLINT") || type == QLatin1String("TINYINT") || type == QLatin1String("BIT")) {
        if (pg) {
          before = sqlWords("CAST ( trunc ( CAST (");
          after = sqlWords("AS numeric ) ) AS bigint )");
        } else {
          before = sqlWords("CAST (");
          after = sqlWords("AS INTEGER )");
        }
      } else if (type == QLatin1String("FLOAT") || type == QLatin1String("REAL")) {
        before = sqlWords("CAST (");
        after = pg ? sqlWords("AS double precision )") : sqlWords("AS REAL )");
      } else if (type == QLatin1String("DATE")) {
        before = pg ? sqlWords("CAST (") : sqlWords("datetime ( date (");
        after = pg ? sqlWords("AS date )") : sqlWords(") )");
      } else if (type.contains(QLatin1String("DATETIME"))) {
        before = pg ? sqlWords("CAST (") : sqlWords("datetime (");
        after = pg ? sqlWords("AS timestamp ( 3 ) )") : sqlWords(")");
      } else {
        error = QStringLiteral("CONVERT/CAST al tipo %1 no soportado").arg(t[tb].text);
        return false;
      }
      // Replace the whole call by before + x + after.
      edits.replace(i, before);
      for (size_t d = open; d <= close; ++d)
        if (d < xb || d >= xe) edits.replace(d, {});
      edits.wrap(xb, xe, {}, after);
    }
  }
  if (!edits.empty()) t = edits.apply(t);
  return true;
}

// TOP n -> LIMIT n at the end of that SELECT (at its own bracket depth).
bool SqlStatementRewriter::top(SqlTokens& t, QString& error) {
  const SqlExpr::Matches m = SqlExpr::matches(t);
  SqlEdits edits(t.size());
  for (size_t i = 0; i < t.size(); ++i) {
    if (!t[i].is("SELECT")) continue;
    size_t j = i + 1;
    if (j < t.size() && (t[j].is("DISTINCT") || t[j].is("ALL"))) ++j;
    if (!(j < t.size() && t[j].is("TOP"))) continue;
    size_t nb = j + 1, ne;
    if (nb < t.size() && t[nb].isOp("(") && m[nb] >= 0) ne = size_t(m[nb]) + 1;
    else if (nb < t.size() && t[nb].type == SqlToken::Number) ne = nb + 1;
    else { error = QStringLiteral("TOP sin un número"); return false; }
    if (ne < t.size() && (t[ne].is("PERCENT") || (t[ne].is("WITH") && ne + 1 < t.size() && t[ne + 1].is("TIES")))) {
      error = QStringLiteral("TOP ... PERCENT / WITH TIES no soportado");
      return false;
    }
    // End of this query: the ')' closing its bracket, or the end of the statement.
    size_t end = ne;
    while (end < t.size()) {
      if ((t[end].isOp("(") || t[end].is("CASE")) && m[end] >= 0) { end = size_t(m[end]) + 1; continue; }
      if (t[end].isOp(")")) break;
      if (t[end].is("UNION") || t[end].is("EXCEPT") || t[end].is("INTERSECT")) {
        error = QStringLiteral("TOP en un SELECT unido con UNION no soportado");
        return false;
      }
      ++end;
    }
    for (size_t d = j; d < ne; ++d) edits.replace(d, {});
    SqlTokens limit{SqlToken::word(QStringLiteral("LIMIT"))};
    append(limit, tokensOf(t, nb, ne));
    edits.insertBefore(end, limit);
  }
  if (!edits.empty()) t = edits.apply(t);
  return true;
}

// Bracketed names: plain ones lose their quotes (so PostgreSQL folds them like every other
// name), others are quoted. The outer select list keeps the case its names are written in.
void SqlStatementRewriter::identifiers(SqlTokens& t, bool outerNames) {
  for (SqlToken& k : t)
    if (k.type == SqlToken::Ident) k.quoted = !SqlLexer::isPlainName(k.text);
  if (!outerNames || t.empty() || !t[0].is("SELECT")) return;
  const SqlExpr::Matches m = SqlExpr::matches(t);
  size_t b = 1;
  if (b < t.size() && (t[b].is("DISTINCT") || t[b].is("ALL"))) ++b;
  size_t e = b;
  while (e < t.size()) {
    if ((t[e].isOp("(") || t[e].is("CASE")) && m[e] >= 0) { e = size_t(m[e]) + 1; continue; }
    if (t[e].is("FROM") || t[e].is("WHERE") || t[e].is("UNION") || t[e].is("ORDER") || t[e].is("GROUP") ||
        t[e].is("LIMIT") || t[e].is("INTO") || t[e].is("EXCEPT") || t[e].is("INTERSECT"))
      break;
    ++e;
  }
  QHash<QString, QString> names;  // upper -> as written
  SqlEdits edits(t.size());
  const bool pg = backend_ == Backend::Postgres;
  // Unaliased columns are named as written (SQLite would give the declared name, PostgreSQL the
  // folded one).
  for (const auto& item : SqlExpr::splitList(t, m, b, e)) {
    if (item.first >= item.second) continue;
    const size_t last = item.second - 1;
    SqlToken& l = t[last];
    const bool hasAs = last > item.first && t[last - 1].is("AS");
    const bool implicitAlias = !hasAs && last > item.first && isNameToken(l) && !l.is("END") &&
                               !t[last - 1].isOp(".") &&
                               (t[last - 1].type == SqlToken::Ident || t[last - 1].isOp(")") ||
                                t[last - 1].type == SqlToken::String || t[last - 1].type == SqlToken::Number ||
                                (t[last - 1].type == SqlToken::Word && !SqlExpr::isBoundary(t, last - 1)));
    if ((hasAs || implicitAlias) && isNameToken(l)) {
      l = SqlToken::ident(l.text, true);
      names.insert(l.text.toUpper(), l.text);
    } else if (SqlExpr::isColumnRef(t, item.first, item.second) && (!pg || l.text != l.text.toLower())) {
      edits.wrap(item.first, item.second, {}, {SqlToken::word(QStringLiteral("AS")), SqlToken::ident(l.text, true)});
      names.insert(l.text.toUpper(), l.text);
    } else if (SqlExpr::isColumnRef(t, item.first, item.second)) {
      names.insert(l.text.toUpper(), l.text);
    }
  }
  // ORDER BY <output name> must name it as the select list does.
  size_t order = t.size();
  for (size_t k = e; k < t.size(); ++k) {
    if (t[k].isOp("(") && m[k] >= 0) { k = size_t(m[k]); continue; }
    if (t[k].is("ORDER") && k + 1 < t.size() && t[k + 1].is("BY")) order = k + 2;
  }
  if (order < t.size()) {
    size_t oe = order;
    while (oe < t.size() && !t[oe].is("LIMIT") && !t[oe].isOp(")")) ++oe;
    for (const auto& item : SqlExpr::splitList(t, m, order, oe)) {
      size_t last = item.second;
      if (last > item.first && (t[last - 1].is("ASC") || t[last - 1].is("DESC"))) --last;
      if (last != item.first + 1 || !isNameToken(t[item.first])) continue;
      const auto it = names.constFind(t[item.first].text.toUpper());
      if (it != names.constEnd()) t[item.first] = SqlToken::ident(it.value(), true);
    }
  }
  if (!edits.empty()) t = edits.apply(t);
}

}  // namespace ado
