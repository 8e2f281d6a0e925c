#include "SubstringIndex.h"

#include "Connection.h"
#include "ConnectionCore.h"
#include "SqlTranslator.h"
#include "platform/ktci/KtciCollation.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <QVariant>

namespace ado {

namespace {

// The expression the translator writes for the left side of a LIKE on PostgreSQL, of the column
// and of the column folded and written three times over (kt_fold3).
QStringList pgIndexes() {
  QStringList out{
      // Building them over a large article master outlasts a session's limit on a statement.
      QStringLiteral("SET LOCAL statement_timeout = 0"),
      // The server's notices of what is there already or not (in English) are not news here.
      QStringLiteral("SET LOCAL client_min_messages = warning"),
      // Those of an earlier version, over the column written three times over unfolded: the
      // lower case of "ΣΣΣ" there ends in a final sigma, which no pattern of one sigma
      // tripled matches.
      QStringLiteral("DROP INDEX IF EXISTS ix_v_ma_articulos_descripcion_trgm3"),
      QStringLiteral("DROP INDEX IF EXISTS ix_v_ma_articulos_idarticulo_trgm3"),
      QStringLiteral("DROP FUNCTION IF EXISTS kt_triple(text)"),
      // Lowered as LIKE lowers the column, then the final sigma as any other, which that lower
      // case gives or not by the letters around it: a pattern folded letter by letter
      // (tripleLike) finds wherever LIKE does. Already lower case, the text comes unchanged
      // out of the lower() the translator puts around it. Its collation is kt_icu's (ICU's root
      // locale) named in pg_catalog: autovacuum's ANALYZE reads the body with no schema on its
      // search path.
      QStringLiteral("CREATE OR REPLACE FUNCTION kt_fold3(text) RETURNS text LANGUAGE sql IMMUTABLE STRICT "
                     "PARALLEL SAFE AS $$ SELECT regexp_replace(translate(lower($1 COLLATE pg_catalog.\"und-x-icu\"), "
                     "'ς', 'σ') COLLATE \"C\", '(.)', '\\1\\1\\1', 'g') $$")};
  for (const char* c : {"descripcion", "idarticulo"}) {
    out << QStringLiteral("CREATE INDEX IF NOT EXISTS ix_v_ma_articulos_%1_trgm ON v_ma_articulos USING gin "
                          "(lower(rtrim(CAST(%1 AS text)) COLLATE kt_icu) gin_trgm_ops)")
               .arg(QLatin1String(c));
    out << QStringLiteral("CREATE INDEX IF NOT EXISTS ix_v_ma_articulos_%1_fold3 ON v_ma_articulos USING gin "
                          "(lower(rtrim(CAST(kt_fold3(%1) AS text)) COLLATE kt_icu) gin_trgm_ops)")
               .arg(QLatin1String(c));
  }
  return out;
}

bool one(QSqlQuery& q, const QString& sql, QVariant* value) {
  if (!q.exec(sql) || !q.next()) return false;
  *value = q.value(0);
  return true;
}

// Runs `statements` in one transaction of its own, or in the caller's.
bool runAll(QSqlDatabase& db, const QStringList& statements, QString* error) {
  QSqlQuery q(db);
  const bool own = db.transaction();
  for (const QString& s : statements) {
    if (!q.exec(s)) {
      if (error) *error = QStringLiteral("Índice de búsqueda de artículos: %1: %2").arg(s.left(60), q.lastError().text());
      if (own) db.rollback();
      return false;
    }
  }
  if (own && !db.commit()) {
    if (error) *error = QStringLiteral("Índice de búsqueda de artículos: commit: %1").arg(db.lastError().text());
    return false;
  }
  return true;
}

}  // namespace

bool SubstringIndex::inSqliteFile(Connection& cn) {
  if (cn.backend() != Backend::Sqlite || !cn.core()) return false;
  QSqlQuery q(cn.core()->db());
  QVariant v;
  return one(q, QStringLiteral("SELECT count(*) FROM sqlite_master WHERE name = '%1'").arg(QLatin1String(kTable)), &v) &&
         v.toInt() > 0;
}

bool SubstringIndex::hasTriple(Connection& cn) {
  if (!cn.core()) return false;
  QSqlQuery q(cn.core()->db());
  QVariant v;
  if (cn.backend() == Backend::Postgres)
    return one(q, QStringLiteral("SELECT to_regclass('ix_v_ma_articulos_descripcion_fold3') IS NOT NULL"), &v) &&
           v.toBool();
  return cn.backend() == Backend::Sqlite &&
         one(q,
             QStringLiteral("SELECT count(*) FROM sqlite_master WHERE name = '%1'").arg(QLatin1String(kTableTriple)),
             &v) &&
         v.toInt() > 0;
}

QStringList SubstringIndex::sqliteScript(bool triple) {
  const QString t = QLatin1String(triple ? kTableTriple : kTable);
  const QString f = triple ? QStringLiteral("ktci_fold3") : QStringLiteral("ktci_fold");
  const QString nuevo = QStringLiteral("INSERT INTO %1(rowid, descripcion, idarticulo) VALUES "
                                       "(new.ID, %2(new.DESCRIPCION), %2(new.IDARTICULO));")
                            .arg(t, f);
  // A contentless table forgets a row only when handed the very values it indexed.
  const QString viejo = QStringLiteral("INSERT INTO %1(%1, rowid, descripcion, idarticulo) VALUES "
                                       "('delete', old.ID, %2(old.DESCRIPCION), %2(old.IDARTICULO));")
                            .arg(t, f);
  return {QStringLiteral("CREATE VIRTUAL TABLE %1 USING fts5(descripcion, idarticulo, content='', "
                         "tokenize='trigram case_sensitive 1')")
              .arg(t),
          QStringLiteral("INSERT INTO %1(rowid, descripcion, idarticulo) SELECT ID, %2(DESCRIPCION), "
                         "%2(IDARTICULO) FROM V_MA_ARTICULOS")
              .arg(t, f),
          QStringLiteral("CREATE TRIGGER %1_alta AFTER INSERT ON V_MA_ARTICULOS BEGIN %2 END").arg(t, nuevo),
          QStringLiteral("CREATE TRIGGER %1_baja AFTER DELETE ON V_MA_ARTICULOS BEGIN %2 END").arg(t, viejo),
          QStringLiteral("CREATE TRIGGER %1_cambio AFTER UPDATE OF ID, DESCRIPCION, IDARTICULO ON V_MA_ARTICULOS "
                         "BEGIN %2 %3 END")
              .arg(t, viejo, nuevo)};
}

bool SubstringIndex::create(QSqlDatabase& db, Backend backend, QString* error) {
  QSqlQuery q(db);
  QVariant v;
  if (backend == Backend::Sqlite) {
    for (const bool triple : {false, true}) {
      if (!one(q, QStringLiteral("SELECT (SELECT count(*) FROM sqlite_master WHERE type = 'table' AND "
                                 "lower(name) = 'v_ma_articulos') * 10 + (SELECT count(*) FROM sqlite_master WHERE "
                                 "lower(name) = '%1')")
                      .arg(QLatin1String(triple ? kTableTriple : kTable)),
               &v)) {
        if (error) *error = QStringLiteral("Índice de búsqueda de artículos: %1").arg(q.lastError().text());
        return false;
      }
      q.finish();
      if (v.toInt() != 10) continue;  // no article master, or the index is there
      if (!runAll(db, sqliteScript(triple), error)) return false;
    }
    return true;
  }
  if (backend != Backend::Postgres) return true;
  if (!one(q, QStringLiteral("SELECT to_regclass('v_ma_articulos') IS NOT NULL AND "
                             "(to_regclass('ix_v_ma_articulos_descripcion_trgm') IS NULL OR "
                             "to_regclass('ix_v_ma_articulos_idarticulo_trgm') IS NULL OR "
                             "to_regclass('ix_v_ma_articulos_descripcion_fold3') IS NULL OR "
                             "to_regclass('ix_v_ma_articulos_idarticulo_fold3') IS NULL) AND "
                             "EXISTS (SELECT 1 FROM pg_available_extensions WHERE name = 'pg_trgm')"),
           &v)) {
    if (error) *error = QStringLiteral("Índice de búsqueda de artículos: %1").arg(q.lastError().text());
    return false;
  }
  if (!v.toBool()) return true;
  q.finish();
  // A login that may not add the extension searches without the index.
  if (!one(q, QStringLiteral("SELECT EXISTS (SELECT 1 FROM pg_extension WHERE extname = 'pg_trgm')"), &v)) return false;
  if (!v.toBool()) {
    if (!q.exec(QStringLiteral("CREATE EXTENSION IF NOT EXISTS pg_trgm"))) return true;
  }
  q.finish();
  return runAll(db, pgIndexes(), error);
}

QString SubstringIndex::matchQuery(const QString& pattern, QChar escape, int times) {
  const QList<uint> cps = pattern.toUcs4();
  QStringList phrases;
  std::u32string run;
  auto close = [&] {
    if (!run.empty() && run.size() * size_t(times) >= size_t(kMinRun)) {
      std::u32string written;
      for (const char32_t c : run) written.append(size_t(times), c);
      QString p = QString::fromUcs4(written.data(), qsizetype(written.size()));
      p.replace(u'"', QStringLiteral("\"\""));
      phrases << u'"' + p + u'"';
    }
    run.clear();
  };
  for (qsizetype i = 0; i < cps.size(); ++i) {
    const char32_t c = cps[i];
    if (!escape.isNull() && c == escape.unicode() && i + 1 < cps.size()) {
      run += ktci::fold(cps[++i]);
    } else if (c == U'%' || c == U'_' || c == U'[') {
      close();  // a wildcard or a class: the run ends (an unclosed '[' too, which only widens)
    } else {
      run += ktci::fold(c);
    }
  }
  close();
  return phrases.join(QStringLiteral(" AND "));
}

QString SubstringIndex::tripleLike(const QString& pattern, QChar escape) {
  const QList<uint> cps = pattern.toUcs4();
  QString out;
  bool literal = false;
  // Folded letter by letter as kt_fold3 folds the texts: the whole lower case of the letter (one
  // letter may give two), the final sigma as any other. The pattern lowered whole would lower a
  // sigma by its neighbours in the pattern, "ΣΣΣ" as "σσς".
  const auto three = [&](char32_t c) {
    QString folded = QString::fromUcs4(&c, 1).toLower();
    folded.replace(QChar(0x03C2), QChar(0x03C3));
    for (const char32_t f : folded.toUcs4()) {
      QString one = QString::fromUcs4(&f, 1);
      if (f == U'%' || f == U'_' || f == U'\\') one.prepend(u'\\');
      out += one + one + one;
    }
    literal = true;
  };
  for (qsizetype i = 0; i < cps.size(); ++i) {
    const char32_t c = cps[i];
    if (!escape.isNull() && c == escape.unicode() && i + 1 < cps.size()) three(cps[++i]);
    else if (c == U'%') out += u'%';
    else if (c == U'_') out += QStringLiteral("___");
    else if (c == U'[') return {};  // a class: no single character to write
    else three(c);
  }
  return literal ? out : QString();
}

}  // namespace ado
