// Transactions: the connection's own calls and the words of a batch move one
// level; a failed statement inside keeps the transaction, as on the original
// server.
#include "AdoTestDatabase.h"

#include "platform/ado/Command.h"
#include "platform/ado/ConnectionCore.h"
#include "platform/ado/Errors.h"
#include "platform/ado/Recordset.h"
#include "platform/ado/TransactionScope.h"
#include "platform/vb/OpenTransactions.h"
#include "platform/vb/Variant.h"
#include "platform/vb/VbError.h"

#include <QSqlQuery>
#include <functional>
#include <thread>

namespace {

using namespace ado;
using adotest::AdoDbTest;

class TransactionTest : public AdoDbTest {
 protected:
  void SetUp() override {
    AdoDbTest::SetUp();
    if (IsSkipped()) return;
    exec(QStringLiteral("CREATE TABLE MOVIMIENTOS (ID int IDENTITY(1,1) PRIMARY KEY, CODIGO varchar(10) NOT NULL UNIQUE)"));
  }

  static QString insert(const char* code) {
    return QStringLiteral("INSERT INTO MOVIMIENTOS (CODIGO) VALUES ('%1')").arg(QLatin1String(code));
  }

  // The builder's script transaction: "BEGIN TRANSACTION " and the statements
  // after carriage returns, sent in one call with no COMMIT inside.
  bool runScript(const QStringList& statements) {
    QString text = QStringLiteral("BEGIN TRANSACTION \r\r");
    for (const QString& s : statements) text += QStringLiteral("\r") + s;
    text += u'\r';
    adotest::raisedBy([&] { cn.Execute(text); });
    return cn.Errors().Count() == 0;
  }
};

TEST_P(TransactionTest, RollbackTransLeavesNoRows) {
  EXPECT_EQ(cn.BeginTrans(), 1);
  cn.Execute(insert("A1"));
  cn.Execute(insert("A2"));
  EXPECT_EQ(count(QStringLiteral("MOVIMIENTOS")), 2);
  cn.RollbackTrans();
  EXPECT_EQ(cn.TransactionLevel(), 0);
  EXPECT_EQ(count(QStringLiteral("MOVIMIENTOS")), 0);
}

TEST_P(TransactionTest, ScriptWithAFailureIsRolledBackWhole) {
  exec(insert("A1"));
  EXPECT_FALSE(runScript({insert("B1"), insert("A1"), insert("B2")}));
  EXPECT_EQ(cn.Errors().Item(0).NativeError, 2627);
  EXPECT_EQ(cn.TransactionLevel(), 1);  // the failure does not end the transaction
  cn.Execute(QStringLiteral("ROLLBACK TRANSACTION"));
  EXPECT_EQ(cn.TransactionLevel(), 0);
  EXPECT_EQ(count(QStringLiteral("MOVIMIENTOS")), 1);
}

TEST_P(TransactionTest, CommitAfterAFailureKeepsTheGoodStatements) {
  exec(insert("A1"));
  EXPECT_FALSE(runScript({insert("B1"), insert("A1"), insert("B2")}));
  cn.Execute(QStringLiteral("Commit transaction"));
  EXPECT_EQ(cn.TransactionLevel(), 0);
  Recordset rs = cn.Execute(QStringLiteral("SELECT CODIGO FROM MOVIMIENTOS ORDER BY CODIGO"));
  QStringList codes;
  for (; !rs.Eof(); rs.MoveNext()) codes << rs(0).Value().toString();
  EXPECT_EQ(codes, QStringList({"A1", "B1", "B2"}));
}

TEST_P(TransactionTest, LongTransactionKeepsGoingPastAFailureNearItsEnd) {
  cn.BeginTrans();
  QString batch;
  for (int i = 0; i < 1200; ++i) batch += insert(QByteArray::number(i).constData()) + QStringLiteral("\r\n");
  batch += insert("7") + QStringLiteral("\r\n") + insert("ultimo");
  EXPECT_THROW(cn.Execute(batch), vb::VbError);
  EXPECT_EQ(cn.Errors().Count(), 1);
  cn.CommitTrans();
  EXPECT_EQ(count(QStringLiteral("MOVIMIENTOS")), 1201);
}

TEST_P(TransactionTest, BatchWordsAndConnectionCallsShareOneLevel) {
  cn.Execute(QStringLiteral("BEGIN TRANSACTION\r\n") + insert("A1"));
  EXPECT_EQ(cn.TransactionLevel(), 1);
  EXPECT_EQ(cn.BeginTrans(), 2);
  cn.Execute(insert("A2"));
  cn.CommitTrans();  // inner level: nothing is committed yet
  EXPECT_EQ(cn.TransactionLevel(), 1);
  cn.RollbackTrans();
  EXPECT_EQ(count(QStringLiteral("MOVIMIENTOS")), 0);
}

// What a caller keeps for one transaction is told stale by its number: the
// same through every level of it, another for each new one, whichever way
// the last one ended.
TEST_P(TransactionTest, EachTransactionHasANumberOfItsOwn) {
  EXPECT_EQ(cn.TransactionId(), 0u);
  cn.BeginTrans();
  const quint64 primera = cn.TransactionId();
  EXPECT_NE(primera, 0u);
  cn.Execute(QStringLiteral("BEGIN TRANSACTION"));
  EXPECT_EQ(cn.TransactionId(), primera);
  cn.Execute(QStringLiteral("COMMIT TRANSACTION"));
  EXPECT_EQ(cn.TransactionId(), primera);
  cn.CommitTrans();
  EXPECT_EQ(cn.TransactionId(), 0u);
  QList<quint64> vistas{primera};
  for (int i = 0; i < 2; ++i) {
    ado::TransactionScope tx(cn);
    EXPECT_FALSE(vistas.contains(cn.TransactionId()));
    vistas << cn.TransactionId();
    if (i == 0) tx.commit();  // the second rolls back
  }
  cn.Execute(QStringLiteral("BEGIN TRANSACTION"));
  EXPECT_FALSE(vistas.contains(cn.TransactionId()));
  cn.Execute(QStringLiteral("ROLLBACK TRANSACTION"));
  EXPECT_EQ(cn.TransactionId(), 0u);
}

TEST_P(TransactionTest, RecordsetChangesGoOnPastARefusedOne) {
  cn.BeginTrans();
  Recordset rs;
  rs.Open(QStringLiteral("SELECT * FROM MOVIMIENTOS"), cn, adOpenDynamic, adLockOptimistic);
  for (const char* code : {"A1", "A1", "A2"}) {
    rs.AddNew();
    rs("CODIGO").setValue(vb::Variant(code));
    if (adotest::raisedBy([&] { rs.Update(); }).Number != 0) rs.CancelUpdate();
  }
  const long id = rs("ID").Value().toLong();  // read back
  rs.MoveFirst();
  rs("CODIGO").setValue(vb::Variant("A1 bis"));
  rs.Update();
  cn.CommitTrans();
  Recordset back = cn.Execute(QStringLiteral("SELECT CODIGO FROM MOVIMIENTOS ORDER BY ID"));
  QStringList codes;
  for (; !back.Eof(); back.MoveNext()) codes << back(0).Value().toString();
  EXPECT_EQ(codes, QStringList({"A1 bis", "A2"}));
  EXPECT_EQ(cn.Execute(QStringLiteral("SELECT ID FROM MOVIMIENTOS WHERE CODIGO = 'A2'"))(0).Value().toLong(), id);
}

TEST_P(TransactionTest, PreparedStatementsFollowAChangedTableInside) {
  Command find;
  find.setActiveConnection(cn);
  find.setPrepared(true);
  find.setCommandText(QStringLiteral("SELECT * FROM MOVIMIENTOS WHERE CODIGO = ?"));
  cn.BeginTrans();
  cn.Execute(insert("A1"));
  EXPECT_EQ(find.Execute(nullptr, {vb::Variant("a1")}).Fields().Count(), 2);
  Command alter;  // a prepared command whose statement cannot be prepared runs all the same
  alter.setActiveConnection(cn);
  alter.setPrepared(true);
  alter.setCommandText(QStringLiteral("ALTER TABLE MOVIMIENTOS ADD NOTA varchar(10) NULL"));
  alter.Execute();
  Recordset rs = find.Execute(nullptr, {vb::Variant("A1")});
  EXPECT_EQ(rs.Fields().Count(), 3);
  EXPECT_FALSE(rs.Eof());
  cn.CommitTrans();
  EXPECT_EQ(find.Execute(nullptr, {vb::Variant("A1")}).Fields().Count(), 3);
}

TEST_P(TransactionTest, EndingATransactionThatWasNeverBegunIsAnError) {
  EXPECT_EQ(adotest::raisedBy([&] { cn.Execute(QStringLiteral("COMMIT TRANSACTION")); }).NativeError, 3902);
  EXPECT_THROW(cn.CommitTrans(), vb::VbError);
  EXPECT_THROW(cn.RollbackTrans(), vb::VbError);
}

// The scope: a raise inside rolls everything back; inside a caller's
// transaction it leaves the ending to the caller.
TEST_P(TransactionTest, ScopeRollsBackUnlessCommittedAndNestsUnderAnOpenTransaction) {
  exec(insert("A1"));
  EXPECT_THROW(
      {
        TransactionScope tx(cn);
        cn.Execute(insert("B1"));
        cn.Execute(insert("A1"));  // duplicate: raises
        tx.commit();
      },
      vb::VbError);
  EXPECT_EQ(cn.TransactionLevel(), 0);
  EXPECT_EQ(count(QStringLiteral("MOVIMIENTOS")), 1);

  {
    TransactionScope tx(cn);
    EXPECT_TRUE(tx.owns());
    cn.Execute(insert("C1"));
    tx.commit();
  }
  EXPECT_EQ(count(QStringLiteral("MOVIMIENTOS")), 2);

  cn.BeginTrans();
  {
    TransactionScope inner(cn);
    EXPECT_FALSE(inner.owns());
    cn.Execute(insert("D1"));
  }  // not committed, but not its transaction either
  EXPECT_EQ(cn.TransactionLevel(), 1);
  cn.RollbackTrans();
  EXPECT_EQ(count(QStringLiteral("MOVIMIENTOS")), 2);
}

// The thread a transaction is open on is known from its beginning to its
// end, however it ends (the event layer lets no event run meanwhile); another
// thread has none.
TEST_P(TransactionTest, TheThreadWithATransactionOpenIsKnownUntilItEnds) {
  const auto abierta = [] { return vb::OpenTransactions::onThisThread(); };
  EXPECT_FALSE(abierta());
  cn.BeginTrans();
  EXPECT_TRUE(abierta());
  bool enOtroHilo = true;
  std::thread([&] { enOtroHilo = vb::OpenTransactions::onThisThread(); }).join();
  EXPECT_FALSE(enOtroHilo);
  cn.BeginTrans();
  cn.CommitTrans();
  EXPECT_TRUE(abierta()) << "the outer level is still open";
  cn.CommitTrans();
  EXPECT_FALSE(abierta());

  {
    TransactionScope tx(cn);
    EXPECT_TRUE(abierta());
  }
  EXPECT_FALSE(abierta()) << "rolled back by the scope";
  {
    TransactionScope tx(cn);
    cn.Execute(insert("A1"));
    tx.commit();
  }
  EXPECT_FALSE(abierta());

  cn.BeginTrans();
  cn.Close();
  EXPECT_FALSE(abierta()) << "closed with its transaction open";
}

// The scope's own transaction stands or falls whole, however the failing
// statement came: later statements are refused, the commit raises and
// nothing of it is kept; the connection and its prepared statement serve
// again afterwards, inside a transaction too.
TEST_P(TransactionTest, AFailureInsideAScopeGivesUpItsWholeTransaction) {
  exec(insert("A1"));
  Command add;
  add.setActiveConnection(cn);
  add.setPrepared(true);
  add.setCommandText(QStringLiteral("INSERT INTO MOVIMIENTOS (CODIGO) VALUES (?)"));
  struct Way {
    const char* name;
    std::function<void()> duplicate;
  };
  const Way ways[] = {
      {"batch", [&] { cn.Execute(insert("A1")); }},
      {"prepared command", [&] { add.Execute(nullptr, {vb::Variant("A1")}, adExecuteNoRecords); }},
      {"recordset",
       [&] {
         Recordset rs;
         rs.Open(QStringLiteral("SELECT * FROM MOVIMIENTOS WHERE 1 = 0"), cn, adOpenDynamic, adLockOptimistic);
         rs.AddNew();
         rs("CODIGO").setValue(vb::Variant("A1"));
         rs.Update();
       }},
  };
  for (const Way& w : ways) {
    SCOPED_TRACE(w.name);
    {
      TransactionScope tx(cn);
      add.Execute(nullptr, {vb::Variant("B1")}, adExecuteNoRecords);
      EXPECT_EQ(adotest::raisedBy(w.duplicate).NativeError, 2627);
      EXPECT_EQ(adotest::raisedBy([&] { cn.Execute(insert("B2")); }).NativeError, 3930);
      EXPECT_EQ(adotest::raisedBy([&] { tx.commit(); }).NativeError, 3930);
    }
    EXPECT_EQ(cn.TransactionLevel(), 0);
    EXPECT_EQ(count(QStringLiteral("MOVIMIENTOS")), 1);
    {
      TransactionScope tx(cn);
      add.Execute(nullptr, {vb::Variant("C1")}, adExecuteNoRecords);
      tx.commit();
    }
    EXPECT_EQ(count(QStringLiteral("MOVIMIENTOS")), 2);
    exec(QStringLiteral("DELETE FROM MOVIMIENTOS WHERE CODIGO = 'C1'"));
  }
}

// A pipelined write (PostgreSQL returns before the server has run it, so that
// the caller builds its next values meanwhile) is seen by what follows in its
// transaction, and its failure is never lost: the write itself or whatever
// comes next raises it, and the transaction is given up whole.
TEST_P(TransactionTest, APipelinedWriteIsSeenNextAndItsFailureIsNotLost) {
  exec(insert("A1"));
  Command add;
  add.setActiveConnection(cn);
  add.setPrepared(true);
  add.setPipelined(true);
  add.setCommandText(QStringLiteral("INSERT INTO MOVIMIENTOS (CODIGO) VALUES (?)"));
  const auto write = [&](const char* code) { add.Execute(nullptr, {vb::Variant(code)}, adExecuteNoRecords); };
  {
    TransactionScope tx(cn);
    write("B1");
    write("B2");
    EXPECT_EQ(count(QStringLiteral("MOVIMIENTOS")), 3);
    write("B3");
    tx.commit();
  }
  EXPECT_EQ(count(QStringLiteral("MOVIMIENTOS")), 4);
  exec(QStringLiteral("DELETE FROM MOVIMIENTOS WHERE CODIGO <> 'A1'"));

  enum class Then { Statement, Commit, ScopeEnds };
  struct Next {
    const char* name;
    Then then;
    std::function<void()> step;
  };
  const Next nexts[] = {
      {"a read", Then::Statement, [&] { cn.Execute(QStringLiteral("SELECT COUNT(*) FROM MOVIMIENTOS")); }},
      {"another pipelined write", Then::Statement, [&] { write("B3"); }},
      {"a plain write", Then::Statement, [&] { cn.Execute(insert("B3")); }},
      {"the commit", Then::Commit, {}},
      {"nothing: the scope ends", Then::ScopeEnds, {}},
  };
  for (const Next& n : nexts) {
    SCOPED_TRACE(n.name);
    {
      TransactionScope tx(cn);
      write("B1");
      const long atWrite = adotest::raisedBy([&] { write("A1"); }).NativeError;
      if (isPg()) {
        EXPECT_EQ(atWrite, 0);  // still running on the server
      }
      if (n.then != Then::ScopeEnds) {
        const long next = adotest::raisedBy([&] {
                            if (n.step) n.step();
                            else tx.commit();
                          }).NativeError;
        EXPECT_EQ(atWrite ? atWrite : next, 2627);
        if (n.then == Then::Statement) {
          EXPECT_EQ(adotest::raisedBy([&] { tx.commit(); }).NativeError, 3930);
        }
      }
    }
    EXPECT_EQ(cn.TransactionLevel(), 0);
    EXPECT_EQ(count(QStringLiteral("MOVIMIENTOS")), 1);
  }
}

// A prepared write of many rows inside a scope (on PostgreSQL it goes to the
// server as parameters, not literals): every kind of value arrives as it was
// bound, the rows changed are counted, the other rows are left alone, and the
// same statement serves again with other values.
TEST_P(TransactionTest, APreparedUpdateFromValuesKeepsEveryKindOfValue) {
  exec(QStringLiteral("CREATE TABLE VALORES (ID int PRIMARY KEY, TEXTO varchar(20) NULL, IMPORTE money NULL, "
                      "REAL float NULL, ENTERO int NULL, MARCA bit NULL)"));
  for (int id = 1; id <= 3; ++id)
    exec(QStringLiteral("INSERT INTO VALORES (ID, TEXTO, IMPORTE, REAL, ENTERO, MARCA) VALUES (%1, 'x', 1, 1, 1, 0)")
             .arg(id));
  Command upd;
  upd.setActiveConnection(cn);
  upd.setPrepared(true);
  const QString fila = QStringLiteral(
      "(CAST(? AS int), CAST(? AS varchar(20)), CAST(? AS money), CAST(? AS float), CAST(? AS int), CAST(? AS bit))");
  upd.setCommandText(QStringLiteral("UPDATE VALORES SET TEXTO = v.T, IMPORTE = v.I, REAL = v.R, ENTERO = v.E, "
                                    "MARCA = v.M FROM (VALUES ") +
                     fila + QStringLiteral(", ") + fila +
                     QStringLiteral(") AS v (ID, T, I, R, E, M) WHERE VALORES.ID = v.ID"));
  const vb::Currency importe = *vb::Currency::parse(u"-12.3456");
  long cambiadas = 0;
  {
    TransactionScope tx(cn);
    upd.Execute(&cambiadas,
                {vb::Variant(1), vb::Variant(QStringLiteral("O'Brien; ñandú")), vb::Variant(importe), vb::Variant(0.1),
                 vb::Variant(-2147483647L), vb::Variant(true),
                 vb::Variant(2), vb::Variant::Null(), vb::Variant::Null(), vb::Variant(-1.5e-7), vb::Variant(0),
                 vb::Variant(false)},
                adExecuteNoRecords);
    tx.commit();
  }
  EXPECT_EQ(cambiadas, 2);
  Recordset rs = cn.Execute(QStringLiteral("SELECT ID, TEXTO, IMPORTE, REAL, ENTERO, MARCA FROM VALORES ORDER BY ID"));
  ASSERT_FALSE(rs.Eof());
  EXPECT_EQ(rs("TEXTO").Value().toString(), QStringLiteral("O'Brien; ñandú"));
  EXPECT_EQ(rs("IMPORTE").Value().toCurrency(), importe);
  EXPECT_DOUBLE_EQ(rs("REAL").Value().toDouble(), 0.1);
  EXPECT_EQ(rs("ENTERO").Value().toLong(), -2147483647L);
  EXPECT_TRUE(rs("MARCA").Value().toBool());
  rs.MoveNext();
  EXPECT_TRUE(rs("TEXTO").Value().isNull());
  EXPECT_TRUE(rs("IMPORTE").Value().isNull());
  EXPECT_DOUBLE_EQ(rs("REAL").Value().toDouble(), -1.5e-7);
  EXPECT_EQ(rs("ENTERO").Value().toLong(), 0);
  EXPECT_FALSE(rs("MARCA").Value().toBool());
  rs.MoveNext();
  EXPECT_EQ(rs("TEXTO").Value().toString(), QStringLiteral("x"));
  rs.Close();

  {
    TransactionScope tx(cn);
    upd.Execute(&cambiadas,
                {vb::Variant(3), vb::Variant(QStringLiteral("z")), vb::Variant(importe), vb::Variant(2.0),
                 vb::Variant(3), vb::Variant(true), vb::Variant(3), vb::Variant(QStringLiteral("z")),
                 vb::Variant(importe), vb::Variant(2.0), vb::Variant(3), vb::Variant(true)},
                adExecuteNoRecords);
    tx.commit();
  }
  EXPECT_EQ(cn.Execute(QStringLiteral("SELECT TEXTO FROM VALORES WHERE ID = 3"))(0).Value().toString(),
            QStringLiteral("z"));
}

// Under a caller's BeginTrans the caller's way holds: a failed statement in a
// scope is dropped alone and the transaction goes on.
TEST_P(TransactionTest, ScopeUnderACallersTransactionDropsOnlyTheFailedStatement) {
  exec(insert("A1"));
  cn.BeginTrans();
  {
    TransactionScope inner(cn);
    EXPECT_EQ(adotest::raisedBy([&] { cn.Execute(insert("A1")); }).NativeError, 2627);
    cn.Execute(insert("D1"));
  }
  cn.CommitTrans();
  EXPECT_EQ(count(QStringLiteral("MOVIMIENTOS")), 2);
}

// PostgreSQL answers the COMMIT of a transaction a failure aborted with a
// ROLLBACK and no error: the commit must not pass for one.
TEST_P(TransactionTest, ACommitTheServerTurnsIntoARollbackRaises) {
  if (!isPg()) GTEST_SKIP() << "a PostgreSQL behaviour";
  cn.BeginTrans();
  cn.Execute(insert("A1"));
  QSqlQuery(cn.core()->db()).exec(QStringLiteral("SELECT * FROM no_such_table"));  // behind the layer's back
  EXPECT_EQ(adotest::raisedBy([&] { cn.CommitTrans(); }).NativeError, 3930);
  EXPECT_EQ(cn.TransactionLevel(), 0);
  EXPECT_EQ(count(QStringLiteral("MOVIMIENTOS")), 0);
}

// A read-only open: on PostgreSQL its statements run in a transaction of
// their own, read-only and rolled back, whatever they call; refused inside
// an open transaction (whose work stands) and for a text with transaction
// words. SQLite runs the text as it stands.
TEST_P(TransactionTest, AReadOnlyOpenWritesNothingAndLeavesNoTransaction) {
  if (isPg()) {
    ASSERT_TRUE(QSqlQuery(cn.core()->db())
                    .exec(QStringLiteral("CREATE FUNCTION anota() RETURNS integer AS $$ BEGIN "
                                         "INSERT INTO movimientos (codigo) VALUES ('F'); RETURN 1; END $$ "
                                         "LANGUAGE plpgsql")));
  }
  const struct {
    const char* texto;
    bool soloPg;
    bool enTransaccion;
    bool leePg;
  } casos[] = {
      {"SELECT COUNT(*) FROM MOVIMIENTOS", false, false, true},
      {"SELECT anota()", true, false, false},
      {"BEGIN TRANSACTION; SELECT COUNT(*) FROM MOVIMIENTOS; COMMIT TRANSACTION", false, false, false},
      {"SELECT COUNT(*) FROM MOVIMIENTOS", false, true, false},
  };
  for (const auto& c : casos) {
    if (c.soloPg && !isPg()) continue;
    SCOPED_TRACE(c.texto);
    SCOPED_TRACE(c.enTransaccion ? "en transacción" : "");
    if (c.enTransaccion) {
      cn.BeginTrans();
      cn.Execute(insert("T1"));
    }
    Recordset rs;
    const vb::VbError e = adotest::raisedBy([&] {
      rs.Open(QString::fromUtf8(c.texto), cn, adOpenForwardOnly, adLockReadOnly, long(adCmdText) | long(adExecuteReadOnly));
    });
    EXPECT_EQ(e.Number != 0, isPg() && !c.leePg) << e.Description.toStdString();
    if (c.enTransaccion) {
      EXPECT_EQ(cn.TransactionLevel(), 1);
      EXPECT_EQ(count(QStringLiteral("MOVIMIENTOS")), 1);
      cn.RollbackTrans();
    }
    EXPECT_EQ(cn.TransactionLevel(), 0);
    EXPECT_EQ(count(QStringLiteral("MOVIMIENTOS")), 0);
    if (isPg()) {
      Recordset modo = cn.Execute(QStringLiteral("SELECT current_setting('transaction_read_only')"));
      EXPECT_EQ(modo(0).Value().toString(), QStringLiteral("off"));
    }
    cn.Execute(insert("Z1"));
    cn.Execute(QStringLiteral("DELETE FROM MOVIMIENTOS"));
  }
}

INSTANTIATE_TEST_SUITE_P(Backends, TransactionTest, KT_ADO_BACKENDS);

}  // namespace
