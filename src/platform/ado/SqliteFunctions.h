#pragma once
// The collation KTCI (platform/ktci, shared with the loadable extension libktci) and the
// functions the translated statements call on SQLite. They run per row: ASCII texts take a fast
// path, compiled LIKE patterns are cached per statement.
// like(): the original server's LIKE: % _ [abc] [a-z] [^...], case rules of KTCI, trailing blanks
// of the value ignored.
// Also: upper/lower (whole Unicode), charindex(find, in[, start]) ignoring case,
// kt_add(a, b) (texts concatenate, numbers add), replicate(text, n), kt_right(text, n),
// fn_solo_fecha(datetime) -> 'YYYY-MM-DD 00:00:00', ktci_fold(text) (the text as like() compares
// it: what the article master's substring index holds; the extension has it too).
// round(x, n): SQLite's own value, worked out without its printf (SqliteRound.h).
#include <QString>

struct sqlite3;

namespace ado {

class SqliteFunctions {
 public:
  static bool install(sqlite3* db, QString* error);
  // The collation's order: <0, 0, >0 (for tests and for code that sorts like the database).
  static int compare(const QByteArray& a, const QByteArray& b);
  static bool like(const QByteArray& pattern, const QByteArray& value);
};

}  // namespace ado
