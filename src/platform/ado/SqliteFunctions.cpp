#include "SqliteFunctions.h"

#include "SqlDateLiteral.h"
#include "SqliteRound.h"
#include "platform/ktci/KtciCollation.h"

#include <QByteArray>
#include <QChar>
#include <sqlite3.h>
#include <vector>

namespace ado {

namespace {

using ktci::fold;
using ktci::nextCodePoint;
using ktci::primaryWeight;
using ktci::trimmedLength;

std::vector<char32_t> foldedText(const unsigned char* s, int n) {
  std::vector<char32_t> out;
  out.reserve(size_t(n));
  const unsigned char* end = s + n;
  while (s < end) out.push_back(fold(nextCodePoint(s, end)));
  return out;
}

// ---- LIKE -----------------------------------------------------------------------------------

struct LikeItem {
  enum Kind : unsigned char { Char, One, Many, Class } kind = Char;
  bool negate = false;
  char32_t ch = 0;
  std::vector<std::pair<char32_t, char32_t>> ranges;  // folded; single chars as (c, c)
};
using LikePattern = std::vector<LikeItem>;

LikePattern compileLike(const unsigned char* p, int n, char32_t escape) {
  const std::vector<char32_t> cps = foldedText(p, n);
  LikePattern out;
  for (size_t i = 0; i < cps.size(); ++i) {
    const char32_t c = cps[i];
    LikeItem item;
    item.kind = LikeItem::Char;
    if (escape && c == escape && i + 1 < cps.size()) {
      item.ch = cps[++i];
    } else if (c == U'%') {
      if (!out.empty() && out.back().kind == LikeItem::Many) continue;
      item.kind = LikeItem::Many;
    } else if (c == U'_') {
      item.kind = LikeItem::One;
    } else if (c == U'[') {
      size_t close = i + 1;
      if (close < cps.size() && cps[close] == U'^') ++close;
      if (close < cps.size()) ++close;  // a ']' right after '[' is a member
      while (close < cps.size() && cps[close] != U']') ++close;
      if (close >= cps.size()) {
        item.ch = c;
      } else {
        item.kind = LikeItem::Class;
        size_t k = i + 1;
        if (cps[k] == U'^') { item.negate = true; ++k; }
        for (; k < close; ++k) {
          if (k + 2 < close && cps[k + 1] == U'-') {
            item.ranges.emplace_back(cps[k], cps[k + 2]);
            k += 2;
          } else {
            item.ranges.emplace_back(cps[k], cps[k]);
          }
        }
        i = close;
      }
    } else {
      item.ch = c;
    }
    out.push_back(std::move(item));
  }
  return out;
}

inline bool matchesOne(const LikeItem& it, char32_t c) {
  switch (it.kind) {
    case LikeItem::Char: return it.ch == c;
    case LikeItem::One: return true;
    case LikeItem::Class: {
      bool in = false;
      for (const auto& r : it.ranges) {
        if (r.first == r.second ? c == r.first
                                : (primaryWeight(r.first) <= primaryWeight(c) && primaryWeight(c) <= primaryWeight(r.second))) {
          in = true;
          break;
        }
      }
      return in != it.negate;
    }
    case LikeItem::Many: return false;
  }
  return false;
}

bool matchLike(const LikePattern& pat, const std::vector<char32_t>& s) {
  size_t p = 0, i = 0, starP = SIZE_MAX, starI = 0;
  while (i < s.size()) {
    if (p < pat.size() && pat[p].kind == LikeItem::Many) {
      starP = p++;
      starI = i;
    } else if (p < pat.size() && matchesOne(pat[p], s[i])) {
      ++p;
      ++i;
    } else if (starP != SIZE_MAX) {
      p = starP + 1;
      i = ++starI;
    } else {
      return false;
    }
  }
  while (p < pat.size() && pat[p].kind == LikeItem::Many) ++p;
  return p == pat.size();
}

void deletePattern(void* p) { delete static_cast<LikePattern*>(p); }

void likeFunc(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
  for (int k = 0; k < argc; ++k)
    if (sqlite3_value_type(argv[k]) == SQLITE_NULL) return sqlite3_result_null(ctx);
  char32_t escape = 0;
  if (argc == 3) {
    const unsigned char* e = sqlite3_value_text(argv[2]);
    const int en = sqlite3_value_bytes(argv[2]);
    if (en > 0) escape = fold(nextCodePoint(e, e + en));
  }
  auto* pat = static_cast<LikePattern*>(sqlite3_get_auxdata(ctx, 0));
  if (!pat || argc == 3) {
    const unsigned char* p = sqlite3_value_text(argv[0]);
    auto* compiled = new LikePattern(compileLike(p, sqlite3_value_bytes(argv[0]), escape));
    if (argc == 2) {
      sqlite3_set_auxdata(ctx, 0, compiled, deletePattern);
      pat = static_cast<LikePattern*>(sqlite3_get_auxdata(ctx, 0));
      if (!pat) return sqlite3_result_error_nomem(ctx);
    } else {
      pat = compiled;
    }
  }
  const unsigned char* v = sqlite3_value_text(argv[1]);
  const int vn = trimmedLength(v, sqlite3_value_bytes(argv[1]));
  const bool result = matchLike(*pat, foldedText(v, vn));
  if (argc == 3) delete pat;
  sqlite3_result_int(ctx, result ? 1 : 0);
}

// The folded text an index of substrings holds (ktci::foldedUtf8).
void foldFunc(sqlite3_context* ctx, int, sqlite3_value** argv) {
  if (sqlite3_value_type(argv[0]) == SQLITE_NULL) return sqlite3_result_null(ctx);
  const std::string out = ktci::foldedUtf8(sqlite3_value_text(argv[0]), sqlite3_value_bytes(argv[0]));
  sqlite3_result_text(ctx, out.data(), int(out.size()), SQLITE_TRANSIENT);
}

// The folded text with every character three times (the index of short runs).
void fold3Func(sqlite3_context* ctx, int, sqlite3_value** argv) {
  if (sqlite3_value_type(argv[0]) == SQLITE_NULL) return sqlite3_result_null(ctx);
  const std::string out = ktci::foldedUtf8(sqlite3_value_text(argv[0]), sqlite3_value_bytes(argv[0]), 3);
  sqlite3_result_text(ctx, out.data(), int(out.size()), SQLITE_TRANSIENT);
}

// ---- other functions ------------------------------------------------------------------------

void caseFunc(sqlite3_context* ctx, int, sqlite3_value** argv, bool toUpper) {
  if (sqlite3_value_type(argv[0]) == SQLITE_NULL) return sqlite3_result_null(ctx);
  const unsigned char* s = sqlite3_value_text(argv[0]);
  const int n = sqlite3_value_bytes(argv[0]);
  bool ascii = true;
  for (int k = 0; k < n && ascii; ++k) ascii = s[k] < 0x80;
  if (ascii) {
    std::string out(reinterpret_cast<const char*>(s), size_t(n));
    for (char& c : out) {
      if (toUpper && c >= 'a' && c <= 'z') c = char(c - 32);
      if (!toUpper && c >= 'A' && c <= 'Z') c = char(c + 32);
    }
    return sqlite3_result_text(ctx, out.data(), int(out.size()), SQLITE_TRANSIENT);
  }
  const QString text = QString::fromUtf8(reinterpret_cast<const char*>(s), n);
  const QByteArray out = (toUpper ? text.toUpper() : text.toLower()).toUtf8();
  sqlite3_result_text(ctx, out.constData(), int(out.size()), SQLITE_TRANSIENT);
}
void upperFunc(sqlite3_context* c, int n, sqlite3_value** v) { caseFunc(c, n, v, true); }
void lowerFunc(sqlite3_context* c, int n, sqlite3_value** v) { caseFunc(c, n, v, false); }

void charindexFunc(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
  for (int k = 0; k < argc; ++k)
    if (sqlite3_value_type(argv[k]) == SQLITE_NULL) return sqlite3_result_null(ctx);
  const std::vector<char32_t> needle = foldedText(sqlite3_value_text(argv[0]), sqlite3_value_bytes(argv[0]));
  const std::vector<char32_t> hay = foldedText(sqlite3_value_text(argv[1]), sqlite3_value_bytes(argv[1]));
  sqlite3_int64 start = argc == 3 ? sqlite3_value_int64(argv[2]) : 1;
  if (start < 1) start = 1;
  if (needle.empty()) return sqlite3_result_int(ctx, 0);
  for (size_t i = size_t(start - 1); i + needle.size() <= hay.size(); ++i) {
    size_t k = 0;
    while (k < needle.size() && hay[i + k] == needle[k]) ++k;
    if (k == needle.size()) return sqlite3_result_int64(ctx, sqlite3_int64(i + 1));
  }
  sqlite3_result_int(ctx, 0);
}

void addFunc(sqlite3_context* ctx, int, sqlite3_value** argv) {
  const int ta = sqlite3_value_type(argv[0]), tb = sqlite3_value_type(argv[1]);
  if (ta == SQLITE_NULL || tb == SQLITE_NULL) return sqlite3_result_null(ctx);
  if (ta == SQLITE_TEXT && tb == SQLITE_TEXT) {
    const int an = sqlite3_value_bytes(argv[0]);
    QByteArray out(reinterpret_cast<const char*>(sqlite3_value_text(argv[0])), an);
    out.append(reinterpret_cast<const char*>(sqlite3_value_text(argv[1])), sqlite3_value_bytes(argv[1]));
    return sqlite3_result_text(ctx, out.constData(), int(out.size()), SQLITE_TRANSIENT);
  }
  const int na = sqlite3_value_numeric_type(argv[0]), nb = sqlite3_value_numeric_type(argv[1]);
  if (na == SQLITE_INTEGER && nb == SQLITE_INTEGER) {
    sqlite3_int64 r = 0;
    if (!__builtin_add_overflow(sqlite3_value_int64(argv[0]), sqlite3_value_int64(argv[1]), &r))
      return sqlite3_result_int64(ctx, r);
  }
  sqlite3_result_double(ctx, sqlite3_value_double(argv[0]) + sqlite3_value_double(argv[1]));
}

void replicateFunc(sqlite3_context* ctx, int, sqlite3_value** argv) {
  if (sqlite3_value_type(argv[0]) == SQLITE_NULL || sqlite3_value_type(argv[1]) == SQLITE_NULL)
    return sqlite3_result_null(ctx);
  const sqlite3_int64 times = sqlite3_value_int64(argv[1]);
  if (times < 0) return sqlite3_result_null(ctx);
  const QByteArray one(reinterpret_cast<const char*>(sqlite3_value_text(argv[0])), sqlite3_value_bytes(argv[0]));
  if (one.size() * times > 100000000) return sqlite3_result_error_toobig(ctx);
  const QByteArray out = one.repeated(qsizetype(times));
  sqlite3_result_text(ctx, out.constData(), int(out.size()), SQLITE_TRANSIENT);
}

void rightFunc(sqlite3_context* ctx, int, sqlite3_value** argv) {
  if (sqlite3_value_type(argv[0]) == SQLITE_NULL || sqlite3_value_type(argv[1]) == SQLITE_NULL)
    return sqlite3_result_null(ctx);
  const sqlite3_int64 count = sqlite3_value_int64(argv[1]);
  if (count < 0) return sqlite3_result_null(ctx);
  const unsigned char* s = sqlite3_value_text(argv[0]);
  const int n = sqlite3_value_bytes(argv[0]);
  // Walk back `count` code points.
  int pos = n;
  for (sqlite3_int64 k = 0; k < count && pos > 0; ++k) {
    --pos;
    while (pos > 0 && (s[pos] & 0xC0) == 0x80) --pos;
  }
  sqlite3_result_text(ctx, reinterpret_cast<const char*>(s) + pos, n - pos, SQLITE_TRANSIENT);
}

void soloFechaFunc(sqlite3_context* ctx, int, sqlite3_value** argv) {
  if (sqlite3_value_type(argv[0]) == SQLITE_NULL) return sqlite3_result_null(ctx);
  QString text = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_value_text(argv[0])), sqlite3_value_bytes(argv[0]));
  QString iso;
  if (SqlDateLiteral::toIso(text, &iso)) text = iso;
  if (text.size() < 10 || text.at(4) != u'-' || text.at(7) != u'-') return sqlite3_result_null(ctx);
  const QByteArray out = (text.left(10) + QStringLiteral(" 00:00:00")).toUtf8();
  sqlite3_result_text(ctx, out.constData(), int(out.size()), SQLITE_TRANSIENT);
}

}  // namespace

int SqliteFunctions::compare(const QByteArray& a, const QByteArray& b) {
  return ktci::compare(reinterpret_cast<const unsigned char*>(a.constData()), int(a.size()),
                       reinterpret_cast<const unsigned char*>(b.constData()), int(b.size()));
}

bool SqliteFunctions::like(const QByteArray& pattern, const QByteArray& value) {
  const auto* p = reinterpret_cast<const unsigned char*>(pattern.constData());
  const auto* v = reinterpret_cast<const unsigned char*>(value.constData());
  return matchLike(compileLike(p, int(pattern.size()), 0), foldedText(v, trimmedLength(v, int(value.size()))));
}

bool SqliteFunctions::install(sqlite3* db, QString* error) {
  const int flags = SQLITE_UTF8 | SQLITE_DETERMINISTIC;
  struct Fn { const char* name; int args; void (*fn)(sqlite3_context*, int, sqlite3_value**); };
  static const Fn fns[] = {
      {"like", 2, likeFunc},           {"like", 3, likeFunc},         {"upper", 1, upperFunc},
      {"lower", 1, lowerFunc},         {"charindex", 2, charindexFunc}, {"charindex", 3, charindexFunc},
      {"kt_add", 2, addFunc},          {"replicate", 2, replicateFunc}, {"kt_right", 2, rightFunc},
      {"fn_solo_fecha", 1, soloFechaFunc}, {"ktci_fold", 1, foldFunc},
      {"ktci_fold3", 1, fold3Func},
  };
  int rc = sqlite3_create_collation(db, "KTCI", SQLITE_UTF8, nullptr, ktci::collationCallback);
  for (const Fn& f : fns) {
    if (rc != SQLITE_OK) break;
    rc = sqlite3_create_function(db, f.name, f.args, flags, nullptr, f.fn, nullptr, nullptr);
  }
  if (rc == SQLITE_OK) rc = sqliteround::install(db);
  if (rc != SQLITE_OK) {
    if (error) *error = QStringLiteral("No se pudieron registrar las funciones de SQLite: %1").arg(QString::fromUtf8(sqlite3_errmsg(db)));
    return false;
  }
  return true;
}

}  // namespace ado
