// Reads on a second connection of the same login, run on a worker thread.
#include "AdoTestDatabase.h"

#include "platform/ado/AsideConnection.h"
#include "platform/ado/ConnectionCore.h"
#include "platform/ado/Recordset.h"
#include "platform/ado/RecordsetBuffer.h"
#include "platform/ado/StatementLog.h"
#include "platform/vb/Variant.h"
#include "platform/vb/VbError.h"

#include <algorithm>
#include <chrono>
#include <future>


namespace {

using namespace ado;
using adotest::AdoDbTest;

class AsideReadTest : public AdoDbTest {
 protected:
  // The first value the aside read gives, or "none" when it gives nothing.
  QString asideValue(const QString& sql) {
    const std::shared_ptr<AsideRead> read = cn.core()->readAside(sql);
    if (!read) return QStringLiteral("not sent");
    const std::shared_ptr<RecordsetBuffer> rows = read->wait();
    if (!rows || rows->rowCount() == 0) return QStringLiteral("none");
    return rows->value(0, 0).toString();
  }
};

// Only what this connection has committed is there to read: inside a
// transaction the caller reads on its own.
TEST_P(AsideReadTest, ReadsCommittedRowsOutsideTransactions) {
  exec(QStringLiteral("CREATE TABLE T (N int NULL)"));
  exec(QStringLiteral("INSERT INTO T (N) VALUES (1)\r\nINSERT INTO T (N) VALUES (2)"));
  const QString count = QStringLiteral("SELECT COUNT(*) FROM T");
  StatementLog::enable();
  StatementLog::clear();
  EXPECT_EQ(asideValue(count), QStringLiteral("2"));
  cn.Execute(QStringLiteral("SELECT 1"));
  {
    // Logged when sent, under a name of its own, before what the first
    // connection ran next; timed by the time its rows are given, and kept
    // out of the caller's own time.
    const QList<StatementLog::Entry> log = StatementLog::entries();
    ASSERT_EQ(log.size(), 2);
    EXPECT_EQ(log[0].text, count);
    EXPECT_NE(log[0].connection, cn.Name());
    EXPECT_TRUE(log[0].aside);
    EXPECT_GT(log[0].nanos, 0);
    EXPECT_EQ(log[1].connection, cn.Name());
    EXPECT_FALSE(log[1].aside);
    EXPECT_GT(log[1].nanos, 0);
    EXPECT_DOUBLE_EQ(StatementLog::seconds(), double(log[1].nanos) / 1e9);
  }
  StatementLog::disable();

  cn.BeginTrans();
  exec(QStringLiteral("INSERT INTO T (N) VALUES (3)"));
  EXPECT_EQ(asideValue(count), QStringLiteral("not sent"));
  cn.CommitTrans();
  EXPECT_EQ(asideValue(count), QStringLiteral("3"));
  // A statement that fails there gives nothing; the connection serves the next one.
  EXPECT_EQ(asideValue(QStringLiteral("SELECT COUNT(*) FROM NO_SUCH_TABLE")), QStringLiteral("none"));
  EXPECT_EQ(asideValue(count), QStringLiteral("3"));
  // It only reads: a write sent there fails and changes nothing.
  EXPECT_EQ(asideValue(QStringLiteral("DELETE FROM T")), QStringLiteral("none"));
  EXPECT_EQ(cn.Execute(count)(0).Value().toLong(), 3);
  // `then` runs on the rows before the read counts as done.
  qsizetype seen = -1;
  const std::shared_ptr<AsideRead> read =
      cn.core()->readAside(QStringLiteral("SELECT N FROM T"), [&seen](const RecordsetBuffer& rows) { seen = rows.rowCount(); });
  ASSERT_TRUE(read);
  ASSERT_TRUE(read->wait());
  EXPECT_EQ(seen, 3);
}

// A follow-up read: its text made on the worker from the first read's rows,
// run right behind it; nothing when the first read failed or no text was made.
TEST_P(AsideReadTest, AFollowUpIsMadeFromTheFirstReadsRows) {
  exec(QStringLiteral("CREATE TABLE T (N int NULL)"));
  exec(QStringLiteral("INSERT INTO T (N) VALUES (4)\r\nINSERT INTO T (N) VALUES (6)"));
  // The follow-up counts the rows above the first read's largest value.
  const auto siguiente = [](const RecordsetBuffer& rows) {
    qint64 mayor = 0;
    for (qsizetype r = 0; r < rows.rowCount(); ++r) mayor = std::max(mayor, rows.value(r, 0).toLongLong());
    return QStringLiteral("SELECT COUNT(*) FROM T WHERE N >= %1").arg(mayor);
  };
  qsizetype seen = -1;
  StatementLog::enable();
  StatementLog::clear();
  std::shared_ptr<AsideRead> read = cn.core()->readAside(
      QStringLiteral("SELECT N FROM T WHERE N < 5"), {},
      AsideFollowUp{siguiente, [&seen](const RecordsetBuffer& rows) { seen = rows.rowCount(); }, {}});
  ASSERT_TRUE(read);
  ASSERT_TRUE(read->followUp());
  std::shared_ptr<RecordsetBuffer> rows = read->followUp()->wait();
  ASSERT_TRUE(rows);
  EXPECT_EQ(read->followUp()->text(), QStringLiteral("SELECT COUNT(*) FROM T WHERE N >= 4"));
  EXPECT_EQ(rows->value(0, 0).toLongLong(), 2);
  EXPECT_EQ(seen, 1);
  // The first read's rows stay there for its caller, and both are logged in order.
  ASSERT_TRUE(read->wait());
  EXPECT_EQ(StatementLog::texts(),
            QStringList({QStringLiteral("SELECT N FROM T WHERE N < 5"), QStringLiteral("SELECT COUNT(*) FROM T WHERE N >= 4")}));
  for (const StatementLog::Entry& e : StatementLog::entries()) {
    EXPECT_TRUE(e.aside) << e.text.toStdString();
    EXPECT_GT(e.nanos, 0) << e.text.toStdString();
  }
  StatementLog::disable();

  // A first read that fails gives no follow-up; an empty text reads nothing.
  bool asked = false;
  read = cn.core()->readAside(QStringLiteral("SELECT N FROM NO_SUCH_TABLE"), {},
                              AsideFollowUp{[&asked](const RecordsetBuffer&) {
                                              asked = true;
                                              return QStringLiteral("SELECT 1");
                                            },
                                            {},
                                            {}});
  ASSERT_TRUE(read);
  EXPECT_FALSE(read->followUp()->wait());
  EXPECT_FALSE(asked);
  EXPECT_FALSE(read->wait());
  read = cn.core()->readAside(QStringLiteral("SELECT N FROM T"), {}, AsideFollowUp{[](const RecordsetBuffer&) { return QString(); }, {}, {}});
  EXPECT_FALSE(read->followUp()->wait());
  EXPECT_TRUE(read->wait());
  // Without a text function there is no follow-up.
  read = cn.core()->readAside(QStringLiteral("SELECT N FROM T"));
  EXPECT_FALSE(read->followUp());
  // Inside a transaction nothing is sent.
  cn.BeginTrans();
  EXPECT_FALSE(cn.core()->readAside(QStringLiteral("SELECT N FROM T"), {}, AsideFollowUp{siguiente, {}, {}}));
  cn.RollbackTrans();
}

// With a follow-up, the first read's `then` runs beside it: the follow-up is
// made and read while `then` still runs, one that throws leaves the
// follow-up whole, and `alongside` is done before the follow-up's `then`.
TEST_P(AsideReadTest, TheFirstReadsThenRunsBesideItsFollowUp) {
  exec(QStringLiteral("CREATE TABLE T (N int NULL)"));
  exec(QStringLiteral("INSERT INTO T (N) VALUES (4)\r\nINSERT INTO T (N) VALUES (6)"));
  const QString first = QStringLiteral("SELECT N FROM T WHERE N < 5");
  const QString second = QStringLiteral("SELECT COUNT(*) FROM T");
  for (const bool throws : {false, true}) {
    SCOPED_TRACE(throws ? "then throws" : "then waits");
    std::promise<void> made;
    std::shared_future<void> madeSeen = made.get_future().share();
    bool seenMade = false;
    qsizetype alongside = -1, alongsideSeen = -2;
    StatementLog::enable();
    StatementLog::clear();
    const std::shared_ptr<AsideRead> read = cn.core()->readAside(
        first,
        [&](const RecordsetBuffer&) {
          // Only a follow-up made meanwhile lets this go on (not in minutes otherwise).
          seenMade = madeSeen.wait_for(std::chrono::minutes(1)) == std::future_status::ready;
          if (throws) vb::Raise(vb::errOverflow);
        },
        AsideFollowUp{[&](const RecordsetBuffer&) {
                        made.set_value();
                        return second;
                      },
                      [&](const RecordsetBuffer&) { alongsideSeen = alongside; },
                      [&](const RecordsetBuffer& rows) { alongside = rows.rowCount(); }});
    ASSERT_TRUE(read);
    if (throws) {
      EXPECT_THROW(read->wait(), vb::VbError);
    } else {
      const std::shared_ptr<RecordsetBuffer> rows = read->wait();
      ASSERT_TRUE(rows);
      EXPECT_EQ(rows->rowCount(), 1);
    }
    EXPECT_TRUE(seenMade);
    const std::shared_ptr<RecordsetBuffer> count = read->followUp()->wait();
    ASSERT_TRUE(count);
    EXPECT_EQ(count->value(0, 0).toLongLong(), 2);
    EXPECT_EQ(alongsideSeen, 1);
    EXPECT_EQ(StatementLog::texts(), QStringList({first, second}));
    StatementLog::disable();
  }
}

// SQLite: the second connection compares text with the first one's collation.
TEST_P(AsideReadTest, SqliteReadsWithTheFirstConnectionsCollation) {
  if (isPg()) GTEST_SKIP() << "SQLite's own functions";
  exec(QStringLiteral("CREATE TABLE T (S nvarchar(10) NULL)"));
  exec(QStringLiteral("INSERT INTO T (S) VALUES ('b')\r\nINSERT INTO T (S) VALUES ('A')\r\nINSERT INTO T (S) VALUES ('a ')"));
  const QString sql = QStringLiteral("SELECT COUNT(*) FROM T WHERE S = 'A'");
  EXPECT_EQ(asideValue(sql), cn.Execute(sql)(0).Value().toString());
  EXPECT_EQ(asideValue(QStringLiteral("SELECT MIN(S) FROM T")), QStringLiteral("A"));
}

// A page or a batch read on PostgreSQL is planned without parallel workers,
// on the first connection and on the one beside it: their start costs more
// than such a read.
TEST_P(AsideReadTest, PostgresReadsPlanNoParallelWorkers) {
  if (!isPg()) GTEST_SKIP() << "PostgreSQL only";
  const QString ajuste = QStringLiteral("SELECT current_setting('max_parallel_workers_per_gather')");
  EXPECT_EQ(cn.Execute(ajuste)(0).Value().toString(), QStringLiteral("0"));
  EXPECT_EQ(asideValue(ajuste), QStringLiteral("0"));
  cn.Close();
  cn.Open(connectionString);
  EXPECT_EQ(cn.Execute(ajuste)(0).Value().toString(), QStringLiteral("0"));
}

// A second connection whose link broke is not tried again; the first goes on.
TEST_P(AsideReadTest, ABrokenSecondConnectionIsNotTriedAgain) {
  if (!isPg()) GTEST_SKIP() << "SQLite reads on the one connection";
  ASSERT_EQ(asideValue(QStringLiteral("SELECT 7")), QStringLiteral("7"));
  Recordset others = cn.Execute(QStringLiteral(
      "SELECT pid FROM pg_stat_activity WHERE datname = current_database() AND pid <> pg_backend_pid()"));
  ASSERT_FALSE(others.Eof());
  QString error;
  ASSERT_TRUE(adotest::pgAdmin(QStringLiteral("SELECT pg_terminate_backend(%1)").arg(others(0).Value().toLong()), &error))
      << error.toStdString();
  EXPECT_EQ(asideValue(QStringLiteral("SELECT 8")), QStringLiteral("none"));
  EXPECT_EQ(asideValue(QStringLiteral("SELECT 9")), QStringLiteral("not sent"));
  Recordset still = cn.Execute(QStringLiteral("SELECT 10"));
  EXPECT_EQ(still(0).Value().toLong(), 10);
}

INSTANTIATE_TEST_SUITE_P(Backends, AsideReadTest, KT_ADO_BACKENDS);

}  // namespace
