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
// - sp1_getcfg(campo) returning "Valor", "ValorAux" of TA_CONFIGURACION.
#include <QString>

class QSqlDatabase;

namespace ado {

class PgSupport {
 public:
  static constexpr int kVersion = 1;
  static bool install(QSqlDatabase& db, QString* error);
  // The script install() runs (one statement per entry).
  static QStringList script();
};

}  // namespace ado
