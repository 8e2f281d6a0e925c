#include "SqlExpr.h"

#include <algorithm>

namespace ado {

namespace {
bool isOpenerAt(const SqlTokens& t, size_t i) { return t[i].isOp("(") || t[i].is("CASE"); }
bool isCloserAt(const SqlTokens& t, size_t i) { return t[i].isOp(")") || t[i].is("END"); }

SqlExpr::Shape shapeOfKind(SqlColumnHints::Kind k) {
  switch (k) {
    case SqlColumnHints::Text: return SqlExpr::Text;
    case SqlColumnHints::Number: return SqlExpr::Number;
    case SqlColumnHints::Date: return SqlExpr::Date;
    default: return SqlExpr::Unknown;
  }
}

bool nameIn(const SqlToken& t, std::initializer_list<const char*> names) {
  for (const char* n : names)
    if (t.is(n)) return true;
  return false;
}

SqlExpr::Shape typeShape(const SqlTokens& t, size_t b, size_t e) {
  if (b >= e) return SqlExpr::Unknown;
  const QString name = t[b].text.toLower();
  if (name.contains(QLatin1String("char")) || name.contains(QLatin1String("text")) || name == QLatin1String("sysname"))
    return SqlExpr::Text;
  if (name.contains(QLatin1String("date")) || name.contains(QLatin1String("time"))) return SqlExpr::Date;
  return SqlExpr::Number;
}
}  // namespace

SqlTokens sqlWords(const char* spaced) {
  SqlTokens out;
  const QStringList parts = QString::fromLatin1(spaced).split(u' ', Qt::SkipEmptyParts);
  for (const QString& p : parts) {
    const QChar c = p.at(0);
    if (c.isLetter() || c == u'_') out.push_back(SqlToken::word(p));
    else if (c.isDigit()) out.push_back(SqlToken::number(p));
    else out.push_back(SqlToken::op(p));
  }
  return out;
}

SqlExpr::Matches SqlExpr::matches(const SqlTokens& t) {
  Matches m(t.size(), -1);
  std::vector<size_t> stack;
  for (size_t i = 0; i < t.size(); ++i) {
    if (isOpenerAt(t, i)) {
      stack.push_back(i);
    } else if (isCloserAt(t, i) && !stack.empty()) {
      const size_t o = stack.back();
      if (t[o].isOp("(") != t[i].isOp(")")) continue;  // END without CASE (or the reverse)
      stack.pop_back();
      m[o] = int(i);
      m[i] = int(o);
    }
  }
  return m;
}

bool SqlExpr::isComparison(const SqlToken& t) {
  if (t.type != SqlToken::Op) return false;
  static const char* const ops[] = {"=", "<>", "!=", "<", ">", "<=", ">=", "!<", "!>"};
  for (const char* o : ops)
    if (t.text == QLatin1String(o)) return true;
  return false;
}

bool SqlExpr::isBoundary(const SqlTokens& t, size_t i) {
  const SqlToken& k = t[i];
  if (k.type == SqlToken::Op) return k.isOp(",") || k.isOp(";") || isComparison(k);
  if (k.type != SqlToken::Word) return false;
  if (k.is("LEFT") || k.is("RIGHT")) return !(i + 1 < t.size() && t[i + 1].isOp("("));
  return nameIn(k, {"SELECT", "FROM", "WHERE", "AND", "OR", "NOT", "ON", "WHEN", "THEN", "ELSE", "AS", "SET",
                    "VALUES", "IN", "IS", "LIKE", "BETWEEN", "ORDER", "GROUP", "BY", "HAVING", "JOIN", "INNER",
                    "OUTER", "FULL", "CROSS", "DISTINCT", "TOP", "UNION", "ALL", "EXCEPT", "INTERSECT", "EXISTS",
                    "ESCAPE", "ASC", "DESC", "INTO", "UPDATE", "DELETE", "INSERT", "LIMIT", "OFFSET", "WITH",
                    "DEFAULT", "CHECK", "CONSTRAINT", "PRIMARY", "REFERENCES", "UNIQUE"});
}

bool SqlExpr::isBinaryArith(const SqlTokens& t, size_t i) {
  if (!(t[i].isOp("+") || t[i].isOp("-")) || i == 0) return false;
  const SqlToken& p = t[i - 1];
  switch (p.type) {
    case SqlToken::Number:
    case SqlToken::String:
    case SqlToken::Ident:
    case SqlToken::Variable:
    case SqlToken::HashDate:
      return true;
    case SqlToken::Op:
      return p.isOp(")");
    case SqlToken::Word:
      return p.is("END") || p.is("NULL") || !isBoundary(t, i - 1);
  }
  return false;
}

size_t SqlExpr::operandBegin(const SqlTokens& t, const Matches& m, size_t op, bool additive) {
  size_t j = op;
  while (j > 0) {
    const size_t k = j - 1;
    if (isCloserAt(t, k) && m[k] >= 0 && size_t(m[k]) < k) { j = size_t(m[k]); continue; }
    if (isOpenerAt(t, k) || isCloserAt(t, k)) return k + 1;
    if (isBoundary(t, k)) return k + 1;
    if (additive && (t[k].isOp("||") || isBinaryArith(t, k))) return k + 1;
    j = k;
  }
  return 0;
}

size_t SqlExpr::operandEnd(const SqlTokens& t, const Matches& m, size_t op, bool additive) {
  size_t j = op + 1;
  bool first = true;
  while (j < t.size()) {
    if (isOpenerAt(t, j)) {
      if (m[j] < 0) return t.size();
      j = size_t(m[j]) + 1;
      first = false;
      continue;
    }
    if (isCloserAt(t, j)) return j;
    if (isBoundary(t, j) && !(first && t[j].is("NOT"))) return j;
    if (additive && !first && (t[j].isOp("||") || isBinaryArith(t, j))) return j;
    first = false;
    ++j;
  }
  return t.size();
}

bool SqlExpr::isColumnRef(const SqlTokens& t, size_t b, size_t e) {
  if (b >= e) return false;
  for (size_t k = b; k < e; ++k) {
    const bool namePos = ((k - b) % 2) == 0;
    if (namePos) {
      if (t[k].type == SqlToken::Ident) continue;
      if (t[k].type == SqlToken::Word && !t[k].is("NULL") && !isBoundary(t, k)) continue;
      return false;
    }
    if (!t[k].isOp(".")) return false;
  }
  return ((e - b) % 2) == 1;
}

std::vector<std::pair<size_t, size_t>> SqlExpr::splitList(const SqlTokens& t, const Matches& m, size_t b, size_t e) {
  std::vector<std::pair<size_t, size_t>> out;
  size_t start = b;
  for (size_t k = b; k < e; ++k) {
    if (isOpenerAt(t, k) && m[k] >= 0) { k = size_t(m[k]); continue; }
    if (t[k].isOp(",")) { out.emplace_back(start, k); start = k + 1; }
  }
  if (start < e || !out.empty()) out.emplace_back(start, e);
  return out;
}

std::vector<std::pair<size_t, size_t>> SqlExpr::splitArgs(const SqlTokens& t, const Matches& m, size_t open) {
  if (m[open] < 0) return {};
  return splitList(t, m, open + 1, size_t(m[open]));
}

size_t SqlExpr::findTop(const SqlTokens& t, const Matches& m, size_t b, size_t e, const char* keyword) {
  for (size_t k = b; k < e; ++k) {
    if (isOpenerAt(t, k) && m[k] >= 0) { k = size_t(m[k]); continue; }
    if (t[k].is(keyword)) return k;
  }
  return e;
}

SqlExpr::Shape SqlExpr::shapeOf(const SqlTokens& t, const Matches& m, size_t b, size_t e,
                                const SqlColumnHints::Map& hints) {
  if (b >= e) return Unknown;
  if (t[b].isOp("(") && m[b] == int(e - 1)) {
    if (b + 1 < e && t[b + 1].is("SELECT")) return Unknown;
    return shapeOf(t, m, b + 1, e - 1, hints);
  }
  if (t[b].is("CASE") && m[b] == int(e - 1)) {
    Shape found = Unknown;
    for (size_t k = b + 1; k + 1 < e; ++k) {
      if (isOpenerAt(t, k) && m[k] >= 0) { k = size_t(m[k]); continue; }
      if (t[k].is("THEN") || t[k].is("ELSE")) {
        size_t end = k + 1;
        while (end < e - 1 && !t[end].is("WHEN") && !t[end].is("ELSE")) {
          if (isOpenerAt(t, end) && m[end] >= 0) end = size_t(m[end]);
          ++end;
        }
        const Shape s = shapeOf(t, m, k + 1, std::min(end, e - 1), hints);
        if (s != Unknown && s != Null) return s;
        found = s;
      }
    }
    return found == Null ? Unknown : found;
  }
  // Top-level operators decide first.
  bool plus = false, minus = false, mult = false, concat = false;
  for (size_t k = b; k < e; ++k) {
    if (isOpenerAt(t, k) && m[k] >= 0) { k = size_t(m[k]); continue; }
    if (t[k].isOp("||")) concat = true;
    else if (isBinaryArith(t, k) && k > b) (t[k].isOp("+") ? plus : minus) = true;
    else if (t[k].isOp("*") || t[k].isOp("/") || t[k].isOp("%")) mult = true;
  }
  if (concat) return Text;
  if (minus || mult) return Number;
  if (plus) {
    Shape result = Unknown;
    size_t start = b;
    for (size_t k = b; k <= e; ++k) {
      if (k < e && isOpenerAt(t, k) && m[k] >= 0) { k = size_t(m[k]); continue; }
      if (k == e || (isBinaryArith(t, k) && k > b)) {
        const Shape s = shapeOf(t, m, start, k, hints);
        if (s == Text) return Text;
        if (s == Number || s == Date) result = s;
        start = k + 1;
      }
    }
    return result;
  }
  if (e - b == 1) {
    switch (t[b].type) {
      case SqlToken::String: return Text;
      case SqlToken::Number: return Number;
      case SqlToken::HashDate: return Date;
      case SqlToken::Variable: return t[b].text.compare(QLatin1String("@@IDENTITY"), Qt::CaseInsensitive) == 0 ? Number : Unknown;
      case SqlToken::Word:
        if (t[b].is("NULL")) return Null;
        [[fallthrough]];
      case SqlToken::Ident:
        return shapeOfKind(hints.value(t[b].text.toUpper(), SqlColumnHints::Unknown));
      default: return Unknown;
    }
  }
  if (t[b].isOp("-") || t[b].isOp("+")) return shapeOf(t, m, b + 1, e, hints) == Number ? Number : Unknown;
  if (isColumnRef(t, b, e)) return shapeOfKind(hints.value(t[e - 1].text.toUpper(), SqlColumnHints::Unknown));
  if (t[b].type == SqlToken::Word && b + 1 < e && t[b + 1].isOp("(") && m[b + 1] == int(e - 1)) {
    const SqlToken& f = t[b];
    if (nameIn(f, {"LTRIM", "RTRIM", "TRIM", "UPPER", "LOWER", "SUBSTRING", "SUBSTR", "LEFT", "RIGHT", "REPLACE",
                   "REPLICATE", "SPACE", "CHAR", "NCHAR", "STR", "CONCAT", "STUFF", "REVERSE", "QUOTENAME",
                   "REPEAT", "KT_RIGHT", "STRFTIME", "TO_CHAR"}))
      return Text;
    if (nameIn(f, {"LEN", "DATALENGTH", "CHARINDEX", "PATINDEX", "COUNT", "COUNT_BIG", "SUM", "AVG", "ABS", "ROUND",
                   "FLOOR", "CEILING", "SIGN", "POWER", "SQRT", "YEAR", "MONTH", "DAY", "DATEDIFF", "DATEPART",
                   "ASCII", "UNICODE", "ISNUMERIC", "LENGTH", "OCTET_LENGTH", "LAST_INSERT_ROWID", "LASTVAL"}))
      return Number;
    if (nameIn(f, {"GETDATE", "GETUTCDATE", "SYSDATETIME", "FN_SOLO_FECHA", "DATEADD", "DATETIME"})) return Date;
    const auto args = splitArgs(t, m, b + 1);
    if (nameIn(f, {"ISNULL", "COALESCE", "NULLIF", "MAX", "MIN"})) {
      for (const auto& a : args) {
        const Shape s = shapeOf(t, m, a.first, a.second, hints);
        if (s != Unknown && s != Null) return s;
      }
      return Unknown;
    }
    if (f.is("CONVERT") && !args.empty()) return typeShape(t, args[0].first, args[0].second);
    if (f.is("CAST")) {
      const size_t as = findTop(t, m, b + 2, e - 1, "AS");
      return typeShape(t, as + 1, e - 1);
    }
  }
  return Unknown;
}

void SqlEdits::wrap(size_t b, size_t e, SqlTokens before, SqlTokens after) {
  ++count_;
  if (!before.empty()) pre_[b].push_back({e - b, count_, std::move(before)});
  if (!after.empty()) post_[e - 1].push_back({e - b, count_, std::move(after)});
}

void SqlEdits::insertBefore(size_t i, SqlTokens tokens) {
  ++count_;
  pre_[i].push_back({0, count_, std::move(tokens)});
}

void SqlEdits::replace(size_t i, SqlTokens with) {
  ++count_;
  repl_[i] = std::move(with);
  replaced_[i] = true;
}

SqlTokens SqlEdits::apply(const SqlTokens& in) const {
  SqlTokens out;
  out.reserve(in.size() + size_t(count_) * 4);
  auto emitPre = [&](size_t i) {
    if (pre_[i].empty()) return;
    std::vector<const Piece*> ps;
    for (const Piece& p : pre_[i]) ps.push_back(&p);
    std::stable_sort(ps.begin(), ps.end(), [](const Piece* a, const Piece* b) {
      if (a->len != b->len) return a->len > b->len;  // outer first
      return a->order < b->order;
    });
    for (const Piece* p : ps) out.insert(out.end(), p->tokens.begin(), p->tokens.end());
  };
  for (size_t i = 0; i < in.size(); ++i) {
    emitPre(i);
    if (replaced_[i]) {
      out.insert(out.end(), repl_[i].begin(), repl_[i].end());
    } else {
      out.push_back(in[i]);
    }
    if (!post_[i].empty()) {
      std::vector<const Piece*> ps;
      for (const Piece& p : post_[i]) ps.push_back(&p);
      std::stable_sort(ps.begin(), ps.end(), [](const Piece* a, const Piece* b) {
        if (a->len != b->len) return a->len < b->len;  // inner first
        return a->order > b->order;
      });
      for (const Piece* p : ps) out.insert(out.end(), p->tokens.begin(), p->tokens.end());
    }
  }
  emitPre(in.size());
  return out;
}

}  // namespace ado
