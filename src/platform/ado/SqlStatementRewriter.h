#pragma once
// Rewrites one statement (tokens in SQL Server's dialect) for SQLite or PostgreSQL: a fixed series
// of passes over the token list, each applying its edits in one go.
#include "SqlColumnHints.h"
#include "SqlLexer.h"

#include <QStringList>
#include <memory>

namespace ado {

enum class Backend;

class SqlStatementRewriter {
 public:
  explicit SqlStatementRewriter(Backend backend);
  // Appends the translated statement(s) (none for dropped session settings). False + message when
  // the statement cannot be translated.
  bool rewrite(SqlTokens stmt, QStringList& out, QString& error);
  // The expression passes alone (literals, +, functions, comparisons and LIKE, TOP); used for whole
  // DML statements and for DDL defaults and checks.
  bool rewriteExpression(SqlTokens& t, QString& error);
  Backend backend() const { return backend_; }
  const SqlColumnHints::Map& hints() const { return *hints_; }

 private:
  bool rewriteDml(SqlTokens& t, QString& error, bool outerNames);
  bool combineIf(SqlTokens& t, QString& error);
  bool procedureCall(SqlTokens& t, QString& error);
  bool transactionWord(const SqlTokens& t, QStringList& out, QString& error);
  bool sessionSetting(const SqlTokens& t, QString& error);

  void dropNamePrefixesAndHints(SqlTokens& t);
  bool statementForms(SqlTokens& t, QString& error);
  bool valuesSource(SqlTokens& t, const std::vector<int>& m, size_t from, size_t end, QString& error);
  bool literals(SqlTokens& t, QString& error);
  void concatenation(SqlTokens& t);
  void comparisons(SqlTokens& t);
  bool functions(SqlTokens& t, QString& error);
  bool top(SqlTokens& t, QString& error);
  void identifiers(SqlTokens& t, bool outerNames);

  Backend backend_;
  std::shared_ptr<const SqlColumnHints::Map> hints_;
};

}  // namespace ado
