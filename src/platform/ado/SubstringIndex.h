#pragma once
// The index that serves a substring search ('%word%') of the article master's description and
// code, which otherwise reads the whole table.
//
// SQLite: the FTS5 table kt_articulos_texto (trigram tokenizer, contentless, rowid = the
// article's ID) holds ktci_fold() of DESCRIPCION and IDARTICULO, kept by three triggers on
// V_MA_ARTICULOS. A search restricts the rows to those whose folded text holds every literal run
// of three or more characters of its pattern (matchQuery) and still applies its LIKE, so the rows
// found are LIKE's. A tool that writes the table must load libktci (ktci_fold, ktci_fold3).
//
// PostgreSQL: pg_trgm GIN indexes on the expressions the translator writes for LIKE on those two
// columns (lower(rtrim(CAST(x AS text)) COLLATE kt_icu)); nothing changes in the statements. A
// server without pg_trgm gets no index and searches as before.
//
// Runs of one or two characters: a second index of the same texts with every character three
// times over (kt_articulos_triple, ktci_fold3; on PostgreSQL trigram indexes on the LIKE of
// kt_fold3(x), the text folded as LIKE folds it, then written so), where such a run is a run of
// three or more. A search adds its condition to the
// LIKE, which still decides.
#include <QString>
#include <QStringList>

class QSqlDatabase;

namespace ado {

class Connection;
enum class Backend;

class SubstringIndex {
 public:
  // The FTS5 tables of the SQLite file: the folded texts, and the same written three times over.
  static constexpr const char* kTable = "kt_articulos_texto";
  static constexpr const char* kTableTriple = "kt_articulos_triple";
  // Literal runs shorter than this cannot be looked up by trigrams.
  static constexpr int kMinRun = 3;

  // Creates what the engine needs where the article master exists and the index does not, and
  // fills it from the table's rows. True when nothing failed (also when pg_trgm is missing).
  static bool create(QSqlDatabase& db, Backend backend, QString* error);
  // True when `cn` is a SQLite file that has the FTS5 table (a search may then restrict itself
  // to its candidates).
  static bool inSqliteFile(Connection& cn);
  // True when `cn` has the index of short runs (either engine).
  static bool hasTriple(Connection& cn);
  // The statements create() runs on SQLite once a table is missing, in order (the table written
  // three times over with `triple`).
  static QStringList sqliteScript(bool triple = false);

  // The FTS5 query that finds every row a LIKE `pattern` (escape character `escape`, none when
  // null) can match: the folded literal runs of kMinRun characters or more, each a phrase, all
  // required. Empty when the pattern has no such run.
  // With `times` 3: the phrases of the text written three times over, where every literal run
  // counts.
  static QString matchQuery(const QString& pattern, QChar escape, int times = 1);
  // The LIKE pattern (escape '\\') that the text written three times over matches wherever
  // `pattern` (escape `escape`) matches the text: every literal character folded (as kt_fold3
  // folds the texts) and three times, '_' as three. Empty when the pattern has no literal
  // character.
  static QString tripleLike(const QString& pattern, QChar escape);
};

}  // namespace ado
