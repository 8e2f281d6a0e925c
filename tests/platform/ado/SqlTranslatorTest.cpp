// The translated text of the forms that are easy to get wrong, and the refusals.
#include "platform/ado/SqlColumnHints.h"
#include "platform/ado/SqlTranslator.h"

#include <gtest/gtest.h>

using ado::Backend;
using ado::SqlTranslator;

namespace {

struct TextCase {
  const char* name;
  const char* tsql;
  const char* sqlite;    // statements joined by " ;; "
  const char* postgres;
};

// clang-format off
const TextCase kTextCases[] = {
  {"TopWithHintAndOrderBy", "SELECT top 5 a FROM T WITH (NOLOCK) ORDER BY a desc",
   "SELECT a AS \"a\" FROM T ORDER BY \"a\" desc LIMIT 5",
   "SELECT a FROM T ORDER BY \"a\" desc LIMIT 5"},
  {"TopZeroInSubqueryAndLegacyHint", "SELECT * FROM T (nolock) WHERE X IN (SELECT TOP 0 Y FROM U)",
   "SELECT * FROM T WHERE X IN (SELECT Y FROM U LIMIT 0)",
   "SELECT * FROM T WHERE X IN (SELECT Y FROM U LIMIT 0)"},
  {"KeysetPage",
   "SELECT  [IdArticulo] as [Artículo], CONVERT(Decimal(14,2),[COSTO]) AS [COSTO],[Precio1] as  [Lista 1], ID  FROM "
   "(SELECT TOP 2000 *  FROM VT_TARIFARIO_ARTICULOS WHERE ID NOT IN (SELECT TOP 4000 ID FROM VT_TARIFARIO_ARTICULOS WHERE "
   "IDLISTA = 'L1'    Order by [Precio1] Asc )  and IDLISTA = 'L1'    Order by [Precio1] Asc ) AS Paginacion  WHERE "
   "IDLISTA = 'L1'    Order by [Precio1] Asc ",
   "SELECT IdArticulo as \"Artículo\", ROUND(COSTO, 2) AS \"COSTO\", Precio1 as \"Lista 1\", ID AS \"ID\" FROM (SELECT * "
   "FROM VT_TARIFARIO_ARTICULOS WHERE ID NOT IN (SELECT ID FROM VT_TARIFARIO_ARTICULOS WHERE IDLISTA = 'L1' Order by "
   "Precio1 Asc LIMIT 4000) and IDLISTA = 'L1' Order by Precio1 Asc LIMIT 2000) AS Paginacion WHERE IDLISTA = 'L1' Order "
   "by Precio1 Asc",
   "SELECT IdArticulo as \"Artículo\", CAST(COSTO AS numeric(14, 2)) AS \"COSTO\", Precio1 as \"Lista 1\", ID AS \"ID\" "
   "FROM (SELECT * FROM VT_TARIFARIO_ARTICULOS WHERE ID NOT IN (SELECT ID FROM VT_TARIFARIO_ARTICULOS WHERE IDLISTA = "
   "'L1' Order by Precio1 Asc LIMIT 4000) and IDLISTA = 'L1' Order by Precio1 Asc LIMIT 2000) AS Paginacion WHERE "
   "IDLISTA = 'L1' Order by Precio1 Asc"},
  {"BracketedNamesAndPrefixes",
   "INSERT INTO [dbo].[V_TA_Input_Ventas] ( [IdMotivoVta] , [CondIva] ) Values  ( '1' ,'   2')",
   "INSERT INTO V_TA_Input_Ventas(IdMotivoVta, CondIva) Values ('1', '   2')",
   "INSERT INTO V_TA_Input_Ventas(IdMotivoVta, CondIva) Values ('1', '   2')"},
  {"DatabaseQualifiedNameAndQuotedColumns",
   "SELECT MAX([NUMERO ASIENTO]) FROM [db].DBO.MV_ASIENTOS WHERE [DEBE-HABER] = 'D'",
   "SELECT MAX(\"NUMERO ASIENTO\") FROM MV_ASIENTOS WHERE \"DEBE-HABER\" = 'D'",
   "SELECT MAX(\"NUMERO ASIENTO\") FROM MV_ASIENTOS WHERE \"DEBE-HABER\" = 'D'"},
  {"StringAliasAndUnicodeLiteral", "SELECT b.CantidadOf2 as 'Cant. 1', 'L' FROM T b WHERE b.TC = N'RM'",
   "SELECT b.CantidadOf2 as \"Cant. 1\", 'L' FROM T b WHERE b.TC = 'RM'",
   "SELECT b.CantidadOf2 as \"Cant. 1\", 'L' FROM T b WHERE b.TC = 'RM'"},
  {"PlusOfUnknownColumnsDecidedWhenRun", "SELECT Cliente + Codigo + Sucursal AS Id FROM T",
   "SELECT kt_add(kt_add(Cliente, Codigo), Sucursal) AS \"Id\" FROM T",
   "SELECT Cliente + Codigo + Sucursal AS \"Id\" FROM T"},
  {"PlusByOperandShapes", "SELECT a + 1, 'x' + b, c + d - e FROM T",
   "SELECT a + 1, 'x' || b, c + d - e FROM T",
   "SELECT a + 1, 'x' || b, c + d - e FROM T"},
  {"PlusComparedWithText", "SELECT * FROM T WHERE SUCURSAL + NUMERO + LETRA = '0001X'",
   "SELECT * FROM T WHERE (SUCURSAL || NUMERO || LETRA) COLLATE KTCI = '0001X'",
   "SELECT * FROM T WHERE CAST(SUCURSAL || NUMERO || LETRA AS bpchar) COLLATE ktci = '0001X'"},
  {"LikeForms",
   "SELECT COUNT(*) FROM T WHERE DESCRIPCION LIKE 'AB%' AND CODIGO NOT LIKE '%[a-z]%' AND X LIKE 'a!%' ESCAPE '!'",
   "SELECT COUNT(*) FROM T WHERE DESCRIPCION LIKE 'AB%' AND CODIGO NOT LIKE '%[a-z]%' AND X LIKE 'a!%' ESCAPE '!'",
   "SELECT COUNT(*) FROM T WHERE lower(rtrim(CAST(DESCRIPCION AS text)) COLLATE kt_icu) LIKE "
   "lower(CAST('AB%' AS text) COLLATE kt_icu) ESCAPE '' AND "
   "rtrim(CAST(CODIGO AS text)) COLLATE kt_icu !~* '^.*[a-z].*$' AND lower(rtrim(CAST(X AS text)) COLLATE kt_icu) "
   "LIKE lower(CAST('a!%' AS text) COLLATE kt_icu) ESCAPE '!'"},
  {"TextFunctions",
   "SELECT LEN(x), DATALENGTH(x), CHARINDEX('e', x), REPLICATE('0', 3), RIGHT(x, 2), LEFT(x, 2), SPACE(2) FROM T",
   "SELECT length(rtrim(x)), length(CAST(x AS BLOB)), CHARINDEX('e', x), REPLICATE('0', 3), kt_right(x, 2), "
   "substr(x, 1, 2), replicate(' ', 2) FROM T",
   "SELECT length(rtrim(CAST(x AS text))), octet_length(x), CHARINDEX('e', x), repeat('0', 3), RIGHT(x, 2), LEFT(x, 2), "
   "repeat(' ', 2) FROM T"},
  {"Conversions",
   "SELECT CONVERT(NVARCHAR,[FECHA],103), CONVERT(varchar(5), X), CONVERT(INT, Y), CONVERT(datetime, '01/02/2024'), "
   "CAST(Z AS varchar(10)) FROM T",
   "SELECT strftime('%d/%m/%Y', FECHA), substr(CAST(X AS text), 1, 5), CAST(Y AS INTEGER), "
   "datetime('2024-02-01 00:00:00'), substr(CAST(Z AS text), 1, 10) FROM T",
   "SELECT to_char(FECHA, 'DD/MM/YYYY'), substr(CAST(X AS text), 1, 5), CAST(trunc(CAST(Y AS numeric)) AS bigint), "
   "CAST('2024-02-01 00:00:00' AS timestamp(3)), substr(CAST(Z AS text), 1, 10) FROM T"},
  {"DayFirstDates",
   "SELECT * FROM T WHERE F = '31/12/99 23:59:59' OR F = '1/2/2024 1:05 p. m.' OR F = '32/01/2024' OR F = '01/02/2024 x' "
   "OR F = #15/03/2024#",
   "SELECT * FROM T WHERE F = '1999-12-31 23:59:59' OR F = '2024-02-01 13:05:00' OR F = '32/01/2024' OR F = "
   "'01/02/2024 x' OR F = '2024-03-15 00:00:00'",
   "SELECT * FROM T WHERE F = '1999-12-31 23:59:59' OR F = '2024-02-01 13:05:00' OR F = '32/01/2024' OR F = "
   "'01/02/2024 x' OR F = '2024-03-15 00:00:00'"},
  {"DateTextIntoTextColumnStays", "INSERT INTO TX (KT_TEXTO_LIBRE, F) VALUES ('01/02/2024', '01/02/2024')",
   "INSERT INTO TX(KT_TEXTO_LIBRE, F) VALUES ('01/02/2024', '2024-02-01 00:00:00')",
   "INSERT INTO TX(KT_TEXTO_LIBRE, F) VALUES ('01/02/2024', '2024-02-01 00:00:00')"},
  {"SessionSettingsAndGoBatches", "SET NOCOUNT ON\r\nUPDATE T SET A = 1\r\nGO\r\nDELETE T\r\nGO 2\r\n",
   "UPDATE T SET A = 1 ;; DELETE FROM T", "UPDATE T SET A = 1 ;; DELETE FROM T"},
  {"BuilderBatchWithoutSeparators",
   "BEGIN TRANSACTION \r\r\rINSERT INTO V (A,B) VALUES ('1',10.5)\rUPDATE V SET A = '1',B = 10.5  WHERE ID = 7\rDelete W  "
   "WHERE X = 1 Select 2\r",
   "BEGIN ;; INSERT INTO V(A, B) VALUES ('1', 10.5) ;; UPDATE V SET A = '1', B = 10.5 WHERE ID = 7 ;; Delete FROM W WHERE "
   "X = 1 ;; Select 2",
   "BEGIN ;; INSERT INTO V(A, B) VALUES ('1', 10.5) ;; UPDATE V SET A = '1', B = 10.5 WHERE ID = 7 ;; Delete FROM W WHERE "
   "X = 1 ;; Select 2"},
  {"TransactionWords", "Rollback transaction;COMMIT TRAN;COMMIT", "ROLLBACK ;; COMMIT ;; COMMIT",
   "ROLLBACK ;; COMMIT ;; COMMIT"},
  {"IfExistsIntoInsertSelect",
   "IF NOT EXISTS (SELECT * FROM T WHERE A = 1) INSERT INTO T (A) SELECT 1 FROM U WHERE B = 2 ORDER BY C",
   "INSERT INTO T(A) SELECT 1 FROM U WHERE (B = 2) AND NOT EXISTS (SELECT * FROM T WHERE A = 1) ORDER BY C",
   "INSERT INTO T(A) SELECT 1 FROM U WHERE (B = 2) AND NOT EXISTS (SELECT * FROM T WHERE A = 1) ORDER BY C"},
  {"IfExistsDeleteWithoutWhere", "IF EXISTS(SELECT 1 FROM T) DELETE T",
   "DELETE FROM T WHERE EXISTS (SELECT 1 FROM T)", "DELETE FROM T WHERE EXISTS (SELECT 1 FROM T)"},
  {"QualifiedSetTargets", "UPDATE v_ma_articulos SET v_ma_articulos.costo = 5 , dbo.v_ma_articulos.precio1= 6",
   "UPDATE v_ma_articulos SET costo = 5, precio1 = 6", "UPDATE v_ma_articulos SET costo = 5, precio1 = 6"},
  {"TrimmedExpressionInList", "SELECT * FROM T WHERE ltrim(IdTipo) in ('A', 'B')",
   "SELECT * FROM T WHERE (ltrim(IdTipo)) COLLATE KTCI in ('A', 'B')",
   "SELECT * FROM T WHERE CAST(ltrim(IdTipo) AS bpchar) COLLATE ktci in ('A', 'B')"},
  {"UnionOrderedByAlias", "SELECT a AS x FROM T UNION SELECT b FROM U ORDER BY X",
   "SELECT a AS \"x\" FROM T UNION SELECT b FROM U ORDER BY \"x\"",
   "SELECT a AS \"x\" FROM T UNION SELECT b FROM U ORDER BY \"x\""},
  {"Identity", "SELECT @@IDENTITY AS ID FROM AUX_MV_CPTE", "SELECT last_insert_rowid() AS \"ID\" FROM AUX_MV_CPTE",
   "SELECT lastval() AS \"ID\" FROM AUX_MV_CPTE"},
  {"SettingsProcedure", "EXEC sp1_getCfg @Campo = 'Clave'",
   "SELECT VALOR AS \"Valor\", VALORAUX AS \"ValorAux\" FROM TA_CONFIGURACION WHERE CLAVE = 'Clave' LIMIT 1",
   "SELECT * FROM sp1_getCfg('Clave')"},
  {"AddColumnWithNamedDefault", "ALTER TABLE dbo.T ADD C varchar(10) Null  CONSTRAINT DF_T_C DEFAULT ('x')",
   "ALTER TABLE T ADD COLUMN C VARCHAR(10) COLLATE KTCI Null CONSTRAINT DF_T_C DEFAULT (('x'))",
   "ALTER TABLE T ADD C bpchar COLLATE ktci Null CONSTRAINT DF_T_C DEFAULT (('x')) ;; "
   "COMMENT ON COLUMN T.C IS 'kt:width=10'"},
  {"CreateTable",
   "CREATE TABLE X (ID int IDENTITY(1,1) PRIMARY KEY, CODIGO varchar(25) NOT NULL, COSTO money, FECHA datetime, "
   "ACTIVO bit DEFAULT 0, ALTA datetime DEFAULT getdate(), C char(4), N decimal(10,2))",
   "CREATE TABLE X (ID INTEGER PRIMARY KEY AUTOINCREMENT, CODIGO VARCHAR(25) COLLATE KTCI NOT NULL, COSTO MONEY, "
   "FECHA DATETIME, ACTIVO BIT DEFAULT (0), ALTA DATETIME DEFAULT (datetime('now', 'localtime')), C CHAR(4) COLLATE "
   "KTCI, N DECIMAL(10,2))",
   "CREATE TABLE X (ID integer GENERATED BY DEFAULT AS IDENTITY PRIMARY KEY, CODIGO bpchar COLLATE ktci NOT NULL, "
   "COSTO numeric(19,4), FECHA timestamp(3), ACTIVO smallint DEFAULT (0), ALTA timestamp(3) DEFAULT "
   "(CAST(clock_timestamp() AS timestamp(3))), C character(4) COLLATE ktci, N numeric(10,2)) ;; "
   "COMMENT ON COLUMN X.CODIGO IS 'kt:width=25'"},
  {"IdentityBesideKey",
   "CREATE TABLE Y (ID int IDENTITY(1,1) NOT NULL, IDARTICULO varchar(25) NOT NULL, CONSTRAINT PK_Y PRIMARY KEY "
   "CLUSTERED (IDARTICULO ASC)) ON [PRIMARY]",
   "CREATE TABLE Y (ID INTEGER PRIMARY KEY AUTOINCREMENT NOT NULL, IDARTICULO VARCHAR(25) COLLATE KTCI NOT NULL, "
   "CONSTRAINT PK_Y UNIQUE (IDARTICULO))",
   "CREATE TABLE Y (ID integer GENERATED BY DEFAULT AS IDENTITY NOT NULL, IDARTICULO bpchar COLLATE ktci NOT NULL, "
   "CONSTRAINT PK_Y PRIMARY KEY (IDARTICULO)) ;; COMMENT ON COLUMN Y.IDARTICULO IS 'kt:width=25'"},
  {"IndexOptions", "CREATE INDEX IX_T ON dbo.T (A ASC) INCLUDE (B) WITH (FILLFACTOR = 90) ON [PRIMARY]",
   "CREATE INDEX IX_T ON T(A ASC)", "CREATE INDEX IX_T ON T(A ASC) INCLUDE (B)"},
  {"TableStatistics", "UPDATE STATISTICS dbo.[V_TARIFARIO]", "ANALYZE V_TARIFARIO", "ANALYZE V_TARIFARIO"},
  {"UpdateFromValues",
   "UPDATE V_TARIFARIO SET V_TARIFARIO.COSTO = v.C, FCOSTO = ? FROM (VALUES (CAST(? AS int), CAST(? AS money)), (?, ?)) "
   "AS v (ID, C) WHERE V_TARIFARIO.ID = v.ID AND V_TARIFARIO.IDLISTA = 'L1'",
   "UPDATE V_TARIFARIO SET COSTO = v.C, FCOSTO = ? FROM (SELECT column1 AS ID, column2 AS C FROM (VALUES (CAST(? AS "
   "INTEGER), ROUND(?, 4)), (?, ?))) AS v WHERE V_TARIFARIO.ID = v.ID AND V_TARIFARIO.IDLISTA = 'L1'",
   "UPDATE V_TARIFARIO SET COSTO = v.C, FCOSTO = ? FROM (VALUES (CAST(trunc(CAST(? AS numeric)) AS bigint), CAST(? AS "
   "numeric(19, 4))), (?, ?)) AS v(ID, C) WHERE V_TARIFARIO.ID = v.ID AND V_TARIFARIO.IDLISTA = 'L1'"},
};

struct ErrorCase {
  const char* name;
  const char* tsql;
  const char* mentions;  // the construct the message must name
};

const ErrorCase kErrorCases[] = {
  {"IfElse", "IF EXISTS(SELECT 1 FROM T) UPDATE T SET A = 1 ELSE UPDATE T SET A = 2", "ELSE"},
  {"IfOtherCondition", "IF (SELECT COUNT(*) FROM T) > 0 DELETE T", "IF"},
  {"BeginEndBlock", "BEGIN\r\nUPDATE T SET A = 1\r\nEND", "BEGIN"},
  {"TopPercent", "SELECT TOP 10 PERCENT * FROM T", "PERCENT"},
  {"Variable", "SELECT * FROM T WHERE A = @x", "@x"},
  {"UpdateFrom", "UPDATE T SET A = 1 FROM T JOIN U ON T.ID = U.ID", "UPDATE ... FROM"},
  {"UnterminatedLiteral", "SELECT 'abc", "literal"},
  {"ConvertStyle", "SELECT CONVERT(NVARCHAR, F, 999) FROM T", "999"},
  {"UnknownSet", "SET ROWCOUNT 10", "SET"},
  {"ColumnType", "CREATE TABLE Z (A geography)", "geography"},
  {"BadJetDate", "SELECT * FROM T WHERE F = #99/99/2024#", "#99/99/2024#"},
  {"StatisticsWithoutTable", "UPDATE STATISTICS", "UPDATE STATISTICS"},
  {"UpdateFromValuesWithoutColumns", "UPDATE T SET A = v.column1 FROM (VALUES (1)) v WHERE T.ID = 1", "UPDATE ... FROM"},
  {"UpdateFromSubquery", "UPDATE T SET A = v.B FROM (SELECT 1 AS B) AS v (B)", "UPDATE ... FROM"},
};
// clang-format on

QString joined(const ado::TranslatedBatch& b) {
  return b.ok() ? b.statements.join(QStringLiteral(" ;; ")) : QStringLiteral("ERROR: ") + b.error;
}

class TranslatedText : public ::testing::TestWithParam<TextCase> {
 protected:
  // Column kinds are process-wide and DDL cases add to them: each case starts from the same ones.
  void SetUp() override {
    ado::SqlColumnHints::clear();
    ado::SqlColumnHints::add(QStringLiteral("KT_TEXTO_LIBRE"), ado::SqlColumnHints::Text);
  }
  void TearDown() override { ado::SqlColumnHints::clear(); }
};

TEST_P(TranslatedText, Sqlite) {
  EXPECT_EQ(joined(SqlTranslator::translate(QString::fromUtf8(GetParam().tsql), Backend::Sqlite)).toStdString(),
            GetParam().sqlite);
}

TEST_P(TranslatedText, Postgres) {
  EXPECT_EQ(joined(SqlTranslator::translate(QString::fromUtf8(GetParam().tsql), Backend::Postgres)).toStdString(),
            GetParam().postgres);
}

INSTANTIATE_TEST_SUITE_P(Sql, TranslatedText, ::testing::ValuesIn(kTextCases),
                         [](const auto& info) { return std::string(info.param.name); });

class Refused : public ::testing::TestWithParam<ErrorCase> {};

TEST_P(Refused, WithMessageAndNothingToRun) {
  for (Backend b : {Backend::Sqlite, Backend::Postgres}) {
    const ado::TranslatedBatch r =
        SqlTranslator::translate(QStringLiteral("DELETE T WHERE A = 1\r\n") + QString::fromUtf8(GetParam().tsql), b);
    EXPECT_FALSE(r.ok());
    EXPECT_TRUE(r.statements.isEmpty());
    EXPECT_TRUE(r.error.contains(QString::fromUtf8(GetParam().mentions))) << r.error.toStdString();
  }
}

INSTANTIATE_TEST_SUITE_P(Sql, Refused, ::testing::ValuesIn(kErrorCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(TranslateForSqlServer, SplitsOnlyGoBatches) {
  const ado::TranslatedBatch r = SqlTranslator::translate(
      QStringLiteral("SET NOCOUNT ON\r\nSELECT TOP 1 * FROM T with(nolock)\r\ngo\r\nUPDATE T SET A = 1\r\n  GO  \r\n"),
      Backend::SqlServer);
  ASSERT_TRUE(r.ok());
  EXPECT_EQ(r.statements, QStringList({QStringLiteral("SET NOCOUNT ON\r\nSELECT TOP 1 * FROM T with(nolock)"),
                                       QStringLiteral("UPDATE T SET A = 1")}));
}

TEST(TranslateForSqlite, ProcedureOtherThanSettingsIsRefused) {
  EXPECT_FALSE(SqlTranslator::translate(QStringLiteral("EXEC OtroProc 'a'"), Backend::Sqlite).ok());
  EXPECT_EQ(joined(SqlTranslator::translate(QStringLiteral("EXEC OtroProc 'a', 2"), Backend::Postgres)),
            QStringLiteral("SELECT * FROM OtroProc('a', 2)"));
}

// A setting's text that reads as a date stays as written, even where another
// table has a number column of the same name; a name that is also a date
// somewhere is not known and the literal becomes a date.
TEST(TranslateDates, AColumnTextInOneTableAndANumberInAnotherKeepsADateLikeText) {
  ado::SqlColumnHints::clear();
  ado::SqlColumnHints::add(QStringLiteral("VALOR"), ado::SqlColumnHints::Text);
  ado::SqlColumnHints::add(QStringLiteral("VALOR"), ado::SqlColumnHints::Number);
  ado::SqlColumnHints::add(QStringLiteral("DESDE"), ado::SqlColumnHints::Text);
  ado::SqlColumnHints::add(QStringLiteral("DESDE"), ado::SqlColumnHints::Date);
  for (Backend b : {Backend::Sqlite, Backend::Postgres}) {
    EXPECT_EQ(joined(SqlTranslator::translate(QStringLiteral("UPDATE T SET VALOR = '01/02/2024'"), b)),
              QStringLiteral("UPDATE T SET VALOR = '01/02/2024'"));
    EXPECT_TRUE(joined(SqlTranslator::translate(QStringLiteral("UPDATE T SET DESDE = '01/02/2024'"), b))
                    .contains(QStringLiteral("2024-02-01")));
  }
  EXPECT_EQ(ado::SqlColumnHints::kindOf(QStringLiteral("valor")), ado::SqlColumnHints::Unknown);
  ado::SqlColumnHints::clear();
}

TEST(DdlColumnType, PerBackend) {
  EXPECT_EQ(ado::ddlColumnType(QStringLiteral("varchar(25)"), Backend::Sqlite), QStringLiteral("VARCHAR(25) COLLATE KTCI"));
  EXPECT_EQ(ado::ddlColumnType(QStringLiteral("varchar(25)"), Backend::Postgres), QStringLiteral("bpchar COLLATE ktci"));
  EXPECT_EQ(ado::ddlColumnType(QStringLiteral("money"), Backend::Postgres), QStringLiteral("numeric(19,4)"));
  EXPECT_EQ(ado::ddlColumnType(QStringLiteral("nvarchar(max)"), Backend::Sqlite), QStringLiteral("TEXT COLLATE KTCI"));
  EXPECT_EQ(ado::ddlColumnType(QStringLiteral("bit"), Backend::Postgres), QStringLiteral("smallint"));
  EXPECT_TRUE(ado::ddlColumnType(QStringLiteral("geography"), Backend::Sqlite).isEmpty());
}

}  // namespace
