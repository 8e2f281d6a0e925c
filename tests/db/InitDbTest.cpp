#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QHash>
#include <QProcess>
#include <QTemporaryDir>

#include "platform/ado/AdoConstants.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/crypto/PasswordHash.h"
#include "platform/vb/Variant.h"
#include "platform/vb/VbError.h"
#include "tools/kt-initdb/DatabaseTarget.h"
#include "tools/kt-initdb/DemoCatalog.h"
#include "tools/kt-initdb/DemoGenerator.h"
#include "tools/kt-initdb/InitDb.h"
#include "tools/kt-initdb/RowSink.h"
#include "tools/kt-initdb/SchemaBuilder.h"

namespace {

using initdb::DatabaseTarget;
using initdb::InitDb;
using initdb::InitDbOptions;
using initdb::InitDbReport;

const QDate kToday(2025, 6, 15);
// The supermarket window's own demo article, written by its demo file (a
// code with letters is stored as typed).
const QString kArticuloSuper = QStringLiteral("S01");

// The libpq key=value items of KT_TEST_PG.
QHash<QString, QString> pgSettings() {
  QHash<QString, QString> out;
  for (const QString& item : qEnvironmentVariable("KT_TEST_PG").split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
    const qsizetype eq = item.indexOf(QLatin1Char('='));
    if (eq > 0) out.insert(item.left(eq).toLower(), item.mid(eq + 1));
  }
  return out;
}

// A database of one backend, made fresh for each test and removed after it.
class InitDbTest : public ::testing::TestWithParam<const char*> {
 protected:
  void SetUp() override {
    if (QString::fromLatin1(GetParam()) == QLatin1String("postgres")) {
      if (qEnvironmentVariableIsEmpty("KT_TEST_PG")) GTEST_SKIP() << "KT_TEST_PG not set";
      const auto pg = pgSettings();
      static int counter = 0;
      options_.target =
          QStringLiteral("pg:%1%2/kt_test_db_%3_%4")
              .arg(pg.value(QStringLiteral("host"), QStringLiteral("127.0.0.1")))
              .arg(pg.contains(QStringLiteral("port")) ? QLatin1Char(':') + pg.value(QStringLiteral("port"))
                                                       : QString())
              .arg(QCoreApplication::applicationPid())
              .arg(++counter);
      options_.user = pg.value(QStringLiteral("user"));
      options_.password = pg.value(QStringLiteral("password"));
    } else {
      ASSERT_TRUE(dir_.isValid());
      options_.target = dir_.filePath(QStringLiteral("prueba.db"));
    }
    options_.today = kToday;
  }
  void TearDown() override {
    cn_.reset();
    if (options_.target.isEmpty()) return;
    QString error;
    DatabaseTarget::parse(options_.target, options_.user, options_.password).drop(&error);
  }

  void build(bool demo, int articles = -1) {
    InitDbOptions o = options_;
    o.demo = demo;
    o.articles = articles;
    InitDbReport report;
    QString error;
    ASSERT_TRUE(InitDb::run(o, &report, &error)) << error.toStdString();
  }

  ado::Connection& connection() {
    if (!cn_) {
      const DatabaseTarget t = DatabaseTarget::parse(options_.target, options_.user, options_.password);
      cn_ = std::make_unique<ado::Connection>();
      cn_->Open(t.connectionString(), t.user(), t.password());
    }
    return *cn_;
  }
  vb::Variant value(const QString& sql) {
    ado::Recordset rs = connection().Execute(sql);
    EXPECT_FALSE(rs.Eof()) << sql.toStdString();
    return rs.Eof() ? vb::Variant::Null() : rs(0).Value();
  }
  long count(const QString& sql) { return value(sql).toLong(); }

  QTemporaryDir dir_;
  InitDbOptions options_;
  std::unique_ptr<ado::Connection> cn_;
};

TEST_P(InitDbTest, SchemaGivesEveryTableAndViewAnsweringASelect) {
  build(false);
  QHash<QString, QString> kinds;  // upper-case name -> TABLE / VIEW
  ado::Recordset rs = connection().OpenSchema(ado::adSchemaTables);
  for (; !rs.Eof(); rs.MoveNext())
    kinds.insert(rs("TABLE_NAME").Value().toString().toUpper(), rs("TABLE_TYPE").Value().toString().toUpper());

  const auto objects = initdb::SchemaBuilder().objects();
  ASSERT_GE(objects.size(), 25);
  for (const initdb::SchemaObject& obj : objects) {
    const bool view = obj.kind == initdb::SqlScript::Kind::View;
    EXPECT_EQ(kinds.value(obj.name.toUpper()), view ? QStringLiteral("VIEW") : QStringLiteral("TABLE"))
        << obj.name.toStdString();
    try {
      EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) AS N FROM ") + obj.name), 0) << obj.name.toStdString();
    } catch (const vb::VbError& e) {
      ADD_FAILURE() << obj.name.toStdString() << ": " << e.Description.toStdString();
    }
  }
}

TEST_P(InitDbTest, DemoUsersLogInOnlyWithTheirExactPasswords) {
  build(true);
  struct Case {
    const char* user;
    const char* typed;
    bool accepted;
  };
  const Case cases[] = {{"ADMIN", "admin", true},   {"ADMIN", "ADMIN", false},  {"ADMIN", "admin ", false},
                        {"ADMIN", "cajero", false}, {"CAJERO", "cajero", true}, {"CAJERO", "Cajero", false},
                        {"CAJERO", "admin", false}, {"CAJERO", "", false}};
  for (const Case& c : cases) {
    const QString stored =
        value(QStringLiteral("SELECT PASSWORD FROM TA_USUARIOS WHERE NOMBRE = '%1'").arg(QLatin1String(c.user)))
            .toString();
    EXPECT_NE(stored, QLatin1String(c.typed));
    EXPECT_EQ(crypto::VerifyPassword(QLatin1String(c.typed), stored), c.accepted) << c.user << " / " << c.typed;
  }
  // The login looks users up by name the way the original server compares texts.
  EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TA_USUARIOS WHERE NOMBRE = 'admin  ' AND SISTEMA = 'KT700ZM'")),
            1);
  EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TA_USUARIOS WHERE ADMINISTRADOR = 1")), 1);
}

TEST_P(InitDbTest, DemoListRowsReferenceExistingArticlesAndLists) {
  build(true);
  // The generator's articles; the size and colour variants and the
  // supermarket's article come with their demo files.
  EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM V_MA_ARTICULOS WHERE TALLEDEFAULT IS NULL AND IDARTICULO <> '%1'")
                      .arg(kArticuloSuper)),
            initdb::DemoGenerator::kDemoArticles);
  EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM V_TARIFARIOCAB")), 4);
  EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM V_TARIFARIO T WHERE LTRIM(T.IDARTICULO) <> '' AND NOT EXISTS "
                                 "(SELECT 1 FROM V_MA_ARTICULOS A WHERE A.IDARTICULO = T.IDARTICULO)")),
            0);
  EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM V_TARIFARIO T WHERE NOT EXISTS (SELECT 1 FROM V_TARIFARIOCAB C "
                                 "WHERE C.IDLISTA = T.IDLISTA AND C.TIPOLISTA = T.TIPOLISTA)")),
            0);
  // The grid's view shows every list row once, with the article's brand.
  const long rows = count(QStringLiteral("SELECT COUNT(*) FROM V_TARIFARIO"));
  EXPECT_GT(rows, 700);
  EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM VT_TARIFARIO_ARTICULOS")), rows);
  EXPECT_EQ(
      count(QStringLiteral("SELECT COUNT(*) FROM VT_TARIFARIO_ARTICULOS WHERE IDLISTA = '   1' AND TIPOLISTA = 'V' "
                           "AND DESCMARCA IS NULL")),
      0);
  EXPECT_GT(
      count(QStringLiteral("SELECT COUNT(*) FROM VT_TARIFARIO_ARTICULOS WHERE IDLISTA = '   1' AND TIPOLISTA = 'V'")),
      350);
  EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM VT_PROVEEDORES")), 8);
  EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM VT_CLIENTES")), 5);
  EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM VT_PROVEEDORES WHERE IDLISTA IS NOT NULL AND NOT EXISTS "
                                 "(SELECT 1 FROM V_TARIFARIOCAB C WHERE C.IDLISTA = VT_PROVEEDORES.IDLISTA AND "
                                 "C.TIPOLISTA = 'C')")),
            0);
}

// The loaded data comes with the planner's statistics, so the first session
// does not plan the list queries on guesses.
TEST_P(InitDbTest, DemoComesWithPlannerStatistics) {
  build(true);
  const bool pg = QString::fromLatin1(GetParam()) == QLatin1String("postgres");
  for (const char* table : {"v_tarifario", "v_ma_articulos"}) {
    const QString sql = pg ? QStringLiteral("SELECT COUNT(*) FROM pg_stats WHERE tablename = '%1'")
                           : QStringLiteral("SELECT COUNT(*) FROM sqlite_stat1 WHERE lower(tbl) = '%1'");
    EXPECT_GT(count(sql.arg(QLatin1String(table))), 0) << table;
    // Vacuumed as autovacuum leaves a table it has passed over.
    if (pg) {
      EXPECT_EQ(count(QStringLiteral("SELECT relpages - relallvisible FROM pg_class WHERE relname = '%1'")
                          .arg(QLatin1String(table))),
                0)
          << table;
    }
  }
}

// Keeps the generated articles by code.
struct ArticleRows : initdb::RowSink {
  QStringList columns;
  bool articles = false;
  QHash<QString, QList<vb::Variant>> byCode;
  void begin(const QString& table, const QStringList& c) override {
    articles = table == QLatin1String("V_MA_ARTICULOS");
    if (articles) columns = c;
  }
  void row(const QList<vb::Variant>& v) override {
    if (articles) byCode.insert(v.at(0).toString(), v);
  }
  void end() override {}
};

TEST_P(InitDbTest, DemoAmountsDatesAndTextsReadBackAsWritten) {
  build(true);
  QFile f(QStringLiteral(":/db/demo/articulos.txt"));
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  QString error;
  const auto catalog = initdb::DemoCatalog::parse(QString::fromUtf8(f.readAll()), &error);
  ArticleRows expected;
  initdb::DemoGenerator(catalog, initdb::DemoGenerator::kDemoArticles, kToday).generate(expected);

  ado::Recordset rs = connection().Execute(
      QStringLiteral("SELECT IDARTICULO, DESCRIPCION, COSTO, PRECIO1, PRECIO8, TASAIVA, FHALTA FROM V_MA_ARTICULOS "
                     "WHERE TALLEDEFAULT IS NULL AND IDARTICULO <> '%1'").arg(kArticuloSuper));
  int seen = 0;
  for (; !rs.Eof(); rs.MoveNext(), ++seen) {
    const QString code = rs("IDARTICULO").Value().toString();
    ASSERT_TRUE(expected.byCode.contains(code)) << code.toStdString();
    const auto& row = expected.byCode.value(code);
    const auto col = [&](const char* name) { return row.at(expected.columns.indexOf(QLatin1String(name))); };
    EXPECT_EQ(rs("DESCRIPCION").Value().toString(), col("DESCRIPCION").toString());
    // The extension cord's cost and prices follow its inputs (12_cotizaciones.sql).
    if (code.trimmed() == QLatin1String("320")) continue;
    for (const char* amount : {"COSTO", "PRECIO1", "PRECIO8", "TASAIVA"})
      EXPECT_EQ(rs(amount).Value().toCurrency(), col(amount).toCurrency()) << code.toStdString() << " " << amount;
    EXPECT_EQ(rs("FHALTA").Value().toDate().toQDateTime(), col("FHALTA").toDate().toQDateTime()) << code.toStdString();
  }
  EXPECT_EQ(seen, initdb::DemoGenerator::kDemoArticles);

  // Settings that look like dates or carry accents stay the texts they are.
  EXPECT_EQ(value(QStringLiteral("SELECT VALOR FROM TA_CONFIGURACION WHERE CLAVE = 'INICIOACTIVIDADES'")).toString(),
            QStringLiteral("01/03/2015"));
  EXPECT_EQ(value(QStringLiteral("SELECT VALOR FROM TA_CONFIGURACION WHERE CLAVE = 'nom_pclase8'")).toString(),
            QStringLiteral("Reposición"));
  // New policies get the "typed by hand" formulas from the table's defaults.
  EXPECT_EQ(value(QStringLiteral("SELECT FCLASE3 FROM V_TA_POLITICAPRECIOS WHERE CODIGO = '1000'")).toString(),
            QStringLiteral("<CLASE3>"));
}

TEST_P(InitDbTest, RefusesADatabaseWithDataUnlessForced) {
  build(false);
  InitDbOptions o = options_;
  o.demo = true;
  InitDbReport report;
  QString error;
  EXPECT_FALSE(InitDb::run(o, &report, &error));
  EXPECT_TRUE(error.contains(QStringLiteral("--force"))) << error.toStdString();
  // Still the empty schema it was.
  EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM V_MA_ARTICULOS")), 0);
  cn_.reset();

  o.force = true;
  o.articles = 50;
  ASSERT_TRUE(InitDb::run(o, &report, &error)) << error.toStdString();
  EXPECT_EQ(report.articles, 50);
  EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM V_MA_ARTICULOS")), 50);
  EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TA_USUARIOS")), 2);
}

// An existing database made before a list was kept from holding an article
// twice gets the index in place: the extra rows go first, each to the price
// history with its prices, and the row stored first stays. An index an
// earlier version made in place of a newer one goes. A second run finds
// nothing to do; a database without data is refused.
TEST_P(InitDbTest, UpgradeAddsTheMissingIndexAfterTakingOutRepeatedRows) {
  build(true, 20);
  connection().Execute(QStringLiteral("DROP INDEX UX_V_TARIFARIO_ARTICULO ON V_TARIFARIO"));
  connection().Execute(QStringLiteral("DROP INDEX IX_V_MA_ARTICULOS_DESCRIPCION_ORDEN ON V_MA_ARTICULOS"));
  connection().Execute(QStringLiteral("CREATE INDEX IX_V_MA_ARTICULOS_DESCRIPCION ON V_MA_ARTICULOS (DESCRIPCION)"));
  // The first article of each list twice more, with other amounts.
  for (int i = 1; i <= 2; ++i)
    connection().Execute(QStringLiteral(
        "INSERT INTO V_TARIFARIO (IDLISTA, TIPOLISTA, IDARTICULO, COSTO, PRECIO1, USUARIO) SELECT IDLISTA, TIPOLISTA, "
        "IDARTICULO, COSTO + 1000, PRECIO1 + 1000, 'REPETIDA' FROM V_TARIFARIO WHERE ID IN (SELECT MIN(ID) FROM "
        "V_TARIFARIO WHERE IDARTICULO <> '' GROUP BY IDLISTA, TIPOLISTA)"));
  const long rows = count(QStringLiteral("SELECT COUNT(*) FROM V_TARIFARIO"));
  const long lists = count(QStringLiteral("SELECT COUNT(*) FROM V_TARIFARIOCAB"));
  cn_.reset();

  InitDbOptions o = options_;
  o.upgrade = true;
  InitDbReport report;
  QString error;
  ASSERT_TRUE(InitDb::run(o, &report, &error)) << error.toStdString();
  EXPECT_EQ(report.indexes, (QStringList{QStringLiteral("UX_V_TARIFARIO_ARTICULO"),
                                          QStringLiteral("IX_V_MA_ARTICULOS_DESCRIPCION_ORDEN")}));
  EXPECT_EQ(report.indexesDropped, QStringList{QStringLiteral("IX_V_MA_ARTICULOS_DESCRIPCION")});
  EXPECT_EQ(report.removed.size(), 2 * lists);
  EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM V_TARIFARIO")), rows - 2 * lists);
  EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM V_TARIFARIO WHERE USUARIO = 'REPETIDA'")), 0)
      << "the first row stays";
  EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM V_MV_PRECIOSHIS WHERE OBSERVACIONES = 'BAJA POR DUPLICADO' "
                                 "AND COSTO >= 1000 AND PRECIO1 >= 1000")),
            2 * lists);
  EXPECT_THROW(connection().Execute(QStringLiteral(
                   "INSERT INTO V_TARIFARIO (IDLISTA, TIPOLISTA, IDARTICULO) SELECT IDLISTA, TIPOLISTA, IDARTICULO "
                   "FROM V_TARIFARIO WHERE ID IN (SELECT MIN(ID) FROM V_TARIFARIO WHERE IDARTICULO <> '')")),
               vb::VbError);
  // What the upgrade wrote is vacuumed and its new indexes have statistics.
  if (QString::fromLatin1(GetParam()) == QLatin1String("postgres"))
    EXPECT_EQ(count(QStringLiteral("SELECT relpages - relallvisible FROM pg_class WHERE relname = 'v_tarifario'")), 0);
  else
    EXPECT_GT(count(QStringLiteral("SELECT COUNT(*) FROM sqlite_stat1 WHERE idx = 'UX_V_TARIFARIO_ARTICULO'")), 0);
  cn_.reset();

  ASSERT_TRUE(InitDb::run(o, &report, &error)) << error.toStdString();
  EXPECT_TRUE(report.indexes.isEmpty());
  EXPECT_TRUE(report.indexesDropped.isEmpty());
  EXPECT_TRUE(report.removed.isEmpty());

  // Nothing there to bring up to date (a database that does not exist).
  o.target = QString::fromLatin1(GetParam()) == QLatin1String("sqlite") ? dir_.filePath(QStringLiteral("otra.db"))
                                                                        : options_.target + QStringLiteral("_vacia");
  EXPECT_FALSE(InitDb::run(o, &report, &error));
  EXPECT_TRUE(error.contains(QStringLiteral("no tiene datos"))) << error.toStdString();
}

// The upgrade, run by the program, says first (in Spanish) that the
// programs are to be closed, and the server's notices (in its own
// language: "relation ... already exists, skipping", from rebuilding a
// missing index of the substring search beside the ones there) do not
// reach its output.
TEST_P(InitDbTest, TheUpgradeAsksForTheProgramsClosedAndPrintsNoNotices) {
  build(true, 20);
  const bool pg = QString::fromLatin1(GetParam()) == QLatin1String("postgres");
  if (pg) connection().Execute(QStringLiteral("DROP INDEX ix_v_ma_articulos_descripcion_fold3 ON V_MA_ARTICULOS"));
  cn_.reset();
  QProcess p;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  if (!options_.user.isEmpty()) env.insert(QStringLiteral("KT_DB_USER"), options_.user);
  p.setProcessEnvironment(env);
  p.setProcessChannelMode(QProcess::MergedChannels);
  p.start(QStringLiteral(KT_INITDB_PROGRAM), {options_.target, QStringLiteral("--upgrade")});
  ASSERT_TRUE(p.waitForFinished(120000));
  const QString salida = QString::fromUtf8(p.readAll());
  EXPECT_EQ(p.exitCode(), 0) << salida.toStdString();
  EXPECT_TRUE(salida.startsWith(QStringLiteral("Actualizando ")) && salida.contains(QStringLiteral("cierre antes los programas")))
      << salida.toStdString();
  EXPECT_FALSE(salida.contains(QStringLiteral("NOTICE")) || salida.contains(QStringLiteral("skipping")))
      << salida.toStdString();
  if (pg) {
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM pg_indexes WHERE indexname = 'ix_v_ma_articulos_descripcion_fold3'")),
              1);
  }
}

// A database made before the voucher tables were complete: a table, a
// column of a table that holds rows, and a view are missing. The upgrade
// adds them with their indexes, keeps the rows, and has nothing left to do
// the second time.
TEST_P(InitDbTest, UpgradeAddsMissingTablesColumnsAndViews) {
  build(true);
  // The orders' pending lines read the applied quantities: that view goes first.
  connection().Execute(QStringLiteral("DROP VIEW VT_V_MV_INSUMOS_NPPENDIENTE"));
  connection().Execute(QStringLiteral("DROP VIEW VT_V_MV_INSUMOS_APLICACION"));
  connection().Execute(QStringLiteral("DROP TABLE V_MV_CPTETAREAS"));
  // The purchase lines as the supermarket's freight first made them.
  connection().Execute(QStringLiteral("DROP TABLE C_MV_CPTEINSUMOS"));
  connection().Execute(QStringLiteral(
      "CREATE TABLE C_MV_CPTEINSUMOS (ID int IDENTITY(1,1) PRIMARY KEY, TC varchar(4) NOT NULL, IDCOMPROBANTE "
      "varchar(13) NOT NULL, CUENTA varchar(15) NOT NULL, SECUENCIA int NULL, IDARTICULO varchar(25) NULL, "
      "DESCRIPCION varchar(150) NULL, IDUNIDAD varchar(4) NULL, CANTIDAD decimal(18,4) NULL DEFAULT 0, PRECIO money "
      "NULL DEFAULT 0, IMPORTE money NULL DEFAULT 0)"));
  connection().Execute(QStringLiteral("INSERT INTO C_MV_CPTEINSUMOS (TC, IDCOMPROBANTE, CUENTA, IDARTICULO, CANTIDAD) "
                                      "VALUES ('FCC', '000100000001A', '2.1.1.0008', 'VIEJA', 3)"));
  cn_.reset();

  InitDbOptions o = options_;
  o.upgrade = true;
  InitDbReport report;
  QString error;
  ASSERT_TRUE(InitDb::run(o, &report, &error)) << error.toStdString();
  EXPECT_EQ(report.tablasNuevas, QStringList{QStringLiteral("V_MV_CPTETAREAS")});
  QStringList columnas;
  for (const QString& s : initdb::SchemaBuilder().orderedStatements())
    if (initdb::SqlScript::createdName(s) == QLatin1String("C_MV_CPTEINSUMOS"))
      for (const auto& c : initdb::SqlScript::columns(s))
        if (!QStringList{"ID", "TC", "IDCOMPROBANTE", "CUENTA", "SECUENCIA", "IDARTICULO", "DESCRIPCION", "IDUNIDAD",
                         "CANTIDAD", "PRECIO", "IMPORTE"}
                 .contains(c.name))
          columnas << QStringLiteral("C_MV_CPTEINSUMOS.") + c.name;
  EXPECT_TRUE(columnas.contains(QStringLiteral("C_MV_CPTEINSUMOS.NRO_LOTE")));
  EXPECT_EQ(report.columnasNuevas, columnas);
  EXPECT_EQ(report.vistasNuevas,
            (QStringList{QStringLiteral("VT_V_MV_INSUMOS_APLICACION"), QStringLiteral("VT_V_MV_INSUMOS_NPPENDIENTE")}));
  EXPECT_EQ(report.indexes,
            (QStringList{QStringLiteral("IX_C_MV_CPTEINSUMOS_CPTE"), QStringLiteral("IX_V_MV_CPTETAREAS_CPTE")}));
  EXPECT_TRUE(report.removed.isEmpty());

  EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM C_MV_CPTEINSUMOS WHERE IDARTICULO = 'VIEJA' AND CANTIDAD = 3 "
                                 "AND NRO_LOTE IS NULL AND PORCDTO = 0")),
            1)
      << "the row stays, the new columns empty or at their defaults";
  connection().Execute(QStringLiteral("INSERT INTO V_MV_CPTETAREAS (TC, IDCOMPROBANTE, IDTAREA, HORAS) "
                                      "VALUES ('OT', '000100000001X', '   1', 90)"));
  EXPECT_EQ(count(QStringLiteral("SELECT SUM(HORAS) FROM V_MV_CPTETAREAS")), 90);
  EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM VT_V_MV_INSUMOS_APLICACION WHERE TCO_ORIGEN = 'NP' AND "
                                 "IDCOMPROBANTEORIGEN = '000100000057X'")),
            2)
      << "the two articles the demo's delivery note took from its order";
  EXPECT_EQ(count(QStringLiteral("SELECT CANTIDADAPLICADA FROM VT_V_MV_INSUMOS_APLICACION WHERE TCO_ORIGEN = 'RM' "
                                 "AND IDCOMPROBANTEORIGEN = '000100000121R'")),
            4)
      << "the bolts an invoice billed of the other delivery note";
  cn_.reset();

  ASSERT_TRUE(InitDb::run(o, &report, &error)) << error.toStdString();
  EXPECT_TRUE(report.tablasNuevas.isEmpty());
  EXPECT_TRUE(report.columnasNuevas.isEmpty());
  EXPECT_TRUE(report.vistasNuevas.isEmpty());
  EXPECT_TRUE(report.indexes.isEmpty());
}

// A database whose views an earlier version made: the price-list view
// without a column the schema's has now (the article's VAT rate). The
// upgrade makes every view of the schema again, those that read other views
// too, in one step: the view then reads as a fresh database's, row by row,
// and a second upgrade leaves it so.
TEST_P(InitDbTest, UpgradeMakesTheViewsAgainAsAFreshDatabaseHasThem) {
  build(true, 20);
  const QString lectura = QStringLiteral("SELECT * FROM VT_TARIFARIO_ARTICULOS ORDER BY ID");
  const auto filas = [&] {
    QStringList t;
    ado::Recordset rs = connection().Execute(lectura);
    QStringList nombres;
    for (int c = 0; c < rs.Fields().Count(); ++c) nombres << rs.Fields().Item(c).Name().toUpper();
    t << nombres.join(u'|');
    for (; !rs.Eof(); rs.MoveNext()) {
      QStringList celdas;
      for (int c = 0; c < rs.Fields().Count(); ++c) {
        const vb::Variant v = rs(c).Value();
        celdas << (v.isNull() ? QStringLiteral("<nulo>") : v.toString());
      }
      t << celdas.join(u'|');
    }
    return t;
  };
  const QStringList fresca = filas();
  ASSERT_GT(fresca.size(), 20);
  ASSERT_TRUE(fresca.front().split(u'|').contains(QStringLiteral("TASAIVA")));
  EXPECT_GT(count(QStringLiteral("SELECT COUNT(*) FROM VT_TARIFARIO_ARTICULOS WHERE TASAIVA > 0")), 0);
  const QString pendientes = QStringLiteral("SELECT COUNT(*) FROM VT_V_MV_INSUMOS_NPPENDIENTE");
  const long pendientesFresca = count(pendientes);

  connection().Execute(QStringLiteral("DROP VIEW VT_TARIFARIO_ARTICULOS"));
  connection().Execute(QStringLiteral(
      "CREATE VIEW VT_TARIFARIO_ARTICULOS AS SELECT T.ID, T.IDLISTA, T.TIPOLISTA, T.IDARTICULO, A.EXENTO "
      "FROM V_TARIFARIO T LEFT JOIN V_MA_ARTICULOS A ON A.IDARTICULO = T.IDARTICULO"));
  ASSERT_NE(filas(), fresca);
  cn_.reset();

  InitDbOptions o = options_;
  o.upgrade = true;
  InitDbReport report;
  QString error;
  for (int vez = 1; vez <= 2; ++vez) {
    SCOPED_TRACE(vez);
    ASSERT_TRUE(InitDb::run(o, &report, &error)) << error.toStdString();
    EXPECT_TRUE(report.vistasNuevas.isEmpty()) << report.vistasNuevas.join(u',').toStdString();
    EXPECT_TRUE(report.tablasNuevas.isEmpty());
    EXPECT_EQ(filas(), fresca);
    // The views over views made again after those they read.
    EXPECT_EQ(count(pendientes), pendientesFresca);
    cn_.reset();
  }
}

// The demo's vouchers hang off its articles and settings: the invoice fills
// its sheet of 10 lines with lines that repeat the master's codes and
// descriptions and add up to the header; the order's applied quantities are
// what its delivery note moved.
TEST_P(InitDbTest, DemoVouchersAgreeWithTheArticlesAndTheirSheets) {
  build(true);
  const QString fc = QStringLiteral("TC = 'FC' AND IDCOMPROBANTE = '000100000412B'");
  const long articulos = count(QStringLiteral("SELECT COUNT(*) FROM V_MV_CPTEINSUMOS WHERE ") + fc);
  const long tareas = count(QStringLiteral("SELECT COUNT(*) FROM V_MV_CPTETAREAS WHERE ") + fc);
  const long otros = count(QStringLiteral("SELECT COUNT(*) FROM V_MV_CPTE_OBSERV WHERE TIPO_OBS = 'OC' AND ") + fc);
  EXPECT_EQ(articulos, 7);
  EXPECT_EQ(articulos + tareas + otros,
            count(QStringLiteral("SELECT CANTLINEAS FROM TA_CONFIG_IMP_CPTE WHERE TC = 'FC' AND LETRA = 'B'")));
  EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM V_MV_CPTEINSUMOS l INNER JOIN V_MA_ARTICULOS a ON "
                                 "a.IDARTICULO = l.IDARTICULO AND a.DESCRIPCION = l.DESCRIPCION")),
            count(QStringLiteral("SELECT COUNT(*) FROM V_MV_CPTEINSUMOS")))
      << "every line names an article of the master";
  // Outside the print demo's branch 0007, whose invoice A carries in its
  // header the VAT its lines leave out.
  EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM V_MV_CPTE h WHERE h.IDCOMPROBANTE NOT LIKE '0007%' AND "
                                 "ABS(h.IMPORTE - "
                                 "(SELECT SUM(TOTAL) FROM V_MV_CPTEINSUMOS l WHERE l.TC = h.TC AND "
                                 "l.IDCOMPROBANTE = h.IDCOMPROBANTE) - "
                                 "COALESCE((SELECT SUM(TOTAL) FROM V_MV_CPTETAREAS l WHERE l.TC = h.TC AND "
                                 "l.IDCOMPROBANTE = h.IDCOMPROBANTE), 0) - "
                                 "COALESCE((SELECT SUM(IMPORTE) FROM V_MV_CPTE_OBSERV l WHERE l.TC = h.TC AND "
                                 "l.IDCOMPROBANTE = h.IDCOMPROBANTE AND l.TIPO_OBS = 'OC'), 0)) < 0.005")),
            count(QStringLiteral("SELECT COUNT(*) FROM V_MV_CPTE h WHERE h.IDCOMPROBANTE NOT LIKE '0007%' AND EXISTS "
                                 "(SELECT 1 FROM V_MV_CPTEINSUMOS l WHERE l.TC = h.TC AND l.IDCOMPROBANTE = h.IDCOMPROBANTE)")))
      << "every voucher with article lines adds up to them";
  EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM V_TA_CPTE WHERE CODIGO IN ('FC', 'NP', 'RM', 'DVPE')")), 4);
  const QString aplicada = QStringLiteral(
      "SELECT CantidadAplicada FROM VT_V_MV_INSUMOS_APLICACION WHERE (TCO_ORIGEN = 'RM' or TCO_ORIGEN = 'NP') AND "
      "IDCOMPROBANTEORIGEN = '000100000057X' AND IDARTICULO = '%1'");
  EXPECT_EQ(count(aplicada.arg(QStringLiteral("263").rightJustified(25))), 10);
  EXPECT_EQ(count(aplicada.arg(QStringLiteral("250").rightJustified(25))), 2);
  EXPECT_EQ(value(QStringLiteral("SELECT NRO_LOTE FROM V_MV_CPTEINSUMOS WHERE TC = 'DVPE'")).toString(),
            QStringLiteral("|L2611-A|L2611-A|"));
}

// A demo line's price with VAT keeps its cents on both engines (SQLite
// divides whole numbers as whole numbers), so the invoice adds up alike.
// Outside the lines the demo stores wrong on purpose for a load to repair
// (branch 9999) and the print demo's branch 0007.
TEST_P(InitDbTest, DemoLinePricesKeepTheirCents) {
  build(true);
  EXPECT_EQ(count(QStringLiteral(
                "SELECT COUNT(*) FROM V_MV_CPTEINSUMOS WHERE IDCOMPROBANTE NOT LIKE '0007%' AND IDCOMPROBANTE NOT "
                "LIKE '9999%' AND ABS(IMPORTE - ROUND(IMPORTE_S_IVA * (100 + ALICIVA) / 100.0, 2)) >= 0.005")),
            0);
  EXPECT_EQ(value(QStringLiteral("SELECT IMPORTE FROM V_MV_CPTE WHERE TC = 'FC' AND IDCOMPROBANTE = '000100000412B'"))
                .toCurrency(),
            *vb::Currency::parse(u"68849.54"));
}

INSTANTIATE_TEST_SUITE_P(Backends, InitDbTest, ::testing::Values("sqlite", "postgres"),
                         [](const auto& info) { return std::string(info.param); });

TEST(DatabaseTarget, ReadsTheTargetForms) {
  struct Case {
    const char* text;
    DatabaseTarget::Kind kind;
    const char* host;
    int port;
    const char* database;
  };
  const Case cases[] = {
      {"var/demo.db", DatabaseTarget::Kind::Sqlite, "", -1, "demo"},
      {"pg:localhost/kt", DatabaseTarget::Kind::Postgres, "localhost", -1, "kt"},
      {"pg:10.0.0.5:5433/Ventas_2", DatabaseTarget::Kind::Postgres, "10.0.0.5", 5433, "Ventas_2"},
      {"postgresql://db.local:6543/demo", DatabaseTarget::Kind::Postgres, "db.local", 6543, "demo"},
      {"pg:localhost", DatabaseTarget::Kind::Invalid, "", -1, ""},
      {"pg:localhost/demo;DROP", DatabaseTarget::Kind::Invalid, "", -1, ""},
      {"pg:localhost:puerto/demo", DatabaseTarget::Kind::Invalid, "", -1, ""},
      {"demo.sqlite", DatabaseTarget::Kind::Invalid, "", -1, ""},
  };
  for (const Case& c : cases) {
    const DatabaseTarget t = DatabaseTarget::parse(QString::fromLatin1(c.text));
    EXPECT_EQ(t.kind(), c.kind) << c.text;
    if (c.kind == DatabaseTarget::Kind::Invalid) {
      EXPECT_FALSE(t.error().isEmpty()) << c.text;
      continue;
    }
    EXPECT_EQ(t.database(), QLatin1String(c.database)) << c.text;
    if (c.kind == DatabaseTarget::Kind::Postgres) {
      EXPECT_EQ(t.host(), QLatin1String(c.host)) << c.text;
      EXPECT_EQ(t.port(), c.port) << c.text;
    } else {
      EXPECT_TRUE(t.sqliteFile().endsWith(QLatin1String("/var/demo.db"))) << t.sqliteFile().toStdString();
    }
  }
}

}  // namespace
