// libktci: the loadable SQLite extension that gives any SQLite tool the collation our files
// declare on every text column, e.g.  sqlite3 -cmd ".load build/lib/libktci" var/demo.db, and
// ktci_fold() and ktci_fold3(), which the article master's triggers call to keep its substring
// indexes.
#include <sqlite3ext.h>

#include "KtciCollation.h"

SQLITE_EXTENSION_INIT1

namespace {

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

}  // namespace

extern "C" __attribute__((visibility("default"))) int sqlite3_ktci_init(sqlite3* db, char** error,
                                                                        const sqlite3_api_routines* api) {
  SQLITE_EXTENSION_INIT2(api);
  int rc = sqlite3_create_collation(db, "KTCI", SQLITE_UTF8, nullptr, ktci::collationCallback);
  if (rc == SQLITE_OK)
    rc = sqlite3_create_function(db, "ktci_fold", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, foldFunc, nullptr,
                                 nullptr);
  if (rc == SQLITE_OK)
    rc = sqlite3_create_function(db, "ktci_fold3", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, fold3Func,
                                 nullptr, nullptr);
  if (rc != SQLITE_OK && error) *error = sqlite3_mprintf("KTCI: %s", sqlite3_errmsg(db));
  return rc;
}
