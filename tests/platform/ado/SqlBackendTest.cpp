// Statements as the program writes them, translated and run on SQLite and on PostgreSQL (when
// KT_TEST_PG holds a libpq conninfo), against a small fixture created from T-SQL DDL.
#include "platform/ado/SqlTranslator.h"
#include "platform/ado/SqliteFunctions.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using ado::Backend;

namespace {

const char* const kSchema = R"sql(
CREATE TABLE TA_CONFIGURACION (ID int IDENTITY(1,1) PRIMARY KEY, GRUPO varchar(25) NULL, CLAVE varchar(50) NOT NULL,
  VALOR varchar(255) NULL, VALORAUX varchar(255) NULL, DESCRIPCION varchar(100) NULL)
GO
CREATE TABLE V_MA_ARTICULOS (ID int IDENTITY(1,1) NOT NULL, IDARTICULO varchar(25) NOT NULL, DESCRIPCION varchar(100),
  COSTO money, PRECIO1 decimal(18,4) NULL, FHALTA datetime NULL, SUSPENDIDO bit DEFAULT 0,
  CONSTRAINT PK_V_MA_ARTICULOS PRIMARY KEY CLUSTERED (IDARTICULO ASC)) ON [PRIMARY]
GO
CREATE TABLE AUX_MV_CPTE (ID int IDENTITY(1,1) PRIMARY KEY, TC varchar(4), IDCOMPROBANTE varchar(13),
  IMPORTE money DEFAULT (0), FECHA datetime, IDDEPOSITO varchar(4))
GO
CREATE TABLE VT_CLIENTES (CODIGO varchar(10) NOT NULL, TELEFONO varchar(30), RAZON_SOCIAL varchar(60))
GO
CREATE VIEW VT_ARTICULOS AS SELECT IDARTICULO, DESCRIPCION, COSTO FROM dbo.V_MA_ARTICULOS WHERE SUSPENDIDO = 0
)sql";

// Codes right-aligned with leading blanks, as the program stores them.
const char* const kData =
    "INSERT INTO V_MA_ARTICULOS (IDARTICULO,DESCRIPCION,COSTO,PRECIO1,FHALTA,SUSPENDIDO) VALUES "
    "('   9','Árbol Grande',10.125,12.5,'01/02/2024 10:30',0),"
    "('  10','arbol chico',0.1,1,'01/02/2024',0),"
    "('  12','CAÑO 1/2',0.2,2,'15/03/24 08:00',1),"
    "('AB1','Tornillo  ',0.3,3,NULL,0)\r\n"
    "INSERT INTO TA_CONFIGURACION (GRUPO,CLAVE,VALOR,VALORAUX) VALUES ('DATOS','AGENTE_RETPERC_UN_1','SI','x'),"
    "('DATOS','TALLE_ART_S','S','0001'),('Datos','TALLE_ART_M','M','0002'),('OTRO','COLOR_ART_ROJO','Rojo','0001')\r\n"
    "INSERT INTO VT_CLIENTES (CODIGO,TELEFONO,RAZON_SOCIAL) VALUES ('C1','4444-5555',' Pérez SA '),"
    "('C2','llamar al 4444',NULL),('C3','011 4567 8901',''),('C4',NULL,'Nadie')\r\n"
    "INSERT INTO AUX_MV_CPTE (TC,IDCOMPROBANTE,IMPORTE,FECHA,IDDEPOSITO) VALUES "
    "('FC','0001A',100.5,'01/02/2024 10:00','   1'),('FC','0002A',0.1,'02/02/2024','   2')";

struct Case {
  const char* name;
  const char* tsql;      // as the program writes it; the last statement's rows are compared
  const char* expected;  // rows separated by '\n', columns by '|'; NULL for null
};

// clang-format off
const Case kCases[] = {
  // Comparison semantics of texts
  {"EqualIgnoresCaseAccentedAndTrailingBlanks",
   "SELECT IDARTICULO FROM V_MA_ARTICULOS WHERE DESCRIPCION = 'árbol GRANDE   '", "   9"},
  {"EqualKeepsLeadingBlanks",
   "SELECT COUNT(*) FROM V_MA_ARTICULOS WHERE IDARTICULO = '12'", "0"},
  {"EqualPaddedCode",
   "SELECT DESCRIPCION FROM V_MA_ARTICULOS with(nolock)  WHERE IDARTICULO = '  12  '", "CAÑO 1/2"},
  {"AccentsStillCount",
   "SELECT COUNT(*) FROM V_MA_ARTICULOS WHERE DESCRIPCION = 'Arbol Grande'", "0"},
  {"OrderPutsBlanksFirst",
   "SELECT IDARTICULO FROM V_MA_ARTICULOS where (left(idarticulo,1) = ' ') ORDER BY IDARTICULO ASC", "   9\n  10\n  12"},
  {"MaxOverRightAlignedCodes",
   "select max(idarticulo)AS IDart from v_ma_articulos where substring(idarticulo,1,1) = ' '", "  12"},
  {"RangeOverCodes",
   "SELECT IDARTICULO FROM V_MA_ARTICULOS where idarticulo > '   9' and (left(idarticulo,1) = ' ') ORDER BY IDARTICULO", "  10\n  12"},
  {"TrimmedTextEqualsLiteralWithTrailingBlank",
   " select IDARTICULO from V_MA_ARTICULOS where ltrim(rtrim(DESCRIPCION)) = 'tornillo '", "AB1"},
  {"DistinctIgnoresCase", "SELECT COUNT(DISTINCT GRUPO) FROM TA_CONFIGURACION", "2"},
  // LIKE
  {"LikeIgnoresCaseOfAccentedLetters",
   "SELECT IDARTICULO FROM V_MA_ARTICULOS WHERE DESCRIPCION LIKE 'ÁRBOL%' ORDER BY IDARTICULO", "   9"},
  {"LikeUnderscoreIsWildcard",
   "SELECT CLAVE FROM TA_CONFIGURACION WHERE CLAVE LIKE 'talle_art_%' ORDER BY VALOR", "TALLE_ART_M\nTALLE_ART_S"},
  {"LikeIgnoresTrailingBlanksOfValue",
   "SELECT IDARTICULO FROM V_MA_ARTICULOS WHERE DESCRIPCION LIKE '%llo'", "AB1"},
  {"LikeLtrimOnRightAlignedCode",
   "SELECT DESCRIPCION FROM V_MA_ARTICULOS WHERE LTRIM(IDARTICULO) LIKE '1%' ORDER BY IDARTICULO", "arbol chico\nCAÑO 1/2"},
  {"LikeCharacterClass",
   "SELECT CODIGO FROM VT_CLIENTES WHERE TELEFONO IS NOT NULL AND TELEFONO NOT LIKE '%[a-zA-Z]%' ORDER BY CODIGO", "C1\nC3"},
  {"LikeWithBackslashIsLiteral",
   "SELECT COUNT(*) FROM VT_CLIENTES WHERE 'C\\1' LIKE 'C\\%'", "4"},
  // TOP
  {"TopWithOrderBy",
   "SELECT TOP 2 IDARTICULO FROM V_MA_ARTICULOS ORDER BY DESCRIPCION DESC", "AB1\n  12"},
  {"TopZero", "SELECT TOP 0 * FROM AUX_MV_CPTE", ""},
  {"KeysetPagingWithTopInSubqueries",
   "SELECT  [IDARTICULO] as [Artículo], CONVERT(Decimal(14,2),[COSTO]) AS [COSTO], ID  FROM (SELECT TOP 2 *  FROM "
   "V_MA_ARTICULOS WHERE ID NOT IN (SELECT TOP 1 ID FROM V_MA_ARTICULOS WHERE SUSPENDIDO = 0    Order by [IDARTICULO] Asc )  "
   "and SUSPENDIDO = 0    Order by [IDARTICULO] Asc ) AS Paginacion  WHERE SUSPENDIDO = 0    Order by [IDARTICULO] Asc ",
   "  10|0.1|2\nAB1|0.3|4"},
  {"TopInCorrelatedScalarSubquery",
   "SELECT CODIGO, (Select top 1 IDCOMPROBANTE from AUX_MV_CPTE where AUX_MV_CPTE.TC = 'FC' ORDER BY IMPORTE DESC) as X "
   "FROM VT_CLIENTES WHERE CODIGO = 'C1'", "C1|0001A"},
  // Functions
  {"IsNullNullIfAndConcatenation",
   "SELECT CODIGO, (TELEFONO + ISNULL(' - ' + NULLIF(LTRIM(RTRIM(RAZON_SOCIAL)), ''), '')) AS TELEFONO FROM VT_CLIENTES "
   "ORDER BY CODIGO", "C1|4444-5555 - Pérez SA\nC2|llamar al 4444\nC3|011 4567 8901\nC4|NULL"},
  {"LenIgnoresTrailingBlanks",
   "SELECT LEN(DESCRIPCION), LEN(LTRIM(RTRIM(IDARTICULO))) FROM V_MA_ARTICULOS WHERE IDARTICULO = 'AB1'", "8|3"},
  {"LenOfDigits",
   "SELECT CODIGO FROM VT_CLIENTES WHERE (LEN(TELEFONO) - LEN(REPLACE(REPLACE(TELEFONO,'4',''),'5',''))) >= 6", "C1"},
  {"DataLength", "SELECT DATALENGTH(VALOR) FROM TA_CONFIGURACION WHERE CLAVE = 'COLOR_ART_ROJO'", "4"},
  {"CharIndexIgnoresCase",
   "SELECT IDARTICULO FROM V_MA_ARTICULOS WHERE CHARINDEX('b',IDARTIculo,1) = 0 ORDER BY IDARTICULO DESC", "  12\n  10\n   9"},
  {"CharIndexFindsUpperCase", "SELECT CHARINDEX('b', IDARTICULO) FROM V_MA_ARTICULOS WHERE IDARTICULO = 'ab1'", "2"},
  {"LeftOfSetting",
   "SELECT COUNT(*) FROM TA_CONFIGURACION WHERE LEFT(CLAVE,10) ='TALLE_ART_'", "2"},
  {"ConvertDateStyle103",
   "SELECT CONVERT(NVARCHAR,[FHALTA],103) AS [FHALTA] FROM V_MA_ARTICULOS WHERE IDARTICULO = '  12'", "15/03/2024"},
  {"ConvertDecimal", "SELECT CONVERT(decimal(14,2),[COSTO]) FROM V_MA_ARTICULOS WHERE IDARTICULO = '   9'", "10.13"},
  {"ConvertToTextForSearch",
   "SELECT IDARTICULO FROM V_MA_ARTICULOS WHERE  CONVERT(NVARCHAR,PRECIO1) LIKE '%12.5%'", "   9"},
  {"GetDate", "select  getDate() as fecha", "<now>"},
  {"SoloFecha",
   "SELECT IDARTICULO FROM V_MA_ARTICULOS WHERE DBO.FN_SOLO_FECHA(FHALTA) = '01/02/2024' ORDER BY IDARTICULO", "   9\n  10"},
  // Dates written as day-first text
  {"DayFirstRangeWithStrayBlanks",
   "SELECT IDARTICULO FROM V_MA_ARTICULOS WHERE (FHALTA >= '01/02/2024 00:00 ' and FHALTA <= '01/02/2024 23:59') "
   "ORDER BY IDARTICULO", "   9\n  10"},
  {"TwoDigitYear", "SELECT IDARTICULO FROM V_MA_ARTICULOS WHERE FHALTA >= '15/03/24'", "  12"},
  {"DateStoredByUpdate",
   "UPDATE AUX_MV_CPTE SET FECHA = '05/06/2024 14:35:10' WHERE ID = 1\r\n"
   "SELECT CONVERT(NVARCHAR, FECHA, 103) FROM AUX_MV_CPTE WHERE FECHA = '05/06/2024 14:35:10'", "05/06/2024"},
  // Writes
  {"IfNotExistsInsertsOnce",
   "IF NOT EXISTS(SELECT 1 FROM TA_CONFIGURACION WHERE CLAVE = 'VESKCORE_IDBASE') INSERT INTO TA_CONFIGURACION "
   "(GRUPO, CLAVE, VALOR) VALUES ('DATOS', 'VESKCORE_IDBASE', '7')\r\n"
   "if not exists(select * from TA_CONFIGURACION where clave = 'veskcore_idbase') \r\n insert into TA_CONFIGURACION "
   "(GRUPO, CLAVE, VALOR) values ('DATOS', 'VESKCORE_IDBASE', '8')\r\n"
   "SELECT VALOR FROM TA_CONFIGURACION WHERE CLAVE = 'VESKCORE_IDBASE'", "7"},
  {"IfExistsUpdates",
   "if exists(select clave from ta_configuracion where clave = 'TALLE_ART_S') \r\n update ta_configuracion set "
   "descripcion = 'chico' where clave = 'TALLE_ART_S' \r\n"
   "if exists(select clave from ta_configuracion where clave = 'NO_EXISTE') \r\n update ta_configuracion set "
   "descripcion = 'mal'\r\n"
   "SELECT CLAVE, DESCRIPCION FROM TA_CONFIGURACION WHERE DESCRIPCION IS NOT NULL", "TALLE_ART_S|chico"},
  // The article save: a unit's equivalence to itself only once, sizes found by the prefix of their key.
  {"IfNotExistsSpacedBeforeParenthesisThenValues",
   "IF NOT EXISTS(SELECT * FROM TA_CONFIGURACION WHERE CLAVE = 'TALLE_ART_S' AND GRUPO = 'DATOS' ) INSERT INTO "
   "TA_CONFIGURACION (GRUPO,CLAVE,VALOR) VALUES ('DATOS','TALLE_ART_S','X')\r\n"
   "IF NOT EXISTS(SELECT * FROM TA_CONFIGURACION WHERE CLAVE = 'TALLE_ART_L' AND GRUPO = 'DATOS' ) INSERT INTO "
   "TA_CONFIGURACION (GRUPO,CLAVE,VALOR) VALUES ('DATOS','TALLE_ART_L','L')\r\n"
   "SELECT CLAVE, VALOR FROM TA_CONFIGURACION WHERE CLAVE LIKE 'TALLE%' ORDER BY CLAVE", "TALLE_ART_L|L\nTALLE_ART_M|M\nTALLE_ART_S|S"},
  {"LeftPrefixOfKey",
   "SELECT VALOR FROM TA_CONFIGURACION WHERE LEFT(CLAVE,10) ='TALLE_ART_' AND GRUPO = 'datos' ORDER BY VALOR", "M\nS"},
  {"DeleteWithoutFrom",
   "Delete V_MA_ARTICULOS  WHERE IDARTICULO = '  10'\r\nSELECT COUNT(*) FROM V_MA_ARTICULOS", "3"},
  {"UpdateQualifiedTargetAndArithmetic",
   "UPDATE AUX_MV_CPTE SET AUX_MV_CPTE.IMPORTE = IMPORTE + 5.5 WHERE TC + IDCOMPROBANTE <> 'FC0002A'\r\n"
   "SELECT IMPORTE FROM AUX_MV_CPTE ORDER BY ID", "106\n0.1"},
  {"BatchWithTransactionWords",
   "BEGIN TRANSACTION \r\r\rINSERT INTO VT_CLIENTES (CODIGO) VALUES ('C9')\rUPDATE VT_CLIENTES SET TELEFONO = '1'  "
   "WHERE CODIGO = 'C9'\r\nCOMMIT TRANSACTION\r\nSELECT TELEFONO FROM VT_CLIENTES WHERE CODIGO = 'c9'", "1"},
  {"IdentityOfLastInsert",
   "INSERT INTO AUX_MV_CPTE (TC) VALUES ('X')\r\nSELECT TOP 1 @@IDENTITY AS ID FROM AUX_MV_CPTE", "3"},
  {"InsertSelectAndDefaults",
   "INSERT INTO AUX_MV_CPTE (TC, IDCOMPROBANTE) SELECT TC, IDCOMPROBANTE + 'B' FROM AUX_MV_CPTE WHERE ID = 1\r\n"
   "SELECT TC, IDCOMPROBANTE, IMPORTE FROM AUX_MV_CPTE WHERE ID = 3", "FC|0001AB|0"},
  {"NumberComparedWithTextCode", "SELECT IDCOMPROBANTE FROM AUX_MV_CPTE WHERE IDDEPOSITO = 1", "0001A"},
  {"ConcatenationOfColumns",
   "SELECT TC + IDCOMPROBANTE AS Id FROM AUX_MV_CPTE WHERE TC + IDCOMPROBANTE = 'fc0002a'", "FC0002A"},
  {"AmountsReadExact", "SELECT SUM(COSTO) FROM V_MA_ARTICULOS WHERE IDARTICULO <> '   9'", "0.6"},
  {"SettingsProcedure", "EXEC sp1_getCfg @Campo = 'talle_art_m                    '", "M|0002"},
  {"SelectStarAndExpression",
   "SELECT *, LEN(IDARTICULO) AS L FROM VT_ARTICULOS WHERE IDARTICULO = 'ab1'", "AB1|Tornillo  |0.3|3"},
  {"LookupWithExtraCondition",
   "SELECT TOP 1  * FROM TA_CONFIGURACION with(nolock)  WHERE LTRIM(RTRIM(CLAVE)) ='COLOR_ART_ROJO'  AND GRUPO = 'otro'",
   "4|OTRO|COLOR_ART_ROJO|Rojo|0001|NULL"},
};
// clang-format on

QString cell(const QVariant& v) {
  if (v.isNull()) return QStringLiteral("NULL");
  switch (v.metaType().id()) {
    case QMetaType::Double:
    case QMetaType::Float:
      return QString::number(qRound64(v.toDouble() * 10000.0) / 10000.0, 'g', 15);
    case QMetaType::QDateTime:
      return v.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    default:
      break;
  }
  const QString s = v.toString();
  bool isNumber = false;
  const double d = s.toDouble(&isNumber);  // PostgreSQL numeric arrives as text with its scale
  if (isNumber && s.contains(u'.') && !s.startsWith(u' ')) return QString::number(qRound64(d * 10000.0) / 10000.0, 'g', 15);
  return s;
}

class Db {
 public:
  static QString pgInfo() { return qEnvironmentVariable("KT_TEST_PG"); }

  bool open(Backend backend, QString* error) {
    backend_ = backend;
    name_ = QStringLiteral("kt_sql_%1").arg(++counter_);
    if (backend == Backend::Sqlite) {
      QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name_);
      db.setDatabaseName(dir_.filePath(QStringLiteral("test.db")));
      if (!db.open()) { *error = db.lastError().text(); return false; }
    } else {
      QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), name_);
      QString opts;
      for (const QString& part : pgInfo().split(u' ', Qt::SkipEmptyParts)) {
        const QString key = part.section(u'=', 0, 0), value = part.section(u'=', 1);
        if (key == QLatin1String("host")) db.setHostName(value);
        else if (key == QLatin1String("port")) db.setPort(value.toInt());
        else if (key == QLatin1String("user")) db.setUserName(value);
        else if (key == QLatin1String("password")) db.setPassword(value);
      }
      // One database per test process: ctest runs the cases side by side.
      const QString dbName = QStringLiteral("kt_sql_test_%1").arg(QCoreApplication::applicationPid());
      db.setDatabaseName(dbName);
      if (!db.open()) {  // first run: create the test database
        QSqlDatabase admin = QSqlDatabase::cloneDatabase(db, name_ + QStringLiteral("_admin"));
        admin.setDatabaseName(QStringLiteral("postgres"));
        if (!admin.open()) { *error = admin.lastError().text(); return false; }
        QSqlQuery(admin).exec(QStringLiteral("CREATE DATABASE %1 ENCODING 'UTF8' TEMPLATE template0").arg(dbName));
        admin.close();
        if (!db.open()) { *error = db.lastError().text(); return false; }
      }
      QSqlQuery q(db);
      if (!q.exec(QStringLiteral("DROP SCHEMA IF EXISTS public CASCADE")) || !q.exec(QStringLiteral("CREATE SCHEMA public"))) {
        *error = q.lastError().text();
        return false;
      }
    }
    QSqlDatabase db = QSqlDatabase::database(name_);
    return ado::prepareBackend(db, backend, error);
  }

  ~Db() {
    if (name_.isEmpty()) return;
    QSqlDatabase::database(name_).close();
    QSqlDatabase::removeDatabase(name_);
    QSqlDatabase::removeDatabase(name_ + QStringLiteral("_admin"));
  }

  // Translates and runs a batch; rows of the last statement that returns any.
  bool run(const QString& tsql, QStringList* rows, QString* error) {
    const ado::TranslatedBatch batch = ado::SqlTranslator::translate(tsql, backend_);
    if (!batch.ok()) { *error = QStringLiteral("translate: ") + batch.error; return false; }
    QSqlDatabase db = QSqlDatabase::database(name_);
    for (const QString& stmt : batch.statements) {
      QSqlQuery q(db);
      if (!q.exec(stmt)) {
        *error = stmt + QStringLiteral("\n  -> ") + q.lastError().text();
        return false;
      }
      if (!q.isSelect() || !rows) continue;
      rows->clear();
      while (q.next()) {
        QStringList cols;
        for (int c = 0; c < q.record().count(); ++c) cols << cell(q.value(c));
        rows->append(cols.join(u'|'));
      }
    }
    return true;
  }

  QSqlRecord record(const QString& tsql) {
    const ado::TranslatedBatch batch = ado::SqlTranslator::translate(tsql, backend_);
    QSqlQuery q(QSqlDatabase::database(name_));
    if (!batch.ok() || batch.statements.size() != 1 || !q.exec(batch.statements[0])) return {};
    return q.record();
  }

  bool createFixture(QString* error) {
    return run(QString::fromUtf8(kSchema), nullptr, error) && run(QString::fromUtf8(kData), nullptr, error);
  }

 private:
  static inline int counter_ = 0;
  Backend backend_ = Backend::Sqlite;
  QString name_;
  QTemporaryDir dir_;
};

std::string backendName(Backend b) { return b == Backend::Sqlite ? "Sqlite" : "Postgres"; }

Backend backendOf(Backend b) { return b; }
Backend backendOf(const std::tuple<Backend, Case>& p) { return std::get<0>(p); }

// A fresh database with the fixture for every test, on the backend of the parameter.
template <class Param>
class OnBackend : public ::testing::TestWithParam<Param> {
 protected:
  void SetUp() override {
    const Backend backend = backendOf(this->GetParam());
    if (backend == Backend::Postgres && Db::pgInfo().isEmpty())
      GTEST_SKIP() << "KT_TEST_PG is not set (libpq conninfo of a PostgreSQL server); PostgreSQL cases skipped";
    QString error;
    ASSERT_TRUE(db_.open(backend, &error)) << error.toStdString();
    ASSERT_TRUE(db_.createFixture(&error)) << error.toStdString();
  }
  Db db_;
};

using BackendTest = OnBackend<Backend>;
using CorpusStatement = OnBackend<std::tuple<Backend, Case>>;

TEST_P(CorpusStatement, GivesTheOriginalServersRows) {
  const Case& c = std::get<1>(GetParam());
  QStringList rows;
  QString error;
  ASSERT_TRUE(db_.run(QString::fromUtf8(c.tsql), &rows, &error)) << error.toStdString();
  if (QLatin1String(c.expected) == QLatin1String("<now>")) {
    ASSERT_EQ(rows.size(), 1);
    const QDateTime got = QDateTime::fromString(rows[0].left(19), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    EXPECT_LT(qAbs(got.secsTo(QDateTime::currentDateTime())), 120) << rows[0].toStdString();
    return;
  }
  EXPECT_EQ(rows.join(u'\n').toStdString(), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Sql, CorpusStatement,
                         ::testing::Combine(::testing::Values(Backend::Sqlite, Backend::Postgres),
                                            ::testing::ValuesIn(kCases)),
                         [](const auto& info) {
                           return backendName(std::get<0>(info.param)) + "_" + std::get<1>(info.param).name;
                         });

// Names of result columns: aliases keep their case and characters (the grid shows them).
TEST_P(BackendTest, ResultNamesAsWritten) {
  const QSqlRecord r = db_.record(QStringLiteral(
      "SELECT IdArticulo as Artículo ,DESCRIPCION as [    Descripción Larga], COSTO AS [% Desc. 1], "
      "PRECIO1 as 'Cant. 1', FhAlta FROM V_MA_ARTICULOS ORDER BY [Artículo]"));
  ASSERT_EQ(r.count(), 5);
  EXPECT_EQ(r.fieldName(0), QStringLiteral("Artículo"));
  EXPECT_EQ(r.fieldName(1), QStringLiteral("    Descripción Larga"));
  EXPECT_EQ(r.fieldName(2), QStringLiteral("% Desc. 1"));
  EXPECT_EQ(r.fieldName(3), QStringLiteral("Cant. 1"));
  EXPECT_EQ(r.fieldName(4), QStringLiteral("FhAlta"));
}

// A batch that cannot be translated runs nothing.
TEST_P(BackendTest, UntranslatableBatchRunsNothing) {
  const ado::TranslatedBatch b = ado::SqlTranslator::translate(
      QStringLiteral("INSERT INTO VT_CLIENTES (CODIGO) VALUES ('Z1')\r\nIF @x = 1 DELETE VT_CLIENTES"), GetParam());
  EXPECT_FALSE(b.ok());
  EXPECT_TRUE(b.statements.isEmpty());
  QStringList rows;
  QString error;
  ASSERT_TRUE(db_.run(QStringLiteral("SELECT COUNT(*) FROM VT_CLIENTES WHERE CODIGO = 'Z1'"), &rows, &error));
  EXPECT_EQ(rows.join(u'\n'), QStringLiteral("0"));
}

// The table's identity and its declared key both hold (SQLite turns the key into UNIQUE).
TEST_P(BackendTest, IdentityAndKeyOnOtherColumn) {
  QStringList rows;
  QString error;
  ASSERT_TRUE(db_.run(QStringLiteral("INSERT INTO V_MA_ARTICULOS (IDARTICULO) VALUES ('NUEVO')\r\n"
                                     "SELECT ID FROM V_MA_ARTICULOS WHERE IDARTICULO = 'nuevo'"),
                      &rows, &error))
      << error.toStdString();
  EXPECT_EQ(rows.join(u'\n'), QStringLiteral("5"));
  EXPECT_FALSE(db_.run(QStringLiteral("INSERT INTO V_MA_ARTICULOS (IDARTICULO) VALUES ('Nuevo  ')"), nullptr, &error))
      << "a key equal but for case and trailing blanks is a duplicate";
}

INSTANTIATE_TEST_SUITE_P(Sql, BackendTest, ::testing::Values(Backend::Sqlite, Backend::Postgres),
                         [](const auto& info) { return backendName(info.param); });

// The collation's order and LIKE, directly (the functions SQLite calls per row).
TEST(SqliteCollation, OrderAndEquality) {
  struct { const char* a; const char* b; int sign; } cases[] = {
      {"ABC", "abc  ", 0},     {" 12", "12", -1},      {"  9", " 10", -1},   {"Árbol", "árbol", 0},
      {"arbol", "árbol", -1},  {"árbol", "arbolz", -1}, {"caño", "canoa", 1}, {"caño", "cao", -1},
      {"", "   ", 0},          {"a_b", "a1b", -1},     {"Z", "ñ", 1},
      // A common prefix with accents, then ASCII or more accents; case and trailing blanks.
      {"Café con leche", "CAFÉ CON LECHE  ", 0},       {"Café A", "café b", -1},
      {"Cafe", "Café", -1},    {"Cafés", "Cafez", -1}, {"Caféz", "Cafes", 1}, {"Ñandú", "ñANDÚ ", 0},
      {"añb", "anc", 1},       {"ab", "AB\t", -1},     {"x\t", "x", 1},     {"a  b", "a b", -1},
      // Beyond the Latin tables, and bytes that are not UTF-8 (each reads as its own character,
      // so the comparison must restart at the start of a character, not inside it).
      {"ωa", "Ωb", -1},        {"z", "ω", -1},         {"x\xC3", "x\xC3\x81", 1}, {"\xC3\x81", "\xC3", -1},
  };
  for (const auto& c : cases) {
    const int got = ado::SqliteFunctions::compare(QByteArray(c.a), QByteArray(c.b));
    EXPECT_EQ((got > 0) - (got < 0), c.sign) << c.a << " vs " << c.b;
    const int back = ado::SqliteFunctions::compare(QByteArray(c.b), QByteArray(c.a));
    EXPECT_EQ((back > 0) - (back < 0), -c.sign) << c.b << " vs " << c.a;
  }
}

TEST(SqliteCollation, Like) {
  struct { const char* pattern; const char* value; bool match; } cases[] = {
      {"abc", "ABC  ", true},       {"abc ", "abc", false},     {"%[a-zA-Z]%", "12-34", false},
      {"%[a-zA-Z]%", "12a34", true}, {"[^0-9]%", "x1", true},    {"[^0-9]%", "1x", false},
      {"ÁR%", "árbol", true},       {"AR%", "árbol", false},    {"a_c", "abc", true},
      {"%@k@%", "F@k@x", true},     {"[%]%", "%x", true},       {"%a%b%c", "xaxxbxxc", true},
      {"%a%b%c", "xaxxcxxb", false}, {"", "", true},            {"[", "[", true},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ado::SqliteFunctions::like(QByteArray(c.pattern), QByteArray(c.value)), c.match)
        << c.pattern << " LIKE " << c.value;
}

}  // namespace
