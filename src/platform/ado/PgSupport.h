#pragma once
// The objects translated statements rely on in a PostgreSQL database, installed once per database
// (kt_support_version() marks the installed version; a newer program reinstalls) and the session
// settings each connection needs:
// - collations ktci (ICU, nondeterministic: case-insensitive, accent-sensitive; with bpchar,
//   trailing blanks do not count) and kt_icu (ICU, deterministic: for ILIKE / ~*);
// - charindex(find, in[, start]) ignoring case; fn_solo_fecha(timestamp);
// - '+' on texts (concatenation, NULL gives NULL) for '+' whose operand kinds the translator
//   could not tell; comparisons of texts with numbers compare as numbers, as the original server
//   converted the text (kt_num);
// - sp1_getcfg(campo) returning "Valor", "ValorAux" of TA_CONFIGURACION;
// - kt_filas_lista(code, type): the rows of a price list, counted as the list's own condition
//   counts them, on two indexes of V_TARIFARIO this file adds once the table exists.
#include <QString>

class QSqlDatabase;

namespace ado {

class PgSupport {
 public:
  static constexpr int kVersion = 2;
  // Also creates the indexes when their table exists without them.
  static bool install(QSqlDatabase& db, QString* error);
  // The script install() runs (one statement per entry).
  static QStringList script();
  // The PostgreSQL-only indexes of the program's tables (one statement per entry).
  static QStringList indexes();
  // Creates them where their table exists and they do not (the schema
  // builder calls it once the tables are there).
  static bool createIndexes(QSqlDatabase& db, QString* error);
};

}  // namespace ado
