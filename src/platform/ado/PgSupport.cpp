#include "PgSupport.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <QVariant>

namespace ado {

QStringList PgSupport::script() {
  QStringList s;
  // Two programs opening a new database at once install one after the other.
  s << QStringLiteral("SELECT pg_advisory_xact_lock(7271001)");
  s << QStringLiteral(
      "CREATE COLLATION IF NOT EXISTS ktci (provider = icu, locale = 'und-u-ks-level2', deterministic = false)");
  s << QStringLiteral("CREATE COLLATION IF NOT EXISTS kt_icu (provider = icu, locale = 'und')");
  s << QStringLiteral(
      "CREATE OR REPLACE FUNCTION charindex(text, text, integer DEFAULT 1) RETURNS integer "
      "LANGUAGE sql IMMUTABLE STRICT AS $f$ SELECT CASE WHEN $1 = '' THEN 0 ELSE "
      "COALESCE(NULLIF(strpos(lower(substr($2, greatest($3, 1)) COLLATE kt_icu), lower($1 COLLATE kt_icu)), 0) "
      "+ greatest($3, 1) - 1, 0) END $f$");
  s << QStringLiteral(
      "CREATE OR REPLACE FUNCTION fn_solo_fecha(timestamp) RETURNS timestamp "
      "LANGUAGE sql IMMUTABLE STRICT AS $f$ SELECT date_trunc('day', $1) $f$");
  // '+' on texts, kept by the translator where it cannot tell texts from numbers.
  s << QStringLiteral(
      "CREATE OR REPLACE FUNCTION kt_concat(bpchar, bpchar) RETURNS bpchar "
      "LANGUAGE sql IMMUTABLE STRICT AS $f$ SELECT CAST(concat($1, $2) AS bpchar) $f$");
  s << QStringLiteral(
      "CREATE OR REPLACE FUNCTION kt_concat(text, text) RETURNS text "
      "LANGUAGE sql IMMUTABLE STRICT AS $f$ SELECT concat($1, $2) $f$");
  s << QStringLiteral(
      "CREATE OR REPLACE FUNCTION kt_num(text) RETURNS numeric LANGUAGE sql IMMUTABLE STRICT AS "
      "$f$ SELECT CASE WHEN btrim($1) = '' THEN 0 ELSE CAST(btrim($1) AS numeric) END $f$");
  s << QStringLiteral(
      "DO $d$ DECLARE pair text[]; t text; BEGIN "
      "FOREACH pair SLICE 1 IN ARRAY ARRAY[['bpchar','bpchar'],['text','text']] LOOP "
      "  IF NOT EXISTS (SELECT 1 FROM pg_operator WHERE oprname = '+' AND oprleft = pair[1]::regtype "
      "                 AND oprright = pair[2]::regtype) THEN "
      "    EXECUTE format('CREATE OPERATOR + (LEFTARG = %s, RIGHTARG = %s, FUNCTION = kt_concat)', pair[1], pair[2]); "
      "  END IF; "
      "END LOOP; "
      // texts compared with numbers compare as numbers
      "FOREACH t IN ARRAY ARRAY['smallint','integer','bigint','numeric'] LOOP "
      "  FOREACH pair SLICE 1 IN ARRAY ARRAY[['=','eq'],['<>','ne'],['<','lt'],['>','gt'],['<=','le'],['>=','ge']] LOOP "
      "    EXECUTE format('CREATE OR REPLACE FUNCTION kt_%s_text_%s(bpchar, %s) RETURNS boolean LANGUAGE sql "
      "                    IMMUTABLE STRICT AS %L', pair[2], t, t, format('SELECT kt_num($1) %s $2', pair[1])); "
      "    EXECUTE format('CREATE OR REPLACE FUNCTION kt_%s_%s_text(%s, bpchar) RETURNS boolean LANGUAGE sql "
      "                    IMMUTABLE STRICT AS %L', pair[2], t, t, format('SELECT $1 %s kt_num($2)', pair[1])); "
      "    IF NOT EXISTS (SELECT 1 FROM pg_operator WHERE oprname = pair[1] AND oprleft = 'bpchar'::regtype "
      "                   AND oprright = t::regtype) THEN "
      "      EXECUTE format('CREATE OPERATOR %s (LEFTARG = bpchar, RIGHTARG = %s, FUNCTION = kt_%s_text_%s)', "
      "                     pair[1], t, pair[2], t); "
      "    END IF; "
      "    IF NOT EXISTS (SELECT 1 FROM pg_operator WHERE oprname = pair[1] AND oprleft = t::regtype "
      "                   AND oprright = 'bpchar'::regtype) THEN "
      "      EXECUTE format('CREATE OPERATOR %s (LEFTARG = %s, RIGHTARG = bpchar, FUNCTION = kt_%s_%s_text)', "
      "                     pair[1], t, pair[2], t); "
      "    END IF; "
      "  END LOOP; "
      "END LOOP; "
      "END $d$");
  // The settings procedure of the original database (its table may not exist yet: plpgsql checks
  // the query when it runs).
  s << QStringLiteral(
      "CREATE OR REPLACE FUNCTION sp1_getcfg(campo text) RETURNS TABLE(\"Valor\" text, \"ValorAux\" text) "
      "LANGUAGE plpgsql STABLE AS $f$ BEGIN RETURN QUERY SELECT CAST(c.valor AS text), CAST(c.valoraux AS text) "
      "FROM ta_configuracion c WHERE c.clave = CAST(campo AS bpchar) LIMIT 1; END $f$");
  // The rows of a price list (code, type), counted as IDLISTA = code AND
  // TIPOLISTA = type count them under ktci, but read from a byte-ordered
  // index: comparing every entry of a long list through ICU costs more than
  // reading it. Codes of printable ASCII alone are equal under ktci exactly
  // when they are equal ignoring ASCII case and trailing blanks, so those
  // rows are counted on the byte-ordered index under every case spelling of
  // the code; rows holding anything else (other letters, control
  // characters, which ICU ignores) are few, have an index of their own and
  // are counted under ktci. Without those indexes, or for a code that is not
  // printable ASCII, the plain count.
  s << QStringLiteral(
      "CREATE OR REPLACE FUNCTION kt_variantes_ascii(t text) RETURNS bpchar[] LANGUAGE plpgsql IMMUTABLE STRICT AS "
      "$f$ DECLARE r text[] := ARRAY['']; c text; BEGIN "
      "FOREACH c IN ARRAY regexp_split_to_array(t, '') LOOP "
      "  IF lower(c COLLATE \"C\") <> upper(c COLLATE \"C\") THEN "
      "    r := ARRAY(SELECT p || x FROM unnest(r) p, unnest(ARRAY[lower(c COLLATE \"C\"), upper(c COLLATE \"C\")]) x); "
      "  ELSE r := ARRAY(SELECT p || c FROM unnest(r) p); END IF; "
      "END LOOP; RETURN CAST(r AS bpchar[]); END $f$");
  s << QStringLiteral(
      // A code longer than any stored one is counted plainly: its spellings
      // would double with every letter.
      "CREATE OR REPLACE FUNCTION kt_filas_lista(p_lista text, p_tipo text) RETURNS bigint LANGUAGE plpgsql STABLE AS "
      "$f$ DECLARE n bigint; BEGIN "
      "IF p_lista IS NULL OR p_tipo IS NULL THEN RETURN 0; END IF; "
      "IF to_regclass('ix_v_tarifario_lista_bin') IS NULL OR to_regclass('ix_v_tarifario_lista_otros') IS NULL "
      "   OR p_lista COLLATE \"C\" !~ '^[ -~]*$' OR p_tipo COLLATE \"C\" !~ '^[ -~]*$' "
      "   OR length(p_lista) > 8 OR length(p_tipo) > 8 THEN "
      "  SELECT count(*) INTO n FROM v_tarifario "
      "   WHERE idlista = CAST(p_lista AS bpchar) AND tipolista = CAST(p_tipo AS bpchar); "
      "  RETURN n; "
      "END IF; "
      "SELECT count(*) INTO n FROM v_tarifario WHERE idlista COLLATE \"C\" = ANY (kt_variantes_ascii(p_lista)) "
      "   AND tipolista COLLATE \"C\" = ANY (kt_variantes_ascii(p_tipo)); "
      "RETURN n + (SELECT count(*) FROM v_tarifario "
      "   WHERE NOT (idlista COLLATE \"C\" ~ '^[ -~]*$' AND tipolista COLLATE \"C\" ~ '^[ -~]*$') "
      "     AND idlista = CAST(p_lista AS bpchar) AND tipolista = CAST(p_tipo AS bpchar)); "
      "END $f$");
  s << QStringLiteral(
             "CREATE OR REPLACE FUNCTION kt_support_version() RETURNS integer LANGUAGE sql IMMUTABLE AS 'SELECT %1'")
           .arg(kVersion);
  return s;
}

QStringList PgSupport::indexes() {
  // The predicate of the second index is the one kt_filas_lista writes, so
  // that the planner can use it.
  return {QStringLiteral("CREATE INDEX IF NOT EXISTS ix_v_tarifario_lista_bin "
                         "ON v_tarifario (idlista COLLATE \"C\", tipolista COLLATE \"C\")"),
          QStringLiteral("CREATE INDEX IF NOT EXISTS ix_v_tarifario_lista_otros ON v_tarifario (idlista, tipolista) "
                         "WHERE NOT (idlista COLLATE \"C\" ~ '^[ -~]*$' AND tipolista COLLATE \"C\" ~ '^[ -~]*$')")};
}

bool PgSupport::createIndexes(QSqlDatabase& db, QString* error) {
  QSqlQuery q(db);
  auto fail = [&](const QString& what) {
    if (error) *error = QStringLiteral("Índices de PostgreSQL: %1: %2").arg(what, q.lastError().text());
    return false;
  };
  if (!q.exec(QStringLiteral("SELECT to_regclass('v_tarifario') IS NOT NULL AND "
                             "(to_regclass('ix_v_tarifario_lista_bin') IS NULL OR "
                             "to_regclass('ix_v_tarifario_lista_otros') IS NULL)")) ||
      !q.next())
    return fail(QStringLiteral("consulta"));
  if (!q.value(0).toBool()) return true;
  q.finish();
  // Inside a transaction of its own unless the caller has one open.
  const bool propia = db.transaction();
  QStringList sentencias{QStringLiteral("SELECT pg_advisory_xact_lock(7271002)")};
  sentencias << indexes();
  for (const QString& stmt : sentencias) {
    if (!q.exec(stmt)) {
      const bool failed = fail(stmt.left(60));
      if (propia) db.rollback();
      return failed;
    }
  }
  if (propia && !db.commit()) return fail(QStringLiteral("commit"));
  return true;
}

bool PgSupport::install(QSqlDatabase& db, QString* error) {
  QSqlQuery q(db);
  auto fail = [&](const QString& what) {
    if (error) *error = QStringLiteral("Soporte de PostgreSQL: %1: %2").arg(what, q.lastError().text());
    return false;
  };
  // Day-first reading of any date text that reaches the server; ISO output.
  if (!q.exec(QStringLiteral("SET DateStyle = 'ISO, DMY'"))) return fail(QStringLiteral("DateStyle"));
  // A backslash in '...' is an ordinary character, as on the other engines
  // (a server set otherwise would end literals where the program does not).
  if (!q.exec(QStringLiteral("SET standard_conforming_strings = on")))
    return fail(QStringLiteral("standard_conforming_strings"));
  // The program reads a page or a batch of rows at a time: the workers of a
  // parallel plan take longer to start than such a read takes (a 2,000-row
  // batch of a million-row list 0.2 s against 0.01 s read alone, on a busy
  // server), and on a server the stations share they only take its cores.
  if (!q.exec(QStringLiteral("SET max_parallel_workers_per_gather = 0")))
    return fail(QStringLiteral("max_parallel_workers_per_gather"));
  if (!q.exec(QStringLiteral("SELECT to_regproc('kt_support_version') IS NOT NULL")) || !q.next())
    return fail(QStringLiteral("versión"));
  if (q.value(0).toBool()) {
    if (!q.exec(QStringLiteral("SELECT kt_support_version()")) || !q.next()) return fail(QStringLiteral("versión"));
    if (q.value(0).toInt() >= kVersion) return createIndexes(db, error);
  }
  if (!db.transaction()) return fail(QStringLiteral("transacción"));
  for (const QString& stmt : script()) {
    if (!q.exec(stmt)) {
      const bool failed = fail(stmt.left(60));
      db.rollback();
      return failed;
    }
  }
  if (!db.commit()) return fail(QStringLiteral("commit"));
  return createIndexes(db, error);
}

}  // namespace ado
