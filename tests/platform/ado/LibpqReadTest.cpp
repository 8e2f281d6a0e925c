// PostgreSQL rows read through libpq straight give what the Qt driver gave:
// the same values of the same types, the same column descriptions, the same
// errors, and prepared statements that follow changes of the tables. The rows
// are taken as the server sends them; a failure after some leaves none.
#include "AdoTestDatabase.h"

#include "platform/ado/ConnectionCore.h"
#include "platform/ado/ErrorMapper.h"
#include "platform/ado/Recordset.h"
#include "platform/ado/RecordsetBuffer.h"
#include "platform/vb/VbError.h"

#include <QDateTime>
#include <QSqlError>
#include <QSqlQuery>
#include <cmath>

namespace {

using namespace ado;
using adotest::AdoDbTest;
using adotest::expectSameRows;
using adotest::shown;

class LibpqReadTest : public AdoDbTest {
 protected:
  ConnectionCore& core() { return *cn.core(); }

  // Native PostgreSQL, past the translation.
  void native(const QString& sql) {
    QSqlQuery q(core().db());
    ASSERT_TRUE(q.exec(sql)) << sql.toStdString() << ": " << q.lastError().text().toStdString();
  }

  std::shared_ptr<RecordsetBuffer> read(const QString& sql, bool libpq) {
    core().readsThroughLibpq = libpq;
    core().errors.Clear();
    std::shared_ptr<RecordsetBuffer> rows = core().runBatch(sql, true, false).rows;
    core().readsThroughLibpq = true;
    return rows;
  }

  // The error the statement gives, as "number/native/state: description".
  QString errorOf(const QString& sql, bool libpq) {
    const std::shared_ptr<RecordsetBuffer> rows = read(sql, libpq);
    if (core().errors.Count() == 0) return rows ? QStringLiteral("rows") : QStringLiteral("nothing");
    return errorText(core().errors.Item(0));
  }
  static QString errorText(const Error& e) {
    return QStringLiteral("%1/%2/%3: %4").arg(e.Number).arg(e.NativeError).arg(e.SQLState, e.Description);
  }

  // What a read handed over while its rows were arriving (see RowsArriving).
  struct Arrived {
    qsizetype rows = 0;   // rows given, each once, from the first
    bool inOrder = true;  // every call went on from where the last one ended
    QStringList columns;  // the columns as described at the first call
    QStringList values;   // every value given, shown as below
  };
  // Reads through libpq, noting what arrives; `atFirst` runs on the first rows.
  std::shared_ptr<RecordsetBuffer> readArriving(const QString& sql, Arrived* got,
                                                const std::function<void()>& atFirst = {});

  // Names of the statements this session holds prepared, by their text.
  QStringList preparedAs(const QString& fragment) {
    QSqlQuery q(core().db());
    EXPECT_TRUE(q.exec(QStringLiteral("SELECT name, statement FROM pg_prepared_statements")));
    QStringList names;
    while (q.next())
      if (q.value(1).toString().contains(fragment, Qt::CaseInsensitive)) names << q.value(0).toString();
    return names;
  }
};

// What the texts of the cells depend on (the size of an unbounded text is
// looked up only once the result is whole).
QString typeOf(const FieldInfo& f) { return QStringLiteral("%1 %2 %3").arg(f.name).arg(f.type).arg(f.numericScale); }

std::shared_ptr<RecordsetBuffer> LibpqReadTest::readArriving(const QString& sql, Arrived* got,
                                                             const std::function<void()>& atFirst) {
  core().errors.Clear();
  return core()
      .runBatch(sql, true, false,
                [&](const RecordsetBuffer& rows, qsizetype from, qsizetype to) {
                  if (from != got->rows) got->inOrder = false;
                  if (got->rows == 0) {
                    for (const FieldInfo& f : rows.fields()) got->columns << typeOf(f);
                    if (atFirst) atFirst();
                  }
                  for (qsizetype r = from; r < to; ++r)
                    for (int c = 0; c < rows.columnCount(); ++c) got->values << shown(rows.value(r, c));
                  got->rows = to;
                })
      .rows;
}

// Every column type the program reads, with nulls, negatives, extremes and
// blank-padded texts; read plainly, prepared (met again), and with a bound value.
TEST_P(LibpqReadTest, EveryTypeReadsAsTheDriverReadsIt) {
  // Texts declared through the translation keep their declared width aside.
  exec(QStringLiteral("CREATE TABLE T (ID int NOT NULL, NOMBRE nvarchar(12) NULL)"));
  native(QStringLiteral(
      "ALTER TABLE t ADD b boolean, ADD i2 smallint, ADD i4 integer, ADD i8 bigint, ADD f4 real, "
      "ADD f8 double precision, ADD n numeric, ADD n184 numeric(18,4), ADD n1904 numeric(19,4), "
      "ADD n3010 numeric(30,10), ADD tx text, ADD vc varchar(20), ADD ch char(5), ADD d date, "
      "ADD ts timestamp, ADD ts3 timestamp(3), ADD tz timestamptz, ADD tm time, ADD bin bytea"));
  native(QStringLiteral(
      "INSERT INTO t VALUES "
      "(1, 'Ñandú  ', true, -32768, -2147483648, -9223372036854775808, -1.5, -2.25e-300, "
      " -12345678901234567890.123456789012, -99999999999999.9999, 123456789012345.6789, -0.0000000001, "
      " 'línea\n€ y ''comillas''', '', 'ab', '2024-02-29', '1899-12-30 00:00:00', '2024-12-31 23:59:59.999', "
      " '2024-06-01 12:30:00+02', '23:59:59.123', '\\x00ff27'), "
      "(2, 'x', false, 32767, 2147483647, 9223372036854775807, 3.4e38, 1.7976931348623157e308, "
      " 100000000000000000000, 0, 0.0001, 12345678901234567890.1234567890, 'plain', 'v', 'abcde', '0001-01-01', "
      " '2024-01-02 03:04:05.678901', '2000-01-01 00:00:00', '1999-12-31 23:00:00-05', '00:00:00', ''), "
      "(3, '', false, 0, 0, 0, 'NaN', 'Infinity', 'NaN', 1, -1, 0, ' ', ' ', ' ', '9999-12-31', "
      " '2024-03-31 02:30:00', '1970-01-01 00:00:00.5', '2024-03-31 02:30:00+00', '12:00', '\\x5c'), "
      "(4, NULL, NULL, NULL, NULL, 5, NULL, '-Infinity', NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, "
      " NULL, NULL, NULL, NULL, NULL)"));
  const QString all = QStringLiteral("SELECT * FROM T ORDER BY ID");
  // Plain the first time; met again, the driver prepares it, and so does the libpq read.
  const auto plain = read(all, true);
  const auto viaQt = read(all, false);
  const auto prepared = read(all, true);
  ASSERT_TRUE(plain && viaQt && prepared) << core().errors.Item(0).Description.toStdString();
  ASSERT_EQ(viaQt->rowCount(), 4);
  {
    SCOPED_TRACE("plain");
    expectSameRows(*viaQt, *plain);
  }
  {
    SCOPED_TRACE("prepared");
    expectSameRows(*viaQt, *prepared);
  }
  EXPECT_EQ(viaQt->fields()[1].definedSize, 12);  // the declared width, looked up both ways
  EXPECT_TRUE(preparedAs(QStringLiteral("ORDER BY")).filter(QStringLiteral("kt_s")).size() == 1);

  // A Command's statement with a bound value, kept prepared.
  auto bound = [&](bool libpq) {
    core().readsThroughLibpq = libpq;
    core().errors.Clear();
    auto rows = core()
                    .runPrepared({QStringLiteral("SELECT * FROM t WHERE i8 > ? OR nombre = ? ORDER BY id")}, {2},
                                 {QVariant(qlonglong(0)), QVariant(QStringLiteral("x"))}, true, true)
                    .rows;
    core().readsThroughLibpq = true;
    return rows;
  };
  const auto boundQt = bound(false);
  const auto boundLibpq = bound(true);
  ASSERT_TRUE(boundQt && boundLibpq);
  ASSERT_EQ(boundQt->rowCount(), 2);
  expectSameRows(*boundQt, *boundLibpq);
  EXPECT_EQ(preparedAs(QStringLiteral("i8 > $1")).filter(QStringLiteral("kt_s")).size(), 1);
}

TEST_P(LibpqReadTest, ValuesRepeatedFromTheRowBeforeReadAsTheDriverReadsThem) {
  // A text or exact number equal to the row before's is taken from it: runs
  // of equal values, broken by nulls and by texts that differ only in length,
  // spaces or the digits after the point.
  native(QStringLiteral("CREATE TABLE r (id integer, tx text, vc varchar(10), n numeric(18,4), nn numeric, i integer, "
                        "d date, ts timestamp)"));
  native(QStringLiteral(
      "INSERT INTO r VALUES (1, 'Marca', 'u', 1.5, 1.5, 7, '2026-01-05', '2026-01-05 10:00:00'), "
      "(2, 'Marca', 'u', 1.5, 1.50, 7, '2026-01-05', '2026-01-05 10:00:00'), "
      "(3, NULL, NULL, NULL, NULL, NULL, NULL, NULL), (4, 'Marca', 'u', 1.5, 1.50, 7, '2026-01-05', '2026-01-05 10:00:00'), "
      "(5, 'Marca ', 'u', 1.5000, 1.5, 8, '2026-01-06', '2026-01-05 10:00:00.5'), "
      "(6, 'Marc', '', 0, 0, 0, '2026-01-06', '2026-01-05 10:00:00.25'), "
      "(7, 'Marc', '', 0, -0, 0, '2026-01-06', '2026-01-05 10:00:00.25'), "
      "(8, 'Ñandú', ' ', -1, -1, -1, '2026-01-07', '2026-01-05 10:00:00.123456'), "
      "(9, 'Ñandú', ' ', -1, -1, -1, '2026-01-07', '2026-01-05 10:00:00.123456')"));
  const QString all = QStringLiteral("SELECT * FROM r ORDER BY id");
  const auto viaQt = read(all, false);
  const auto libpq = read(all, true);
  ASSERT_TRUE(viaQt && libpq);
  ASSERT_EQ(viaQt->rowCount(), 9);
  expectSameRows(*viaQt, *libpq);
  EXPECT_EQ(libpq->value(1, 4).toString(), QStringLiteral("1.50"));  // not the row before's "1.5"
  EXPECT_EQ(libpq->value(4, 1).toString(), QStringLiteral("Marca "));
  EXPECT_EQ(libpq->value(4, 7).toDateTime().time().msec(), 500);  // not the row before's whole second
}

TEST_P(LibpqReadTest, ErrorsAreReportedAsBefore) {
  exec(QStringLiteral("CREATE TABLE T (ID int NOT NULL)"));
  exec(QStringLiteral("INSERT INTO T (ID) VALUES (0)"));
  const QString cases[] = {
      QStringLiteral("SELECT NO_SUCH_COLUMN FROM T"),
      QStringLiteral("SELECT 1 / ID FROM T"),
      QStringLiteral("SELECT * FROM NO_SUCH_TABLE"),
  };
  for (const QString& sql : cases) {
    for (int round = 0; round < 2; ++round) {  // plain, then as a statement met again
      const QString before = errorOf(sql, false);
      EXPECT_NE(before, QStringLiteral("rows")) << sql.toStdString();
      EXPECT_EQ(errorOf(sql, true), before) << sql.toStdString();
    }
  }
  // The connection goes on serving.
  ASSERT_TRUE(read(QStringLiteral("SELECT ID FROM T"), true));
  EXPECT_EQ(core().errors.Count(), 0);
}

// The statement would sleep a minute: only the time-out ends it.
TEST_P(LibpqReadTest, TheCommandTimeOutEndsALongQuery) {
  cn.setCommandTimeout(1);
  const QString sql = QStringLiteral("SELECT pg_sleep(60)");
  const QString before = errorOf(sql, false);
  EXPECT_TRUE(before.startsWith(QStringLiteral("%1/").arg(hr::kTimeout))) << before.toStdString();
  EXPECT_EQ(errorOf(sql, true), before);
  cn.setCommandTimeout(30);
  EXPECT_EQ(errorOf(QStringLiteral("SELECT pg_sleep(0.1)"), true), QStringLiteral("rows"));
}

// A query kept prepared sees the columns a table gains, by this connection or another.
TEST_P(LibpqReadTest, PreparedQueriesFollowChangesOfTheirTables) {
  exec(QStringLiteral("CREATE TABLE R (A int NULL)"));
  exec(QStringLiteral("INSERT INTO R (A) VALUES (1)"));
  const QString sql = QStringLiteral("SELECT * FROM R");
  // Met again, the driver keeps its query prepared, the end of its result
  // unread: a read through libpq goes on from there, sent at once.
  for (int round = 0; round < 2; ++round) ASSERT_TRUE(read(sql, false));
  ASSERT_TRUE(read(QStringLiteral("SELECT A FROM R WHERE A = 1"), true))
      << core().errors.Item(0).Description.toStdString();
  for (int round = 0; round < 2; ++round) ASSERT_TRUE(read(sql, true));
  ASSERT_EQ(preparedAs(QStringLiteral("FROM r")).filter(QStringLiteral("kt_s")).size(), 1);

  exec(QStringLiteral("ALTER TABLE R ADD B int NULL"));
  EXPECT_TRUE(preparedAs(QStringLiteral("FROM r")).isEmpty()) << "given up with the cache";
  auto rows = read(sql, true);
  ASSERT_TRUE(rows);
  EXPECT_EQ(rows->columnCount(), 2);
  ASSERT_TRUE(read(sql, true));  // prepared again

  ado::Connection other;
  other.Open(connectionString);
  other.Execute(QStringLiteral("ALTER TABLE R ADD C int NULL"));
  other.Close();
  // The server may refuse the plan made for two columns once; then it is prepared again.
  rows = read(sql, true);
  if (!rows) rows = read(sql, true);
  ASSERT_TRUE(rows) << core().errors.Item(0).Description.toStdString();
  EXPECT_EQ(rows->columnCount(), 3);
  EXPECT_EQ(rows->value(0, 0).toInt(), 1);
}

// Enough rows to come in many pieces: texts, amounts, dates, flags and nulls.
TEST_P(LibpqReadTest, RowsAreTakenAsTheServerSendsThem) {
  exec(QStringLiteral("CREATE TABLE S (ID int NOT NULL, NOMBRE nvarchar(30) NULL, IMPORTE money NULL, "
                      "CANTIDAD decimal(14,2) NULL, FECHA datetime NULL, LOGICO bit NULL, REAL8 float NULL)"));
  native(QStringLiteral(
      "INSERT INTO s SELECT g, CASE WHEN g % 5 = 0 THEN NULL ELSE 'art ' || g END, g * 1.2345, "
      "CASE WHEN g % 7 = 0 THEN NULL ELSE g / 100.0 END, TIMESTAMP '2024-01-01 10:30' + g * INTERVAL '1 hour', "
      "(g % 2)::smallint, CASE WHEN g % 3 = 0 THEN NULL ELSE g / 3.0 END FROM generate_series(1, 3000) g"));
  const QString sql = QStringLiteral("SELECT * FROM S ORDER BY ID");
  Arrived got;
  const auto streamed = readArriving(sql, &got);
  const auto viaQt = read(sql, false);
  ASSERT_TRUE(streamed && viaQt);
  ASSERT_EQ(viaQt->rowCount(), 3000);
  expectSameRows(*viaQt, *streamed);
  EXPECT_EQ(streamed->fields()[1].definedSize, 30);  // looked up once the rows were all in

  // Every row was handed over once, in order, as the final rows hold it,
  // the columns described as they are in the end.
  EXPECT_TRUE(got.inOrder);
  ASSERT_EQ(got.rows, 3000);
  QStringList columns;
  QStringList values;
  for (const FieldInfo& f : streamed->fields()) columns << typeOf(f);
  for (qsizetype r = 0; r < streamed->rowCount(); ++r)
    for (int c = 0; c < streamed->columnCount(); ++c) values << shown(streamed->value(r, c));
  EXPECT_EQ(got.columns, columns);
  EXPECT_EQ(got.values, values);
}

// A failure after rows have arrived gives the error and no rows; the
// connection goes on serving (or is lost, when the link is), and a statement
// kept prepared that failed is prepared again.
TEST_P(LibpqReadTest, AFailureAfterSomeRowsGivesNoRows) {
  exec(QStringLiteral("CREATE TABLE S (ID int NOT NULL)"));
  native(QStringLiteral("INSERT INTO s SELECT g FROM generate_series(1, 3000) g"));
  Recordset backend = cn.Execute(QStringLiteral("SELECT pg_backend_pid()"));
  const long pid = backend(0).Value().toLong();
  const QString sleeping = QStringLiteral("SELECT ID, CASE WHEN ID = 2500 THEN pg_sleep(60) END FROM S ORDER BY ID");
  const struct {
    const char* what;
    QString sql;
    int rounds;         // the second one runs prepared (met again)
    long timeout;       // the command time-out
    bool cutLink;       // the session is ended once rows came
    QString errorHead;  // how the error begins ("number/native/state")
  } cases[] = {
      // Without a sort, which would compute every value before the first row.
      {"a value that fails", QStringLiteral("SELECT ID, 1 / (2500 - ID) FROM S"), 2, 30, false,
       QString()},
      {"the command time-out", sleeping, 1, 1, false, QStringLiteral("%1/").arg(hr::kTimeout)},
      {"the link cut", sleeping, 1, 30, true, QString()},
  };
  // The error of a failure at the first row, for the case that fails on a value.
  const QString atOnce = errorOf(QStringLiteral("SELECT 1 / (ID - ID) FROM S"), true);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    cn.setCommandTimeout(c.timeout);
    for (int round = 0; round < c.rounds; ++round) {
      SCOPED_TRACE(round);
      Arrived got;
      const auto rows = readArriving(c.sql, &got, [&] {
        QString error;
        if (c.cutLink) {
          EXPECT_TRUE(adotest::pgAdmin(QStringLiteral("SELECT pg_terminate_backend(%1)").arg(pid), &error))
              << error.toStdString();
        }
      });
      EXPECT_GT(got.rows, 0) << "rows came before the failure";
      EXPECT_FALSE(rows);
      ASSERT_EQ(core().errors.Count(), 1);
      const Error e = core().errors.Item(0);
      const QString error = errorText(e);
      if (c.cutLink) {
        EXPECT_TRUE(ErrorMapper::isConnectionLost(e)) << error.toStdString();
        EXPECT_TRUE(core().linkBroken());
        return;
      }
      if (c.errorHead.isEmpty()) EXPECT_EQ(error.section(u':', 0, 0), atOnce.section(u':', 0, 0));
      else EXPECT_TRUE(error.startsWith(c.errorHead)) << error.toStdString();
      EXPECT_TRUE(preparedAs(QStringLiteral("2500")).filter(QStringLiteral("kt_s")).isEmpty())
          << "a failed statement is not kept prepared";
      cn.setCommandTimeout(30);
      const auto after = read(QStringLiteral("SELECT ID FROM S WHERE ID > 2990 ORDER BY ID"), true);
      ASSERT_TRUE(after) << core().errors.Item(0).Description.toStdString();
      EXPECT_EQ(after->rowCount(), 10);
      cn.setCommandTimeout(c.timeout);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Backends, LibpqReadTest, ::testing::Values(adotest::Db::Postgres), adotest::dbName);

}  // namespace
