// SQLite queries stepped on the handle give what Qt's driver gave: the same
// columns, the same values of the same types and the same errors, whether
// the values are bound or written in the text, the first time (prepared once)
// and met again (kept prepared).
#include "AdoTestDatabase.h"

#include "platform/ado/ConnectionCore.h"
#include "platform/ado/RecordsetBuffer.h"

namespace {

using namespace ado;
using adotest::AdoDbTest;
using adotest::expectSameRows;

class SqliteDirectReadTest : public AdoDbTest {
 protected:
  ConnectionCore& core() { return *cn.core(); }

  // The statement's rows, and its first error as "number/native/state: description".
  struct Read {
    std::shared_ptr<RecordsetBuffer> rows;
    QString error;
  };
  Read read(const QString& sql, bool direct, const QVariantList& binds = {}) {
    core().readsSqliteDirect = direct;
    core().errors.Clear();
    Read r;
    r.rows = binds.isEmpty() ? core().runBatch(sql, true, false).rows
                             : core().runPrepared({sql}, {int(binds.size())}, binds, false, true).rows;
    core().readsSqliteDirect = true;
    if (core().errors.Count() > 0) {
      const Error& e = core().errors.Item(0);
      r.error = QStringLiteral("%1/%2/%3: %4").arg(e.Number).arg(e.NativeError).arg(e.SQLState, e.Description);
    }
    return r;
  }
};

TEST_P(SqliteDirectReadTest, QueriesReadAsTheDriverReadsThem) {
  exec(QStringLiteral("CREATE TABLE T (ID int NOT NULL PRIMARY KEY, NOMBRE nvarchar(12) NULL, PRECIO money NULL, "
                      "ALTA datetime NULL, PESO float NULL, ACTIVO bit NULL, TASA decimal(18,4) NULL)"));
  exec(QStringLiteral(
      "INSERT INTO T VALUES (1, 'Ñandú  ', 12.3456, '2024-02-29 10:30:00', -1.5, 1, 0.0001)\n"
      "INSERT INTO T VALUES (2, 'Ñandú  ', -922337203685477.5808, '1899-12-30 00:00:00', 1e300, 0, -99999999999999.9999)\n"
      "INSERT INTO T VALUES (3, '', 0, '9999-12-31 23:59:59', 0, 1, 1)\n"
      "INSERT INTO T VALUES (4, NULL, NULL, NULL, NULL, NULL, NULL)"));
  exec(QStringLiteral("CREATE VIEW V_T AS SELECT ID, NOMBRE, PRECIO * 2 AS DOBLE FROM T"));
  struct Caso {
    const char* nombre;
    QString sql;
    QVariantList valores;
  };
  const QList<Caso> casos = {
      {"every column", QStringLiteral("SELECT * FROM T ORDER BY ID"), {}},
      {"the latest up to a date, with its time in the text",
       QStringLiteral("select top 1 * from T with(nolock) where ALTA <= '31/12/2026' order by ALTA desc"), {}},
      {"computed, quoted and null columns",
       QStringLiteral("SELECT ID, PRECIO * 2 AS \"Doble.Precio\", NULL AS NADA, PESO + 0.5 AS MEDIO, 'a?b:c' AS "
                      "MARCAS FROM T ORDER BY ID"),
       {}},
      {"a view", QStringLiteral("SELECT * FROM V_T ORDER BY ID DESC"), {}},
      {"no rows", QStringLiteral("SELECT NOMBRE, PRECIO FROM T WHERE ID > 10"), {}},
      {"a value bound", QStringLiteral("SELECT NOMBRE, ALTA FROM T WHERE ID >= ? ORDER BY ID"), {QVariant(2)}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    // The first time prepared for the one read, then (the text met again)
    // kept and run again.
    const Read first = read(c.sql, true, c.valores);
    const Read driver = read(c.sql, false, c.valores);
    ASSERT_TRUE(driver.rows && first.rows) << driver.error.toStdString() << first.error.toStdString();
    expectSameRows(*driver.rows, *first.rows);
    for (int vez = 0; vez < 2; ++vez) {
      SCOPED_TRACE(vez);
      const Read again = read(c.sql, true, c.valores);
      ASSERT_TRUE(again.rows) << again.error.toStdString();
      expectSameRows(*driver.rows, *again.rows);
    }
  }
}

TEST_P(SqliteDirectReadTest, FailuresReportAsTheDriverReportsThem) {
  exec(QStringLiteral("CREATE TABLE T (ID int NOT NULL PRIMARY KEY)"));
  exec(QStringLiteral("INSERT INTO T VALUES (1)\nINSERT INTO T VALUES (2)\nINSERT INTO T VALUES (3)"));
  // Too big a text at the first row, at a later one, a table that is not
  // there and a statement that does not parse.
  for (const QString& sql :
       {QStringLiteral("SELECT REPLICATE('x', 200000000) AS X"),
        QStringLiteral("SELECT ID, CASE WHEN ID = 3 THEN REPLICATE('x', 200000000) END AS X FROM T ORDER BY ID"),
        QStringLiteral("SELECT * FROM NO_ESTA"), QStringLiteral("SELECT ID FROM T WHERE")}) {
    SCOPED_TRACE(sql.toStdString());
    const Read driver = read(sql, false);
    ASSERT_FALSE(driver.error.isEmpty());
    for (int vez = 0; vez < 2; ++vez) {
      const Read direct = read(sql, true);
      EXPECT_EQ(direct.error, driver.error);
      EXPECT_EQ(direct.rows == nullptr, driver.rows == nullptr);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Backends, SqliteDirectReadTest, ::testing::Values(adotest::Db::Sqlite), adotest::dbName);

}  // namespace
