// Command: values bound in place of the placeholders on both backends,
// prepared statements reused across executions, errors, the statement log,
// the settings procedure and work inside an open transaction.
#include "AdoTestDatabase.h"

#include "platform/ado/Command.h"
#include "platform/ado/Errors.h"
#include "platform/ado/FuncionDeFila.h"
#include "platform/ado/Recordset.h"
#include "platform/ado/StatementLog.h"
#include "platform/vb/Variant.h"
#include "platform/vb/VbError.h"

namespace {

using namespace ado;
using adotest::AdoDbTest;
using vb::Currency;
using vb::Variant;

Variant dateOf(int y, int m, int d, int h = 0, int mi = 0, int s = 0) {
  return Variant(vb::Date::fromQDateTime(QDateTime(QDate(y, m, d), QTime(h, mi, s))));
}

Variant amount(const char* text) { return Variant(*Currency::parse(QString::fromLatin1(text))); }

// Same value, compared the way its kind compares (amounts and dates exactly).
::testing::AssertionResult sameValue(const Variant& actual, const Variant& expected) {
  bool same = false;
  if (expected.isNull()) same = actual.isNull();
  else if (actual.isNull()) same = false;
  else if (expected.type() == vb::VarType::Currency) same = actual.toCurrency() == expected.toCurrency();
  else if (expected.type() == vb::VarType::Date) same = actual.toDate() == expected.toDate();
  else if (expected.type() == vb::VarType::Boolean) same = actual.toBool() == expected.toBool();
  else if (expected.type() == vb::VarType::Long) same = actual.toLong() == expected.toLong();
  else same = actual.toString() == expected.toString();
  if (same) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "got \"" << (actual.isNull() ? "Null" : actual.toString().toStdString())
                                       << "\", expected \""
                                       << (expected.isNull() ? "Null" : expected.toString().toStdString()) << '"';
}

class CommandTest : public AdoDbTest {
 protected:
  void SetUp() override {
    AdoDbTest::SetUp();
    if (IsSkipped()) return;
    exec(QStringLiteral(
        "CREATE TABLE PRECIOS (ID int IDENTITY(1,1) PRIMARY KEY, CODIGO varchar(25) NOT NULL UNIQUE, "
        "NOMBRE varchar(50) NULL, PRECIO money NULL, ALTA datetime NULL, CANTIDAD int NULL, ACTIVO bit NULL)"));
    cmd.setActiveConnection(cn);
  }

  // An insert of one PRECIOS row with typed parameters.
  void prepareInsert() {
    cmd.setCommandText(QStringLiteral(
        "INSERT INTO PRECIOS (CODIGO, NOMBRE, PRECIO, ALTA, CANTIDAD, ACTIVO) VALUES (?, ?, ?, ?, ?, ?)"));
    cmd.setPrepared(true);
    Parameters& ps = cmd.Parameters();
    ps.Append(cmd.CreateParameter(QStringLiteral("@Codigo"), adVarChar, adParamInput, 25));
    ps.Append(cmd.CreateParameter(QStringLiteral("@Nombre"), adVarChar, adParamInput, 50));
    ps.Append(cmd.CreateParameter(QStringLiteral("@Precio"), adCurrency, adParamInput, 8));
    ps.Append(cmd.CreateParameter(QStringLiteral("@Alta"), adDBTimeStamp, adParamInput, 16));
    ps.Append(cmd.CreateParameter(QStringLiteral("@Cantidad"), adInteger, adParamInput, 4));
    ps.Append(cmd.CreateParameter(QStringLiteral("@Activo"), adBoolean, adParamInput, 2));
  }

  QStringList codes(const QString& sql, const QList<Variant>& values) {
    Command q;
    q.setActiveConnection(cn);
    q.setCommandText(sql);
    Recordset rs = q.Execute(nullptr, values);
    QStringList out;
    for (; rs.State() == adStateOpen && !rs.Eof(); rs.MoveNext()) out << rs("CODIGO").Value().toString();
    return out;
  }

  Command cmd;
};

TEST_P(CommandTest, EveryTypeIsBoundExactlyAndReadBackTheSame) {
  prepareInsert();
  struct Row {
    const char* code;
    Variant nombre, precio, alta, cantidad, activo;
  };
  const Row rows[] = {
      {"A1", "O'Higgins ''dos'' ; DROP TABLE PRECIOS --", amount("12345678901.2345"), dateOf(2024, 12, 31, 23, 59, 58),
       7, true},
      {"A2", "¿Qué? 10:30 :nombre $1 Ñandú € C:\\dir\\n", amount("-0.0001"), dateOf(1900, 1, 1), -2147483647 - 1,
       false},
      {"A3", QString(), amount("0"), dateOf(2025, 2, 28, 12, 0, 0), 0, true},
      {"A4", Variant::Null(), Variant::Null(), Variant::Null(), Variant::Null(), Variant::Null()},
  };
  // Inside a transaction the values reach PostgreSQL another way (see
  // PgStatementGuard): both ways must store and find the same.
  for (const bool inTransaction : {false, true}) {
    SCOPED_TRACE(inTransaction ? "inside a transaction" : "outside a transaction");
    exec(QStringLiteral("DELETE FROM PRECIOS"));
    if (inTransaction) cn.BeginTrans();
    for (const Row& r : rows) {
      const QList<Variant> values{QString::fromLatin1(r.code), r.nombre, r.precio, r.alta, r.cantidad, r.activo};
      for (int i = 0; i < values.size(); ++i) cmd.Parameters()(i).setValue(values[i]);
      long n = -1;
      cmd.Execute(&n);
      EXPECT_EQ(n, 1);
    }

    Recordset rs = cn.Execute(QStringLiteral("SELECT * FROM PRECIOS ORDER BY CODIGO"));
    for (const Row& r : rows) {
      SCOPED_TRACE(r.code);
      ASSERT_FALSE(rs.Eof());
      EXPECT_EQ(rs("CODIGO").Value().toString(), QString::fromLatin1(r.code));
      EXPECT_TRUE(sameValue(rs("NOMBRE").Value(), r.nombre));
      EXPECT_TRUE(sameValue(rs("PRECIO").Value(), r.precio));
      EXPECT_TRUE(sameValue(rs("ALTA").Value(), r.alta));
      EXPECT_TRUE(sameValue(rs("CANTIDAD").Value(), r.cantidad));
      EXPECT_TRUE(sameValue(rs("ACTIVO").Value(), r.activo));
      rs.MoveNext();
    }

    // The same values find their rows when they are compared, not only stored.
    const QString byName = QStringLiteral("SELECT CODIGO FROM PRECIOS WHERE NOMBRE = ? AND CODIGO <> '?:x'");
    EXPECT_EQ(codes(byName, {rows[0].nombre}), QStringList{"A1"});
    EXPECT_EQ(codes(byName, {rows[1].nombre}), QStringList{"A2"});
    EXPECT_EQ(codes(QStringLiteral("SELECT CODIGO FROM PRECIOS WHERE PRECIO = ?"), {rows[0].precio}), QStringList{"A1"});
    EXPECT_EQ(codes(QStringLiteral("SELECT CODIGO FROM PRECIOS WHERE ALTA >= ? AND ALTA < ? ORDER BY CODIGO"),
                    {dateOf(2024, 12, 31, 23, 59, 58), dateOf(2025, 3, 1)}),
              QStringList({"A1", "A3"}));
    EXPECT_EQ(codes(QStringLiteral("SELECT TOP 1 CODIGO FROM PRECIOS with(nolock) WHERE ISNULL(NOMBRE, 'x') = ? "
                                   "AND ISNULL(CANTIDAD, -1) = ?"),
                    {Variant("x"), Variant(-1)}),
              QStringList{"A4"});
    if (inTransaction) cn.CommitTrans();
  }
}

TEST_P(CommandTest, PreparedCommandGivesTheRightRowsOnEveryExecution) {
  prepareInsert();
  for (int i = 1; i <= 5; ++i) {
    // By name, without regard to case; the other parameters keep their values.
    cmd.Parameters()("@CODIGO").setValue(QStringLiteral("P%1").arg(i));
    cmd.Parameters()("@precio").setValue(Variant(Currency::fromRaw(i * 12500)));
    cmd.Execute();
  }
  EXPECT_THROW(cmd.Parameters()("@NoExiste"), vb::VbError);

  // The statement stays prepared on the server between executions (the
  // count itself is kept prepared from its second run on).
  auto preparedOnServer = [&] {
    return cn.Execute(QStringLiteral("SELECT COUNT(*) AS N FROM pg_prepared_statements"))(0).Value().toLong();
  };
  long before = 0;
  if (isPg()) before = (preparedOnServer(), preparedOnServer());

  Command query;
  query.setActiveConnection(cn);
  query.setPrepared(true);
  query.setCommandText(QStringLiteral("SELECT CODIGO, PRECIO FROM PRECIOS WHERE PRECIO > ? ORDER BY CODIGO"));
  auto above = [&](const char* limit) {
    Recordset rs = query.Execute(nullptr, {amount(limit)});
    QStringList out;
    for (; !rs.Eof(); rs.MoveNext()) out << rs("CODIGO").Value().toString();
    return out;
  };
  EXPECT_EQ(above("3.75"), QStringList({"P4", "P5"}));
  EXPECT_EQ(above("1.25"), QStringList({"P2", "P3", "P4", "P5"}));
  EXPECT_EQ(above("6.25"), QStringList());
  for (int i = 0; i < 20; ++i) EXPECT_EQ(above("5").size(), 1);
  if (isPg()) {
    EXPECT_EQ(preparedOnServer(), before + 1);
  }

  // A change of the schema in between: the statement is prepared again.
  exec(QStringLiteral("ALTER TABLE PRECIOS ADD NOTA varchar(10) NULL"));
  EXPECT_EQ(above("3.75"), QStringList({"P4", "P5"}));
  cmd.Parameters()("@Codigo").setValue(QStringLiteral("P6"));
  cmd.Execute();
  EXPECT_EQ(count(QStringLiteral("PRECIOS")), 6);
}

TEST_P(CommandTest, ErrorsLandInTheConnectionsCollectionWithNativeNumbers) {
  cmd.setPrepared(true);
  struct Case {
    const char* text;
    QList<Variant> values;
    long native;
    long number;
  };
  const Case cases[] = {
      {"INSERT INTO PRECIOS (CODIGO, CANTIDAD) VALUES (?, ?)", {"A1", 1}, 2627, hr::kIntegrity},
      {"INSERT INTO PRECIOS (CODIGO, CANTIDAD) VALUES (?, ?)", {Variant::Null(), 1}, 515, hr::kIntegrity},
      {"INSERT INTO PRECIOS (CODIGO, CANTIDAD) VALUES (?, ?)", {"B1"}, 0, -2147217904},  // a value missing
      {"SELECT * FROM NOEXISTE WHERE X = ?", {1}, 208, hr::kNoTable},
      {"SELECT NOEXISTE FROM PRECIOS WHERE ID = ?", {1}, 207, hr::kCommandText},
  };
  // The same inside a transaction, which each failure leaves going.
  for (const bool inTransaction : {false, true}) {
    SCOPED_TRACE(inTransaction ? "inside a transaction" : "outside a transaction");
    exec(QStringLiteral("DELETE FROM PRECIOS"));
    exec(QStringLiteral("INSERT INTO PRECIOS (CODIGO) VALUES ('A1')"));
    if (inTransaction) cn.BeginTrans();
    for (const Case& c : cases) {
      SCOPED_TRACE(c.text);
      cmd.setCommandText(QString::fromLatin1(c.text));
      const vb::VbError e = adotest::raisedBy([&] { cmd.Execute(nullptr, c.values); });
      EXPECT_EQ(e.Number, c.number) << e.Description.toStdString();
      EXPECT_EQ(e.NativeError, c.native);
      ASSERT_EQ(cn.Errors().Count(), 1);
      EXPECT_EQ(cn.Errors().Item(0).NativeError, c.native);
      EXPECT_EQ(cn.Errors().Item(0).Number, c.number);
    }
    // The failing prepared statement still runs with good values, and the
    // collection starts empty again.
    cmd.setCommandText(QStringLiteral("INSERT INTO PRECIOS (CODIGO, CANTIDAD) VALUES (?, ?)"));
    cmd.Execute(nullptr, {"B1", 2});
    EXPECT_EQ(cn.Errors().Count(), 0);
    if (inTransaction) cn.CommitTrans();
    EXPECT_EQ(count(QStringLiteral("PRECIOS")), 2);
  }
}

// A write refused for its values (here a duplicate code), sent again and
// again inside a transaction that drops only the failed statement, as a
// replication target refuses the same change at every call: the transaction
// goes on, and on PostgreSQL the statement stays prepared once instead of
// being prepared anew and deallocated at each refusal.
TEST_P(CommandTest, AWriteRefusedForItsValuesStaysPrepared) {
  exec(QStringLiteral("INSERT INTO PRECIOS (CODIGO) VALUES ('A1')"));
  const QString conTexto = QStringLiteral("INSERT INTO PRECIOS (CODIGO, CANTIDAD) VALUES ('A1', 1)");
  cmd.setCommandText(QStringLiteral("INSERT INTO PRECIOS (CODIGO, NOMBRE) VALUES (?, ?)"));
  cmd.setPrepared(true);
  // Prepared statements of each write on the server (this count's own left
  // out), once those given up are deallocated.
  const auto preparadas = [&](const char* parte) {
    const QString sql = QStringLiteral("SELECT COUNT(*) AS N FROM pg_prepared_statements WHERE statement LIKE '%") +
                        QLatin1String(parte) + QStringLiteral("%' AND NOT statement LIKE '%pg_prepared%'");
    cn.Execute(sql);
    return cn.Execute(sql)(0).Value().toLong();
  };
  cn.BeginTrans();
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(adotest::raisedBy([&] { cn.Execute(conTexto); }).Number, hr::kIntegrity);
    EXPECT_EQ(adotest::raisedBy([&] { cmd.Execute(nullptr, {Variant("A1"), Variant("otra")}); }).Number,
              hr::kIntegrity);
    if (isPg() && i > 0) {
      EXPECT_EQ(preparadas("CODIGO, CANTIDAD"), 1);
      EXPECT_EQ(preparadas("CODIGO, NOMBRE"), 1);
    }
  }
  cmd.Execute(nullptr, {Variant("B1"), Variant("buena")});
  cn.CommitTrans();
  EXPECT_EQ(codes(QStringLiteral("SELECT CODIGO FROM PRECIOS WHERE ID > ? ORDER BY CODIGO"), {Variant(0)}),
            QStringList({"A1", "B1"}));
  if (isPg()) {
    EXPECT_EQ(preparadas("CODIGO, CANTIDAD"), 1);
    EXPECT_EQ(preparadas("CODIGO, NOMBRE"), 1);
  }
}

TEST_P(CommandTest, MisuseIsRefusedBeforeAnythingRuns) {
  Command loose;
  loose.setCommandText(QStringLiteral("SELECT 1"));
  EXPECT_EQ(adotest::raisedBy([&] { loose.Execute(); }).Number, 3709);

  cmd.setCommandText(QStringLiteral("INSERT INTO PRECIOS (CODIGO) VALUES (?)"));
  cmd.Parameters().Append(cmd.CreateParameter(QStringLiteral("@c"), adVarChar, adParamOutput, 10, Variant("X1")));
  EXPECT_EQ(adotest::raisedBy([&] { cmd.Execute(); }).Number, adErrFeatureNotAvailable);

  // A procedure name is a name, never a statement.
  Command proc;
  proc.setActiveConnection(cn);
  proc.setCommandType(adCmdStoredProc);
  proc.setCommandText(QStringLiteral("sp1_getCfg; DELETE FROM PRECIOS"));
  EXPECT_NE(adotest::raisedBy([&] { proc.Execute(); }).Number, 0);

  EXPECT_EQ(count(QStringLiteral("PRECIOS")), 0);
}

TEST_P(CommandTest, StatementLogKeepsTheCommandTextOncePerExecution) {
  prepareInsert();
  cmd.Parameters()(0).setValue(Variant("L1"));
  StatementLog::enable();
  StatementLog::clear();
  cmd.Execute();
  cmd.Parameters()(0).setValue(Variant("L2"));
  cmd.Execute();
  const QList<StatementLog::Entry> entries = StatementLog::entries();
  StatementLog::disable();
  StatementLog::clear();
  ASSERT_EQ(entries.size(), 2);
  for (const StatementLog::Entry& e : entries) {
    EXPECT_EQ(e.text, cmd.CommandText());
    EXPECT_EQ(e.connection, cn.Name());
    EXPECT_GT(e.nanos, 0) << "each execution timed";
  }
}

TEST_P(CommandTest, SettingsProcedureReturnsValorAndValorAux) {
  exec(QStringLiteral("CREATE TABLE TA_CONFIGURACION (ID int IDENTITY(1,1) PRIMARY KEY, GRUPO varchar(50) NULL, "
                      "CLAVE varchar(100) NOT NULL, VALOR varchar(max) NULL, VALORAUX varchar(max) NULL)"));
  exec(QStringLiteral("INSERT INTO TA_CONFIGURACION (CLAVE, VALOR, VALORAUX) VALUES ('Lista''Precios', '0001', 'V')"));
  exec(QStringLiteral("INSERT INTO TA_CONFIGURACION (CLAVE, VALOR) VALUES ('Decimales', '2')"));
  Command proc;
  proc.setActiveConnection(cn);
  proc.setCommandType(adCmdStoredProc);
  proc.setCommandText(QStringLiteral("sp1_getCfg"));
  proc.setPrepared(true);
  Parameter campo = proc.CreateParameter(QStringLiteral("@Campo"), adVarChar, adParamInput, 100);
  proc.Parameters().Append(campo);

  struct Case {
    const char* key;
    Variant valor, valorAux;  // Empty: no row
  };
  const Case cases[] = {
      {"Lista'Precios", "0001", "V"},
      {"Decimales", "2", Variant::Null()},
      {"NoExiste", {}, {}},
      {"x' OR '1'='1", {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    campo.setValue(QString::fromUtf8(c.key));  // the appended parameter itself
    Recordset rs = proc.Execute();
    ASSERT_EQ(rs.State(), adStateOpen);
    if (c.valor.isEmpty()) {
      EXPECT_TRUE(rs.Eof());
      continue;
    }
    ASSERT_FALSE(rs.Eof());
    EXPECT_TRUE(sameValue(rs("Valor").Value(), c.valor));
    EXPECT_TRUE(sameValue(rs("ValorAux").Value(), c.valorAux));
  }
}

TEST_P(CommandTest, WorkInsideAnOpenTransactionIsRolledBackWhole) {
  cmd.setPrepared(true);
  cmd.setCommandText(QStringLiteral("INSERT INTO PRECIOS (CODIGO, CANTIDAD) VALUES (?, ?)"));
  cn.BeginTrans();
  for (int i = 0; i < 1000; ++i) cmd.Execute(nullptr, {QStringLiteral("T%1").arg(i), i}, adExecuteNoRecords);
  EXPECT_EQ(count(QStringLiteral("PRECIOS")), 1000);
  cn.RollbackTrans();
  EXPECT_EQ(cn.TransactionLevel(), 0);
  EXPECT_EQ(count(QStringLiteral("PRECIOS")), 0);

  // The prepared statement outlives the rollback; outside a transaction each
  // execution stands on its own.
  cmd.Execute(nullptr, {"T1", 1});
  EXPECT_EQ(count(QStringLiteral("PRECIOS")), 1);
}

// A function of the row on SQLite: its arguments reach it as a read types
// them and its results are stored as bound values of their type are, so an
// INSERT ... SELECT through it writes what reading each row and writing it
// back with the same routine writes. A body that raises fails the statement
// and leaves nothing; on PostgreSQL nothing is registered.
TEST_P(CommandTest, AFunctionOfTheRowStoresWhatABoundValueStores) {
  const auto doble = [](const QList<Variant>& v) {
    if (v[0].isNull()) return Variant::Null();
    if (v[0].toCurrency() < Currency()) vb::Raise(vb::errInvalidProcCall, QStringLiteral("negativo"));
    return Variant(v[0].toCurrency() * Currency::fromInt(2));
  };
  FuncionDeFila f(cn, QStringLiteral("kt_doble"), {{adCurrency}}, doble);
  FuncionDeFila codigo(cn, QStringLiteral("kt_codigo"), {{adVarWChar}, {adInteger}}, [](const QList<Variant>& v) {
    return Variant(v[0].toString().rightJustified(int(v[1].toLong()), u' '));
  });
  ASSERT_EQ(f.registrada(), !isPg());
  ASSERT_EQ(codigo.registrada(), !isPg());
  if (isPg()) return;
  const char* precios[] = {"0.0001", "12.3456", "92233720368.5477", "0.1", "1234567.89"};
  Command ins;
  ins.setActiveConnection(cn);
  ins.setCommandText(QStringLiteral("INSERT INTO PRECIOS (CODIGO, PRECIO) VALUES (?, ?)"));
  for (const char* p : precios) ins.Execute(nullptr, {Variant(QString::fromLatin1(p)), amount(p)});
  ins.Execute(nullptr, {Variant(QStringLiteral("nulo")), Variant::Null()});
  // Each doubled by the function, and by the program then bound.
  cmd.setCommandText(QStringLiteral("INSERT INTO PRECIOS (CODIGO, NOMBRE, PRECIO) SELECT 'F' + CODIGO, "
                                    "kt_codigo(CODIGO, 20), kt_doble(PRECIO) FROM PRECIOS"));
  cmd.Execute(nullptr, QList<Variant>{}, adExecuteNoRecords);
  for (const char* p : precios) {
    SCOPED_TRACE(p);
    ins.Execute(nullptr, {Variant(QStringLiteral("B") + QString::fromLatin1(p)), doble({amount(p)})});
    Recordset rs = cn.Execute(QStringLiteral("SELECT PRECIO, NOMBRE, typeof(PRECIO) FROM PRECIOS WHERE CODIGO = 'F") +
                              QString::fromLatin1(p) + u'\'');
    Recordset enlazado = cn.Execute(QStringLiteral("SELECT PRECIO, typeof(PRECIO) FROM PRECIOS WHERE CODIGO = 'B") +
                                    QString::fromLatin1(p) + u'\'');
    EXPECT_TRUE(sameValue(rs(0).Value(), enlazado(0).Value()));
    EXPECT_EQ(rs(2).Value().toString(), enlazado(1).Value().toString());
    EXPECT_EQ(rs(1).Value().toString(), QString::fromLatin1(p).rightJustified(20, u' '));
  }
  EXPECT_TRUE(cn.Execute(QStringLiteral("SELECT PRECIO FROM PRECIOS WHERE CODIGO = 'Fnulo'"))(0).Value().isNull());

  ins.Execute(nullptr, {Variant(QStringLiteral("menos")), amount("-1")});
  const long antes = count(QStringLiteral("PRECIOS"));
  const vb::VbError e = adotest::raisedBy([&] {
    cmd.setCommandText(QStringLiteral("INSERT INTO PRECIOS (CODIGO, PRECIO) SELECT 'G' + CODIGO, kt_doble(PRECIO) "
                                      "FROM PRECIOS ORDER BY CODIGO"));
    cmd.Execute(nullptr, QList<Variant>{}, adExecuteNoRecords);
  });
  EXPECT_NE(e.Number, 0);
  EXPECT_TRUE(e.Description.contains(QStringLiteral("negativo"))) << e.Description.toStdString();
  EXPECT_EQ(count(QStringLiteral("PRECIOS")), antes);
}

// A query with values is read apart from one with its values in the text on
// SQLite: both must describe their columns alike and give the same values,
// also for a list of more values than a statement usually holds.
TEST_P(CommandTest, AQueryWithValuesGivesWhatTheSameQueryWithItsValuesWrittenGives) {
  prepareInsert();
  cn.BeginTrans();
  for (int i = 0; i < 1200; ++i) {
    const QList<Variant> values{QStringLiteral("C%1").arg(i, 4, 10, QChar(u'0')),
                                i % 3 ? Variant(QStringLiteral("Artículo \"%1\"").arg(i)) : Variant::Null(),
                                i % 4 ? Variant(Currency::fromRaw(i * 1234567)) : Variant::Null(),
                                i % 5 ? dateOf(2026, 1 + i % 12, 1 + i % 28, i % 24) : Variant::Null(), i % 7 - 3,
                                i % 2 == 0};
    for (int k = 0; k < values.size(); ++k) cmd.Parameters()(k).setValue(values[k]);
    cmd.Execute();
  }
  cn.CommitTrans();
  const QString columnas = QStringLiteral(
      "SELECT ID, CODIGO, NOMBRE, PRECIO, ALTA, CANTIDAD, ACTIVO, PRECIO * 2 AS \"Doble.Precio\", NULL AS NADA, "
      "CANTIDAD + 0.5 AS MEDIO FROM PRECIOS WHERE ");
  struct Caso {
    const char* nombre;
    int desde, cuantos;  // the codes asked for; none beyond the table's
  };
  for (const Caso& c : {Caso{"one", 7, 1}, Caso{"many", 3, 1000}, Caso{"none", 5000, 3}}) {
    SCOPED_TRACE(c.nombre);
    QStringList marcas, literales;
    QList<Variant> valores;
    for (int i = c.desde; i < c.desde + c.cuantos; ++i) {
      const QString codigo = QStringLiteral("C%1").arg(i, 4, 10, QChar(u'0'));
      marcas << QStringLiteral("?");
      literales << u'\'' + codigo + u'\'';
      valores << Variant(codigo);
    }
    Command q;
    q.setActiveConnection(cn);
    q.setCommandText(columnas + QStringLiteral("CODIGO IN (%1) AND ID > ? ORDER BY ID").arg(marcas.join(u',')));
    Recordset conValores = q.Execute(nullptr, valores << Variant(0));
    Recordset escritos =
        cn.Execute(columnas + QStringLiteral("CODIGO IN (%1) AND ID > 0 ORDER BY ID").arg(literales.join(u',')));
    ASSERT_EQ(conValores.Fields().Count(), escritos.Fields().Count());
    for (int k = 0; k < escritos.Fields().Count(); ++k) {
      const Field a = conValores.Fields()(k), b = escritos.Fields()(k);
      SCOPED_TRACE(b.Name().toStdString());
      EXPECT_EQ(a.Name(), b.Name());
      EXPECT_EQ(a.Type(), b.Type());
      EXPECT_EQ(a.DefinedSize(), b.DefinedSize());
      EXPECT_EQ(a.Precision(), b.Precision());
      EXPECT_EQ(a.NumericScale(), b.NumericScale());
      EXPECT_EQ(a.Attributes(), b.Attributes());
    }
    EXPECT_EQ(conValores.RecordCount(), c.desde < 1200 ? std::min(c.cuantos, 1200 - c.desde) : 0);
    for (; !escritos.Eof(); escritos.MoveNext(), conValores.MoveNext()) {
      ASSERT_FALSE(conValores.Eof());
      for (int k = 0; k < escritos.Fields().Count(); ++k) {
        const Variant a = conValores(k).Value(), b = escritos(k).Value();
        EXPECT_EQ(a.type(), b.type()) << escritos(k).Name().toStdString();
        EXPECT_TRUE(sameValue(a, b)) << escritos(k).Name().toStdString();
      }
    }
    EXPECT_TRUE(conValores.Eof());
  }
}

INSTANTIATE_TEST_SUITE_P(Backends, CommandTest, KT_ADO_BACKENDS);

}  // namespace
