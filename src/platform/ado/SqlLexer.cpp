#include "SqlLexer.h"

namespace ado {

namespace {
bool isIdentStart(QChar c) { return c.isLetter() || c == u'_' || c == u'#' || c == u'$'; }
bool isIdentPart(QChar c) { return c.isLetterOrNumber() || c == u'_' || c == u'#' || c == u'$' || c == u'@'; }
// Words after which '(' opens a list or sub-query rather than a call's arguments.
bool isClauseWord(const SqlToken& t) {
  static const char* const words[] = {"AND", "OR", "NOT", "WHERE", "IN", "EXISTS", "VALUES", "AS", "ON", "FROM",
                                      "SELECT", "JOIN", "THEN", "ELSE", "WHEN", "BY", "SET", "INTO", "LIKE", "ILIKE",
                                      "IS", "UNION", "ALL", "DISTINCT", "LIMIT", "HAVING", "KEY", "UNIQUE", "CHECK",
                                      "DEFAULT", "INCLUDE", "ESCAPE", "CASE", "TABLE", "INDEX"};
  for (const char* w : words)
    if (t.is(w)) return true;
  return false;
}
bool isHexDigit(QChar c) { return (c >= u'0' && c <= u'9') || (c.toLower() >= u'a' && c.toLower() <= u'f'); }
bool isBlank(QChar c) { return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n' || c == u'\f' || c == u'\v'; }
}  // namespace

bool SqlToken::is(const char* keyword) const {
  if (type != Word) return false;
  const qsizetype n = text.size();
  for (qsizetype i = 0; i < n; ++i) {
    const char k = keyword[i];
    if (k == 0) return false;
    const char16_t c = text.at(i).unicode();
    const char16_t lc = (c >= u'a' && c <= u'z') ? char16_t(c - 32) : c;
    if (lc != char16_t(k >= 'a' && k <= 'z' ? k - 32 : k)) return false;
  }
  return keyword[n] == 0;
}

bool SqlToken::isOp(const char* op) const { return type == Op && text == QLatin1String(op); }

bool SqlLexer::isPlainName(const QString& name) {
  if (name.isEmpty()) return false;
  for (qsizetype i = 0; i < name.size(); ++i) {
    const char16_t c = name.at(i).unicode();
    const bool alpha = (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || c == u'_';
    const bool digit = c >= u'0' && c <= u'9';
    if (!(alpha || (digit && i > 0))) return false;
  }
  return true;
}

bool SqlLexer::tokenize(const QString& sql, SqlTokens& out, QString* error) {
  out.clear();
  out.reserve(size_t(sql.size() / 4) + 8);
  const qsizetype n = sql.size();
  const QChar* s = sql.constData();
  qsizetype i = 0;
  bool lineStart = true;
  auto fail = [&](const QString& what) {
    if (error) *error = what;
    return false;
  };
  auto push = [&](SqlToken&& t) {
    t.lineStart = lineStart;
    lineStart = false;
    out.push_back(std::move(t));
  };
  while (i < n) {
    const QChar c = s[i];
    if (isBlank(c)) {
      if (c == u'\n' || c == u'\r') lineStart = true;
      ++i;
      continue;
    }
    if (c == u'-' && i + 1 < n && s[i + 1] == u'-') {  // line comment
      while (i < n && s[i] != u'\n' && s[i] != u'\r') ++i;
      continue;
    }
    if (c == u'/' && i + 1 < n && s[i + 1] == u'*') {  // block comment (nests in T-SQL)
      int depth = 1;
      i += 2;
      while (i < n && depth > 0) {
        if (s[i] == u'/' && i + 1 < n && s[i + 1] == u'*') { ++depth; i += 2; }
        else if (s[i] == u'*' && i + 1 < n && s[i + 1] == u'/') { --depth; i += 2; }
        else ++i;
      }
      if (depth > 0) return fail(QStringLiteral("comentario /* sin cerrar"));
      continue;
    }
    // PostgreSQL's dollar quotes ($$...$$, $tag$...$tag$): the text between is
    // a literal, whatever it holds. Read as one, or an expert statement could
    // hide a second statement where this reading saw a name.
    if (c == u'$') {
      qsizetype j = i + 1;
      if (j < n && (s[j].isLetter() || s[j] == u'_')) {
        ++j;
        while (j < n && (s[j].isLetterOrNumber() || s[j] == u'_')) ++j;
      }
      if (j < n && s[j] == u'$') {
        const QString tag(s + i, j - i + 1);
        const qsizetype end = sql.indexOf(tag, j + 1);
        if (end < 0) return fail(QStringLiteral("texto entre %1 sin cerrar").arg(tag));
        push(SqlToken::string(sql.mid(j + 1, end - j - 1)));
        i = end + tag.size();
        continue;
      }
    }
    // PostgreSQL's E'...': a backslash escapes the next character, \' included.
    if ((c == u'E' || c == u'e') && i + 1 < n && s[i + 1] == u'\'') {
      i += 2;
      QString value;
      bool closed = false;
      while (i < n) {
        const QChar d = s[i];
        if (d == u'\'') {
          if (i + 1 < n && s[i + 1] == u'\'') { value.append(u'\''); i += 2; continue; }
          ++i;
          closed = true;
          break;
        }
        if (d != u'\\' || i + 1 >= n) { value.append(d); ++i; continue; }
        const QChar e = s[i + 1];
        i += 2;
        switch (e.unicode()) {
          case u'b': value.append(u'\b'); break;
          case u'f': value.append(u'\f'); break;
          case u'n': value.append(u'\n'); break;
          case u'r': value.append(u'\r'); break;
          case u't': value.append(u'\t'); break;
          case u'x': case u'u': case u'U': {
            // \xhh, \uhhhh, \Uhhhhhhhh
            const int most = e == u'x' ? 2 : e == u'u' ? 4 : 8;
            qsizetype k = i;
            while (k < n && k - i < most && isHexDigit(s[k])) ++k;
            if (k == i) { value.append(e); break; }
            const char32_t code = QStringView(s + i, k - i).toUInt(nullptr, 16);
            value.append(QString::fromUcs4(&code, 1));
            i = k;
            break;
          }
          default:
            if (e >= u'0' && e <= u'7') {  // \o, \oo, \ooo
              qsizetype k = i - 1;
              while (k < n && k - (i - 1) < 3 && s[k] >= u'0' && s[k] <= u'7') ++k;
              value.append(QChar(char16_t(QStringView(s + i - 1, k - i + 1).toUInt(nullptr, 8))));
              i = k;
            } else {
              value.append(e);
            }
        }
      }
      if (!closed) return fail(QStringLiteral("literal de texto sin cerrar"));
      push(SqlToken::string(value));
      continue;
    }
    const bool nPrefix = (c == u'N' || c == u'n') && i + 1 < n && s[i + 1] == u'\'';
    if (c == u'\'' || nPrefix) {
      if (nPrefix) ++i;
      ++i;
      QString value;
      bool closed = false;
      qsizetype start = i;
      while (i < n) {
        if (s[i] == u'\'') {
          value.append(s + start, i - start);
          if (i + 1 < n && s[i + 1] == u'\'') { value.append(u'\''); i += 2; start = i; continue; }
          ++i;
          closed = true;
          break;
        }
        ++i;
      }
      if (!closed) return fail(QStringLiteral("literal de texto sin cerrar"));
      SqlToken t = SqlToken::string(value);
      t.unicode = nPrefix;
      push(std::move(t));
      continue;
    }
    if (c == u'[' || c == u'"' || c == u'`') {  // `name` is SQLite's
      const QChar close = c == u'[' ? QChar(u']') : c;
      ++i;
      QString name;
      bool closed = false;
      while (i < n) {
        if (s[i] == close) {
          if (i + 1 < n && s[i + 1] == close) { name.append(close); i += 2; continue; }
          ++i;
          closed = true;
          break;
        }
        name.append(s[i]);
        ++i;
      }
      if (!closed) return fail(c == u'[' ? QStringLiteral("nombre entre corchetes sin cerrar")
                                         : QStringLiteral("nombre entre comillas sin cerrar"));
      push(SqlToken::ident(name, true));
      continue;
    }
    if (c.isDigit() || (c == u'.' && i + 1 < n && s[i + 1].isDigit())) {
      const qsizetype start = i;
      if (c == u'0' && i + 1 < n && (s[i + 1] == u'x' || s[i + 1] == u'X')) {
        i += 2;
        while (i < n && (s[i].isDigit() || (s[i].toLower() >= u'a' && s[i].toLower() <= u'f'))) ++i;
      } else {
        while (i < n && s[i].isDigit()) ++i;
        if (i < n && s[i] == u'.') { ++i; while (i < n && s[i].isDigit()) ++i; }
        if (i < n && (s[i] == u'e' || s[i] == u'E')) {
          qsizetype j = i + 1;
          if (j < n && (s[j] == u'+' || s[j] == u'-')) ++j;
          if (j < n && s[j].isDigit()) { i = j; while (i < n && s[i].isDigit()) ++i; }
        }
      }
      push(SqlToken::number(QString(s + start, i - start)));
      continue;
    }
    if (c == u'@') {
      const qsizetype start = i;
      ++i;
      if (i < n && s[i] == u'@') ++i;
      while (i < n && isIdentPart(s[i])) ++i;
      SqlToken t;
      t.type = SqlToken::Variable;
      t.text = QString(s + start, i - start);
      push(std::move(t));
      continue;
    }
    if (c == u'#') {
      // #dd/mm/yyyy[ hh:mm[:ss]]# is a date; anything else starting with # is a temp-table name.
      qsizetype j = i + 1;
      while (j < n && j - i < 40 && s[j] != u'#' && s[j] != u'\n' && s[j] != u'\'') ++j;
      if (j < n && s[j] == u'#' && j > i + 1 && s[i + 1].isDigit()) {
        SqlToken t;
        t.type = SqlToken::HashDate;
        t.text = QString(s + i + 1, j - i - 1);
        i = j + 1;
        push(std::move(t));
        continue;
      }
    }
    if (isIdentStart(c)) {
      const qsizetype start = i;
      ++i;
      while (i < n && isIdentPart(s[i])) ++i;
      push(SqlToken::word(QString(s + start, i - start)));
      continue;
    }
    // Operators: longest match first.
    static const char* const twoChar[] = {"<>", "!=", "<=", ">=", "!<", "!>", "||", "::"};
    QString opText;
    if (i + 1 < n) {
      for (const char* o : twoChar) {
        if (s[i] == QLatin1Char(o[0]) && s[i + 1] == QLatin1Char(o[1])) { opText = QLatin1String(o, 2); break; }
      }
    }
    if (opText.isEmpty()) opText = QString(c);
    i += opText.size();
    push(SqlToken::op(opText));
  }
  return true;
}

QString SqlLexer::render(const SqlTokens& tokens, size_t begin, size_t end) {
  QString out;
  out.reserve(qsizetype(end - begin) * 8);
  const SqlToken* prev = nullptr;
  for (size_t k = begin; k < end; ++k) {
    const SqlToken& t = tokens[k];
    if (prev) {
      bool space = true;
      if (t.type == SqlToken::Op && (t.text == u',' || t.text == u')' || t.text == u'.' || t.text == u"::")) space = false;
      if (prev->type == SqlToken::Op && (prev->text == u'(' || prev->text == u'.' || prev->text == u"::")) space = false;
      if (t.isOp("(") && (prev->type == SqlToken::Ident || (prev->type == SqlToken::Word && !isClauseWord(*prev))))
        space = false;
      if (space) out += u' ';
    }
    switch (t.type) {
      case SqlToken::String: {
        if (t.unicode) out += u'N';
        out += u'\'';
        QString v = t.text;
        v.replace(u'\'', QLatin1String("''"));
        out += v;
        out += u'\'';
        break;
      }
      case SqlToken::Ident:
        if (!t.quoted && isPlainName(t.text)) {
          out += t.text;
        } else {
          QString v = t.text;
          v.replace(u'"', QLatin1String("\"\""));
          out += u'"';
          out += v;
          out += u'"';
        }
        break;
      case SqlToken::HashDate:
        out += u'#';
        out += t.text;
        out += u'#';
        break;
      default:
        out += t.text;
    }
    prev = &t;
  }
  return out;
}

}  // namespace ado
