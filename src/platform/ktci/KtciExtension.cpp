// libktci: the loadable SQLite extension that gives any SQLite tool the collation our files
// declare on every text column, e.g.  sqlite3 -cmd ".load build/lib/libktci" var/demo.db
#include <sqlite3ext.h>

#include "KtciCollation.h"

SQLITE_EXTENSION_INIT1

extern "C" __attribute__((visibility("default"))) int sqlite3_ktci_init(sqlite3* db, char** error,
                                                                        const sqlite3_api_routines* api) {
  SQLITE_EXTENSION_INIT2(api);
  const int rc = sqlite3_create_collation(db, "KTCI", SQLITE_UTF8, nullptr, ktci::collationCallback);
  if (rc != SQLITE_OK && error) *error = sqlite3_mprintf("KTCI: %s", sqlite3_errmsg(db));
  return rc;
}
