#pragma once
// The index that serves a substring search ('%word%') of the article master's description and
// code, which otherwise reads the whole table.
//
// SQLite: the FTS5 table kt_articulos_texto (trigram tokenizer, contentless, rowid = the
// article's ID) holds ktci_fold() of DESCRIPCION and IDARTICULO, kept by three triggers on
// V_MA_ARTICULOS. A search restricts the rows to those whose folded text holds every literal run
// of three or more characters of its pattern (matchQuery) and still applies its LIKE, so the rows
// found are LIKE's. A tool that writes the table must load libktci (ktci_fold).
//
// PostgreSQL: pg_trgm GIN indexes on the expressions the translator writes for LIKE on those two
// columns (lower(rtrim(CAST(x AS text)) COLLATE kt_icu)); nothing changes in the statements. A
// server without pg_trgm gets no index and searches as before.
#include <QString>
#include <QStringList>

class QSqlDatabase;

namespace ado {

class Connection;
enum class Backend;

class SubstringIndex {
 public:
  // The FTS5 table of the SQLite file.
  static constexpr const char* kTable = "kt_articulos_texto";
  // Literal runs shorter than this cannot be looked up by trigrams.
  static constexpr int kMinRun = 3;

  // Creates what the engine needs where the article master exists and the index does not, and
  // fills it from the table's rows. True when nothing failed (also when pg_trgm is missing).
  static bool create(QSqlDatabase& db, Backend backend, QString* error);
  // True when `cn` is a SQLite file that has the FTS5 table (a search may then restrict itself
  // to its candidates).
  static bool inSqliteFile(Connection& cn);
  // The statements create() runs on SQLite once the table is missing, in order.
  static QStringList sqliteScript();

  // The FTS5 query that finds every row a LIKE `pattern` (escape character `escape`, none when
  // null) can match: the folded literal runs of kMinRun characters or more, each a phrase, all
  // required. Empty when the pattern has no such run.
  static QString matchQuery(const QString& pattern, QChar escape);
};

}  // namespace ado
