#include <gtest/gtest.h>

#include "tools/kt-initdb/SqlScript.h"

namespace {

using initdb::SqlScript;

struct SplitCase {
  const char* name;
  QString script;
  QStringList expected;
};

class SqlScriptSplit : public ::testing::TestWithParam<SplitCase> {};

TEST_P(SqlScriptSplit, GivesTheStatementsInOrder) {
  EXPECT_EQ(SqlScript::statements(GetParam().script), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SqlScriptSplit,
    ::testing::Values(
        SplitCase{"GoLines",
                  QStringLiteral("CREATE TABLE A (X int)\nGO\n  go  \r\nCREATE TABLE B (Y int)\r\nGO\n"),
                  {QStringLiteral("CREATE TABLE A (X int)"), QStringLiteral("CREATE TABLE B (Y int)")}},
        SplitCase{"Semicolons",
                  QStringLiteral("INSERT INTO A VALUES (1);\nINSERT INTO A VALUES (2);"),
                  {QStringLiteral("INSERT INTO A VALUES (1)"), QStringLiteral("INSERT INTO A VALUES (2)")}},
        SplitCase{"CommentsDropped",
                  QStringLiteral("-- head\nCREATE TABLE A ( -- the key\n X int)\nGO"),
                  {QStringLiteral("CREATE TABLE A ( \n X int)")}},
        SplitCase{"QuotesKeepSeparatorsAndDashes",
                  QStringLiteral("INSERT INTO A VALUES ('a;b -- c', 'it''s');\nINSERT INTO A VALUES ('x');"),
                  {QStringLiteral("INSERT INTO A VALUES ('a;b -- c', 'it''s')"),
                   QStringLiteral("INSERT INTO A VALUES ('x')")}},
        SplitCase{"GoInsideAQuoteIsText",
                  QStringLiteral("INSERT INTO A VALUES ('line\nGO\nmore')\nGO"),
                  {QStringLiteral("INSERT INTO A VALUES ('line\nGO\nmore')")}},
        SplitCase{
            "WordGoInALineIsNoSeparator", QStringLiteral("SELECT 1 AS GO\nGO"), {QStringLiteral("SELECT 1 AS GO")}},
        SplitCase{"OnlyComments", QStringLiteral("-- nothing\n\nGO\n-- still nothing\n"), {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SqlScript, TellsWhatAStatementCreates) {
  struct Case {
    QString statement;
    SqlScript::Kind kind;
    QString name;
  };
  const Case cases[] = {
      {QStringLiteral("CREATE TABLE V_TARIFARIO (ID int)"), SqlScript::Kind::Table, QStringLiteral("V_TARIFARIO")},
      {QStringLiteral("  create view VT_CLIENTES AS SELECT 1"), SqlScript::Kind::View, QStringLiteral("VT_CLIENTES")},
      {QStringLiteral("CREATE UNIQUE INDEX IX_A ON A (X)"), SqlScript::Kind::Index, QStringLiteral("IX_A")},
      {QStringLiteral("CREATE INDEX IX_B ON B (Y)"), SqlScript::Kind::Index, QStringLiteral("IX_B")},
      {QStringLiteral("INSERT INTO A VALUES (1)"), SqlScript::Kind::Other, QString()},
      {QStringLiteral("CREATE TABLEAU (X int)"), SqlScript::Kind::Other, QString()},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SqlScript::kindOf(c.statement), c.kind) << c.statement.toStdString();
    EXPECT_EQ(SqlScript::createdName(c.statement), c.name) << c.statement.toStdString();
  }
}

TEST(SqlScript, ColumnsOfATableWithoutItsConstraints) {
  const auto columnas = SqlScript::columns(QStringLiteral(
      "CREATE TABLE T (\n  ID int IDENTITY(1,1) PRIMARY KEY,\n  CANTIDAD decimal(18,4) NULL DEFAULT 0,\n"
      "  NOTA varchar(20) NULL DEFAULT 'a, (b)',\n  [CODIGO] varchar(4) NOT NULL,\n  [NUMERO ASIENTO] int NULL,\n"
      "  PRIMARY KEY (CODIGO, ID),\n"
      "  UNIQUE (NOTA)\n)"));
  QStringList nombres, definiciones;
  for (const auto& c : columnas) {
    nombres << c.name;
    definiciones << c.definition;
  }
  EXPECT_EQ(nombres, (QStringList{"ID", "CANTIDAD", "NOTA", "CODIGO", "NUMERO ASIENTO"}));
  EXPECT_EQ(definiciones.at(1), QStringLiteral("CANTIDAD decimal(18,4) NULL DEFAULT 0"));
  EXPECT_EQ(definiciones.at(2), QStringLiteral("NOTA varchar(20) NULL DEFAULT 'a, (b)'"));
  EXPECT_TRUE(SqlScript::columns(QStringLiteral("CREATE VIEW V AS SELECT 1")).isEmpty());
}

}  // namespace
