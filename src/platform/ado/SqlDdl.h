#pragma once
// CREATE TABLE / ALTER TABLE / CREATE INDEX / DROP written for the original server, rewritten for
// SQLite or PostgreSQL: column types (see SqlTranslator.h for the storage choices), identities,
// the text collation, and the server's physical options (CLUSTERED, ON [PRIMARY], WITH (...)) left
// out. Column kinds seen here feed SqlColumnHints.
#include "SqlLexer.h"

#include <QStringList>

namespace ado {

enum class Backend;
class SqlStatementRewriter;

class SqlDdl {
 public:
  explicit SqlDdl(SqlStatementRewriter& rewriter) : rw_(rewriter) {}
  bool rewrite(SqlTokens t, QStringList& out, QString& error);
  // Type tokens [b, e) of a column definition; empty when unknown. `lostWidth` (optional) gets
  // the declared width of a text the written type does not carry (PostgreSQL stores varchar(n)
  // as unbounded bpchar), else 0.
  static QString columnType(const SqlTokens& t, size_t b, size_t e, Backend backend, bool* isText,
                            int* lostWidth = nullptr);
  // The comment that keeps such a width on PostgreSQL, read back by PgTextWidths.
  static QString widthComment(const QString& table, const QString& column, int width);

 private:
  bool createTable(SqlTokens& t, QStringList& out, QString& error);
  bool alterTable(SqlTokens& t, QStringList& out, QString& error);
  bool createIndex(SqlTokens& t, QStringList& out, QString& error);
  // One column definition; a PRIMARY KEY on it is written as UNIQUE while pkAsUnique_ is set.
  // `widthNote` gets the statement that keeps a width the stored type loses (else empty).
  bool columnDef(const SqlTokens& t, size_t b, size_t e, const QString& table, QString& def, bool* identity,
                 QString& widthNote, QString& error);
  bool expression(SqlTokens tokens, SqlTokens& out, QString& error);
  // Rewrites the expression that follows the first top-level `keyword` (CHECK, WHERE) to the end.
  bool expressionAfter(SqlTokens& t, const char* keyword, QString& error);

  SqlStatementRewriter& rw_;
  bool pkAsUnique_ = false;  // SQLite table with an identity on another column
};

}  // namespace ado
