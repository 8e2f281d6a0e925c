// Connection.Execute: batches, rows affected, errors as SQL Server's.
#include "AdoTestDatabase.h"

#include "platform/ado/Command.h"
#include "platform/ado/Errors.h"
#include "platform/ado/Recordset.h"
#include "platform/vb/Variant.h"
#include "platform/vb/VbError.h"

namespace {

using namespace ado;
using adotest::AdoDbTest;

const QString kArticulos = QStringLiteral(
    "CREATE TABLE ARTICULOS (ID int IDENTITY(1,1) PRIMARY KEY, CODIGO varchar(10) NOT NULL UNIQUE, "
    "NOMBRE varchar(50) NULL, RUBRO varchar(4) NULL REFERENCES RUBROS (IDRUBRO), PRECIO money NULL DEFAULT 0)");

class ExecuteTest : public AdoDbTest {
 protected:
  void SetUp() override {
    AdoDbTest::SetUp();
    if (IsSkipped()) return;
    exec(QStringLiteral("CREATE TABLE RUBROS (IDRUBRO varchar(4) NOT NULL PRIMARY KEY, NOMBRE varchar(30) NULL)"));
    exec(kArticulos);
    exec(QStringLiteral("INSERT INTO RUBROS (IDRUBRO, NOMBRE) VALUES ('R1', 'Bebidas')"));
  }

  // The error Execute raises; Number 0 when it raised none.
  vb::VbError failure(const QString& text) {
    return adotest::raisedBy([&] { cn.Execute(text); });
  }
};

TEST_P(ExecuteTest, CountsRowsAffectedAndReturnsTheRowsOfAQuery) {
  long n = -1;
  cn.Execute(QStringLiteral("INSERT INTO ARTICULOS (CODIGO, NOMBRE) VALUES ('A1', 'Uno')"), &n);
  EXPECT_EQ(n, 1);
  cn.Execute(QStringLiteral("INSERT INTO ARTICULOS (CODIGO) VALUES ('A2')\r\nINSERT INTO ARTICULOS (CODIGO) VALUES ('A3')"),
             &n);
  EXPECT_EQ(n, 2);
  cn.Execute(QStringLiteral("UPDATE ARTICULOS SET NOMBRE = 'Otro' WHERE CODIGO <> 'A1'"), &n);
  EXPECT_EQ(n, 2);
  Recordset none = cn.Execute(QStringLiteral("DELETE ARTICULOS WHERE CODIGO = 'ZZ'"), &n);
  EXPECT_EQ(n, 0);
  EXPECT_EQ(none.State(), adStateClosed);

  Recordset rs = cn.Execute(QStringLiteral("SELECT TOP 2 CODIGO, NOMBRE FROM ARTICULOS with(nolock) ORDER BY CODIGO DESC"));
  ASSERT_EQ(rs.State(), adStateOpen);
  EXPECT_EQ(rs.RecordCount(), 2);
  EXPECT_EQ(rs("codigo").Value().toString(), "A3");
  EXPECT_EQ(rs.LockType(), adLockReadOnly);
}

TEST_P(ExecuteTest, BatchGoesOnAfterAFailingStatementAndRaisesTheFirstError) {
  exec(QStringLiteral("INSERT INTO ARTICULOS (CODIGO) VALUES ('A1')"));
  const vb::VbError e = failure(QStringLiteral(
      "INSERT INTO ARTICULOS (CODIGO) VALUES ('B1')\r\n"
      "INSERT INTO ARTICULOS (CODIGO) VALUES ('A1')\r\n"
      "INSERT INTO ARTICULOS (CODIGO) VALUES ('B2')\r\n"
      "INSERT INTO ARTICULOS (CODIGO) VALUES (NULL)\r\n"
      "INSERT INTO ARTICULOS (CODIGO) VALUES ('B3')"));
  EXPECT_EQ(e.NativeError, 2627);
  EXPECT_EQ(e.Number, hr::kIntegrity);
  ASSERT_EQ(cn.Errors().Count(), 2);
  EXPECT_EQ(cn.Errors().Item(0).NativeError, 2627);
  EXPECT_EQ(cn.Errors().Item(1).NativeError, 515);
  EXPECT_EQ(count(QStringLiteral("ARTICULOS")), 4);

  // The next operation starts with an empty collection.
  cn.Execute(QStringLiteral("SELECT * FROM ARTICULOS"));
  EXPECT_EQ(cn.Errors().Count(), 0);
}

TEST_P(ExecuteTest, NativeErrorsAreTheOnesTheProgramTests) {
  exec(QStringLiteral("INSERT INTO ARTICULOS (CODIGO) VALUES ('A1')"));
  struct Case {
    const char* statement;
    long native;
    long number;
    const char* sqlState;
  };
  const Case cases[] = {
      {"INSERT INTO ARTICULOS (CODIGO) VALUES ('A1')", 2627, hr::kIntegrity, "23000"},
      {"INSERT INTO RUBROS (IDRUBRO) VALUES ('R1')", 2627, hr::kIntegrity, "23000"},
      {"UPDATE ARTICULOS SET CODIGO = NULL", 515, hr::kIntegrity, "23000"},
      {"INSERT INTO ARTICULOS (CODIGO, RUBRO) VALUES ('A2', 'NO')", 547, hr::kIntegrity, "23000"},
      {"SELECT NOEXISTE FROM ARTICULOS", 207, hr::kCommandText, "42S22"},
      {"SELECT * FROM NOEXISTE", 208, hr::kNoTable, "42S02"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.statement);
    const vb::VbError e = failure(QString::fromLatin1(c.statement));
    EXPECT_EQ(e.NativeError, c.native) << e.Description.toStdString();
    ASSERT_EQ(cn.Errors().Count(), 1);
    const Error& first = cn.Errors().Item(0);
    EXPECT_EQ(first.NativeError, c.native);
    EXPECT_EQ(first.Number, c.number);
    EXPECT_EQ(first.SQLState, c.sqlState);
    EXPECT_FALSE(first.Description.isEmpty());
  }
}

TEST_P(ExecuteTest, UntranslatableTextRunsNothing) {
  const vb::VbError e = failure(QStringLiteral("INSERT INTO ARTICULOS (CODIGO) VALUES ('Z1')\r\nSELECT 'sin cerrar"));
  EXPECT_NE(e.Number, 0);
  EXPECT_EQ(cn.Errors().Count(), 1);
  EXPECT_EQ(count(QStringLiteral("ARTICULOS")), 0);
}

TEST_P(ExecuteTest, ExecuteOnAClosedConnectionRaises3704) {
  cn.Close();
  EXPECT_EQ(failure(QStringLiteral("SELECT 1")).Number, adErrObjectClosed);
}

// A query this connection keeps prepared, plain or a Command's with a bound
// value, after another connection changed its table's columns: the rows come
// with the columns the table has now.
TEST_P(ExecuteTest, KeptQueriesFollowColumnsChangedByAnotherConnection) {
  exec(QStringLiteral("INSERT INTO ARTICULOS (CODIGO, NOMBRE) VALUES ('A1', 'Uno')"));
  const QString plain = QStringLiteral("SELECT * FROM ARTICULOS WHERE CODIGO = 'A1'");
  Command query;
  query.setActiveConnection(cn);
  query.setPrepared(true);
  query.setCommandText(QStringLiteral("SELECT * FROM ARTICULOS WHERE CODIGO = ?"));
  // Each read checks the columns and the first row's values by name.
  auto expectRow = [&](Recordset rs, const QStringList& columns) {
    ASSERT_EQ(rs.Fields().Count(), columns.size());
    for (long i = 0; i < long(columns.size()); ++i)
      EXPECT_EQ(rs.Fields()(i).Name().toUpper(), columns.at(i)) << i;
    ASSERT_FALSE(rs.Eof());
    EXPECT_EQ(rs("CODIGO").Value().toString(), "A1");
    EXPECT_EQ(rs("NOMBRE").Value().toString(), "Uno");
  };
  auto readBoth = [&](const QStringList& columns) {
    SCOPED_TRACE(columns.join(u',').toStdString());
    // Met more than once: kept prepared on both engines.
    for (int round = 0; round < 3; ++round) {
      expectRow(cn.Execute(plain), columns);
      expectRow(query.Execute(nullptr, {Variant(QStringLiteral("A1"))}), columns);
    }
  };
  QStringList columns = {"ID", "CODIGO", "NOMBRE", "RUBRO", "PRECIO"};
  readBoth(columns);

  Connection other;
  other.Open(connectionString);
  other.Execute(QStringLiteral("ALTER TABLE ARTICULOS ADD NOTA varchar(20) NULL"));
  other.Execute(QStringLiteral("ALTER TABLE ARTICULOS ADD STOCK int NULL"));
  other.Execute(QStringLiteral("UPDATE ARTICULOS SET NOTA = 'nueva', STOCK = 7"));
  columns << "NOTA" << "STOCK";
  readBoth(columns);
  {
    Recordset rs = cn.Execute(plain);
    EXPECT_EQ(rs("NOTA").Value().toString(), "nueva");
    EXPECT_EQ(rs("STOCK").Value().toLong(), 7);
  }

  // Fewer columns: the table made anew.
  other.Execute(QStringLiteral("DROP TABLE ARTICULOS"));
  other.Execute(QStringLiteral("CREATE TABLE ARTICULOS (CODIGO varchar(10) NOT NULL, NOMBRE varchar(50) NULL)"));
  other.Execute(QStringLiteral("INSERT INTO ARTICULOS (CODIGO, NOMBRE) VALUES ('A1', 'Uno')"));
  readBoth({"CODIGO", "NOMBRE"});
  other.Close();
}

// A query kept prepared while a transaction of this connection had changed
// its table's columns, after that transaction was rolled back: the rows come
// with the columns the table has again.
TEST_P(ExecuteTest, KeptQueriesFollowColumnsARollbackBringsBack) {
  exec(QStringLiteral("INSERT INTO ARTICULOS (CODIGO, NOMBRE) VALUES ('A1', 'Uno')"));
  const QString plain = QStringLiteral("SELECT * FROM ARTICULOS WHERE CODIGO = 'A1'");
  auto read = [&](long columns) {
    SCOPED_TRACE(columns);
    for (int round = 0; round < 3; ++round) {  // met more than once: kept prepared
      Recordset rs = cn.Execute(plain);
      ASSERT_EQ(rs.Fields().Count(), columns);
      ASSERT_FALSE(rs.Eof());
      EXPECT_EQ(rs("NOMBRE").Value().toString(), "Uno");
    }
  };
  read(5);
  cn.BeginTrans();
  exec(QStringLiteral("ALTER TABLE ARTICULOS ADD NOTA varchar(20) NULL"));
  read(6);
  cn.RollbackTrans();
  read(5);
  // Fewer columns in the transaction: the table made anew.
  cn.BeginTrans();
  exec(QStringLiteral("DROP TABLE ARTICULOS"));
  exec(QStringLiteral("CREATE TABLE ARTICULOS (CODIGO varchar(10) NOT NULL, NOMBRE varchar(50) NULL)"));
  exec(QStringLiteral("INSERT INTO ARTICULOS (CODIGO, NOMBRE) VALUES ('A1', 'Uno')"));
  read(2);
  cn.RollbackTrans();
  read(5);
}

INSTANTIATE_TEST_SUITE_P(Backends, ExecuteTest, KT_ADO_BACKENDS);

}  // namespace
