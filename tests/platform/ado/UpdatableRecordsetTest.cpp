// Writing through a recordset: AddNew/Update with the identity read back,
// field changes, Delete, CancelUpdate, and what a read-only one refuses.
#include "AdoTestDatabase.h"

#include "platform/ado/ConnectionCore.h"
#include "platform/ado/Errors.h"
#include "platform/ado/Recordset.h"
#include "platform/ado/RecordsetWriteBack.h"
#include "platform/vb/Variant.h"
#include "platform/vb/VbError.h"

#include <QRegularExpression>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <cstdio>
#include <functional>
#include <libpq-fe.h>
#include <sqlite3.h>
#include <utility>

namespace {

using namespace ado;
using adotest::AdoDbTest;

class UpdatableRecordsetTest : public AdoDbTest {
 protected:
  void SetUp() override {
    AdoDbTest::SetUp();
    if (IsSkipped()) return;
    exec(QStringLiteral(
        "CREATE TABLE AUX_ERR (ID int IDENTITY(1,1) PRIMARY KEY, PROCESO varchar(30) NOT NULL, "
        "TEXTO varchar(200) NULL, IMPORTE money NULL DEFAULT 0, FECHA datetime NULL)"));
    exec(QStringLiteral("CREATE TABLE SIN_CLAVE (CODIGO varchar(10) NULL, CANTIDAD int NULL)"));
    exec(QStringLiteral("INSERT INTO AUX_ERR (PROCESO, TEXTO) VALUES ('uno', 'a')\r\n"
                        "INSERT INTO AUX_ERR (PROCESO, TEXTO) VALUES ('dos', 'b')"));
  }

  Recordset openForEdit(const QString& sql) {
    Recordset rs;
    rs.Open(sql, cn, adOpenDynamic, adLockOptimistic);
    return rs;
  }

  QString text(const QString& sql) {
    Recordset rs = cn.Execute(sql);
    return rs.Eof() ? QStringLiteral("<none>") : rs(0).Value().toString();
  }

  // One row logged as the program logs to AUX_ERR: a recordset opened for
  // it, AddNew, Update, closed; `column` given `value` besides PROCESO.
  void logRow(const QString& proceso, const QString& column = {}, const QString& value = {}) {
    Recordset rs = openForEdit(QStringLiteral("select  top 1 * from AUX_ERR  with(nolock) "));
    rs.AddNew();
    rs("PROCESO").setValue(vb::Variant(proceso));
    if (!column.isEmpty()) rs(column).setValue(vb::Variant(value));
    rs.Update();
    rs.Close();
  }
};

// The catalogue queries (tables, columns, keys) the engine's own session
// receives while it lives, traced on the driver's handle: SQLite's
// statements, PostgreSQL's protocol messages. On PostgreSQL `sentText` names
// other statements to count instead (a query or a prepare holding it).
class CatalogueQueries {
 public:
  explicit CatalogueQueries(Connection& cn, const QString& sentText = {}) : db_(cn.core()->db()), sentText_(sentText) {
    const QVariant h = db_.driver()->handle();
    if (qstrcmp(h.typeName(), "sqlite3*") == 0) {
      lite_ = *static_cast<sqlite3* const*>(h.constData());
      sqlite3_trace_v2(lite_, SQLITE_TRACE_STMT, &CatalogueQueries::traced, this);
    } else {
      pg_ = *static_cast<PGconn* const*>(h.constData());
      startTrace();
    }
  }
  ~CatalogueQueries() {
    if (lite_) sqlite3_trace_v2(lite_, 0, nullptr, nullptr);
    if (pg_) PQuntrace(pg_);
    if (trace_) std::fclose(trace_);
  }
  CatalogueQueries(const CatalogueQueries&) = delete;
  CatalogueQueries& operator=(const CatalogueQueries&) = delete;

  // Those received since the last call.
  int take() {
    if (lite_) return std::exchange(count_, 0);
    std::fflush(trace_);
    std::rewind(trace_);
    QByteArray text;
    char chunk[4096];
    for (size_t n; (n = std::fread(chunk, 1, sizeof chunk, trace_)) > 0;) text.append(chunk, qsizetype(n));
    std::fclose(trace_);
    startTrace();
    // Sent by the client ("F"): a query, or a statement prepared.
    const QRegularExpression sent(QStringLiteral("^F\\t\\d+\\t(Query|Parse)\\t.*") +
                                  (sentText_.isEmpty() ? QStringLiteral("\\b(pg_class|pg_attribute|pg_index)\\b")
                                                       : QRegularExpression::escape(sentText_)));
    int n = 0;
    for (const QString& line : QString::fromUtf8(text).split(u'\n'))
      if (sent.match(line).hasMatch()) ++n;
    return n;
  }

 private:
  void startTrace() {
    trace_ = std::tmpfile();
    PQtrace(pg_, trace_);
    PQsetTraceFlags(pg_, PQTRACE_SUPPRESS_TIMESTAMPS);
  }
  static int traced(unsigned, void* self, void*, void* sql) {
    static const QRegularExpression catalogue(QStringLiteral("sqlite_master|sqlite_schema|PRAGMA"),
                                              QRegularExpression::CaseInsensitiveOption);
    if (catalogue.match(QString::fromUtf8(static_cast<const char*>(sql))).hasMatch())
      ++static_cast<CatalogueQueries*>(self)->count_;
    return 0;
  }

  QSqlDatabase& db_;
  QString sentText_;
  sqlite3* lite_ = nullptr;
  PGconn* pg_ = nullptr;
  std::FILE* trace_ = nullptr;
  int count_ = 0;
};

TEST_P(UpdatableRecordsetTest, AddNewUpdateReadsBackTheIdentityAndDefaults) {
  Recordset rs = openForEdit(QStringLiteral("select  top 1 * from AUX_ERR  with(nolock) "));
  rs.AddNew();
  EXPECT_EQ(rs.EditMode(), adEditAdd);
  rs("PROCESO").setValue(vb::Variant("tres"));
  rs("TEXTO").setValue(vb::Variant("con 'comillas'"));
  rs("FECHA").setValue(vb::Variant("15/03/2025"));
  rs.Update();
  EXPECT_EQ(rs.EditMode(), adEditNone);
  EXPECT_EQ(rs("ID").Value().toLong(), 3);
  EXPECT_EQ(rs("IMPORTE").Value().toCurrency(), vb::Currency());  // the column's default
  EXPECT_EQ(rs("FECHA").Value().toDate().date(), QDate(2025, 3, 15));
  EXPECT_EQ(rs.RecordCount(), 2);
  EXPECT_EQ(text(QStringLiteral("SELECT TEXTO FROM AUX_ERR WHERE ID = 3")), "con 'comillas'");
  EXPECT_EQ(text(QStringLiteral("SELECT FECHA FROM AUX_ERR WHERE ID = 3")).left(10), "15/03/2025");

  // A second new row gets the next number.
  rs.AddNew();
  rs("PROCESO").setValue(vb::Variant("cuatro"));
  rs.Update();
  EXPECT_EQ(rs("ID").Value().toLong(), 4);
}

// A new row given no value at all is written with the table's defaults, and
// the stored row still comes back (its write has no value in its text).
TEST_P(UpdatableRecordsetTest, ANewRowGivenNoValueReadsBackWhatWasStored) {
  exec(QStringLiteral("CREATE TABLE CON_DEFECTO (ID int IDENTITY(1,1) PRIMARY KEY, IMPORTE money NULL DEFAULT 5)"));
  Recordset rs = openForEdit(QStringLiteral("SELECT * FROM CON_DEFECTO"));
  for (long id = 1; id <= 2; ++id) {
    rs.AddNew();
    rs.Update();
    EXPECT_EQ(rs("ID").Value().toLong(), id);
    EXPECT_EQ(rs("IMPORTE").Value().toCurrency(), vb::Currency::fromInt(5));
  }
  EXPECT_EQ(count(QStringLiteral("CON_DEFECTO")), 2);
}

TEST_P(UpdatableRecordsetTest, UpdateAndDeleteLocateTheRowByItsKey) {
  Recordset rs = openForEdit(QStringLiteral("SELECT * FROM AUX_ERR ORDER BY ID"));
  rs.MoveNext();
  rs("PROCESO").setValue(vb::Variant("DOS bis"));
  rs("IMPORTE").setValue(vb::Variant(vb::Currency::fromRaw(123450)));
  EXPECT_EQ(rs.EditMode(), adEditInProgress);
  rs.Update();
  EXPECT_EQ(text(QStringLiteral("SELECT PROCESO FROM AUX_ERR WHERE ID = 2")), "DOS bis");
  EXPECT_EQ(text(QStringLiteral("SELECT PROCESO FROM AUX_ERR WHERE ID = 1")), "uno");

  rs.MoveFirst();
  rs.Delete();
  EXPECT_EQ(count(QStringLiteral("AUX_ERR")), 1);
  EXPECT_THROW(rs("PROCESO").Value(), vb::VbError);  // the current row is gone
  rs.MoveNext();
  EXPECT_EQ(rs("PROCESO").Value().toString(), "DOS bis");
  EXPECT_EQ(rs.RecordCount(), 1);
}

TEST_P(UpdatableRecordsetTest, MovingAwaySavesAndCancelUpdateForgets) {
  Recordset rs = openForEdit(QStringLiteral("SELECT * FROM AUX_ERR ORDER BY ID"));
  rs("TEXTO").setValue(vb::Variant("guardado al moverse"));
  rs.MoveNext();
  EXPECT_EQ(text(QStringLiteral("SELECT TEXTO FROM AUX_ERR WHERE ID = 1")), "guardado al moverse");

  rs("TEXTO").setValue(vb::Variant("olvidado"));
  rs.CancelUpdate();
  EXPECT_EQ(rs("TEXTO").Value().toString(), "b");
  rs.AddNew();
  rs("PROCESO").setValue(vb::Variant("nunca"));
  EXPECT_EQ(adotest::raisedBy([&] { rs.Close(); }).Number, 3219);  // while an edit is pending
  rs.CancelUpdate();
  EXPECT_EQ(rs("PROCESO").Value().toString(), "dos");
  rs.Close();
  EXPECT_EQ(count(QStringLiteral("AUX_ERR")), 2);
}

TEST_P(UpdatableRecordsetTest, WithoutAKeyEveryOriginalValueLocatesTheRow) {
  exec(QStringLiteral("INSERT INTO SIN_CLAVE (CODIGO, CANTIDAD) VALUES ('A', 1)\r\n"
                      "INSERT INTO SIN_CLAVE (CODIGO, CANTIDAD) VALUES ('A', NULL)"));
  Recordset rs = openForEdit(QStringLiteral("SELECT * FROM SIN_CLAVE WHERE CANTIDAD IS NULL"));
  rs("CANTIDAD").setValue(vb::Variant(std::int32_t(7)));
  rs.Update();
  EXPECT_EQ(text(QStringLiteral("SELECT SUM(CANTIDAD) FROM SIN_CLAVE")), "8");

  // A row changed by someone else since it was read is not found.
  exec(QStringLiteral("UPDATE SIN_CLAVE SET CANTIDAD = 9 WHERE CANTIDAD = 7"));
  rs("CODIGO").setValue(vb::Variant("B"));
  EXPECT_EQ(adotest::raisedBy([&] { rs.Update(); }).Number, hr::kRowNotLocated);
}

// An empty text is stored as '' however the routine made it (a null QString
// included); only Null stores NULL.
TEST_P(UpdatableRecordsetTest, EmptyTextIsStoredAsEmptyAndOnlyNullAsNull) {
  struct Case {
    const char* proceso;
    vb::Variant value;
    const char* stored;  // as read back: <null> for NULL
  };
  const Case cases[] = {
      {"nulo de Qt", vb::Variant(QString()), ""},
      {"vacio", vb::Variant(QStringLiteral("")), ""},
      {"literal", vb::Variant(""), ""},
      {"Null", vb::Variant::Null(), "<null>"},
  };
  auto stored = [&](const char* proceso) {
    Recordset rs = cn.Execute(QStringLiteral("SELECT CASE WHEN TEXTO IS NULL THEN '<null>' ELSE TEXTO END "
                                             "FROM AUX_ERR WHERE PROCESO = '%1'").arg(QLatin1String(proceso)));
    return rs.Eof() ? QStringLiteral("<none>") : rs(0).Value().toString();
  };
  Recordset rs = openForEdit(QStringLiteral("SELECT * FROM AUX_ERR ORDER BY ID"));
  for (const Case& c : cases) {
    rs.AddNew();
    rs("PROCESO").setValue(vb::Variant(c.proceso));
    rs("TEXTO").setValue(c.value);
    rs.Update();
    EXPECT_EQ(stored(c.proceso), QString::fromLatin1(c.stored)) << "AddNew " << c.proceso;
  }
  // The same through Update of a row that held a text.
  for (const Case& c : cases) {
    exec(QStringLiteral("UPDATE AUX_ERR SET TEXTO = 'a', PROCESO = 'uno' WHERE ID = 1"));
    Recordset one = openForEdit(QStringLiteral("SELECT * FROM AUX_ERR WHERE ID = 1"));
    one("PROCESO").setValue(vb::Variant(c.proceso));
    one("TEXTO").setValue(c.value);
    one.Update();
    EXPECT_EQ(stored(c.proceso), QString::fromLatin1(c.stored)) << "Update " << c.proceso;
  }

  // A row without a key holding '' is located by it.
  exec(QStringLiteral("INSERT INTO SIN_CLAVE (CODIGO, CANTIDAD) VALUES ('', 1)"));
  Recordset sinClave = openForEdit(QStringLiteral("SELECT * FROM SIN_CLAVE"));
  sinClave("CANTIDAD").setValue(vb::Variant(std::int32_t(2)));
  sinClave.Update();
  EXPECT_EQ(text(QStringLiteral("SELECT CANTIDAD FROM SIN_CLAVE WHERE CODIGO = ''")), "2");
}

// Rows written one by one to a table, each through a recordset of its own,
// ask the catalogue about the table once.
TEST_P(UpdatableRecordsetTest, RepeatedWritesToATableReadTheCatalogueOnce) {
  CatalogueQueries queries(cn);
  logRow(QStringLiteral("primera"));
  EXPECT_GT(queries.take(), 0);
  for (int i = 0; i < 5; ++i) logRow(QStringLiteral("otra %1").arg(i));
  EXPECT_EQ(queries.take(), 0);
  EXPECT_EQ(count(QStringLiteral("AUX_ERR")), 8);
  // Another table is looked up on its own.
  exec(QStringLiteral("INSERT INTO SIN_CLAVE (CODIGO, CANTIDAD) VALUES ('A', 1)"));
  Recordset rs = openForEdit(QStringLiteral("SELECT * FROM SIN_CLAVE"));
  rs("CANTIDAD").setValue(vb::Variant(std::int32_t(2)));
  rs.Update();
  EXPECT_GT(queries.take(), 0);
  EXPECT_EQ(text(QStringLiteral("SELECT CANTIDAD FROM SIN_CLAVE")), "2");
}

// Rows added one by one to a table, each through a recordset of its own, are
// written by one statement prepared once, and each reads back its identity.
TEST_P(UpdatableRecordsetTest, RepeatedAddsToATablePrepareTheirWriteOnce) {
  CatalogueQueries inserts(cn, QStringLiteral("INSERT INTO"));
  for (int i = 0; i < 5; ++i) {
    Recordset rs = openForEdit(QStringLiteral("select  top 1 * from AUX_ERR  with(nolock) "));
    rs.AddNew();
    rs("PROCESO").setValue(vb::Variant(QStringLiteral("fila %1").arg(i)));
    rs.Update();
    EXPECT_EQ(rs("ID").Value().toLong(), 3 + i);
    rs.Close();
  }
  if (isPg()) {
    EXPECT_EQ(inserts.take(), 1);
  }
  EXPECT_EQ(text(QStringLiteral("SELECT PROCESO FROM AUX_ERR WHERE ID = 7")), "fila 4");
}

// A table written to before is seen as it is now after its columns changed:
// through this connection, inside a transaction rolled back, through another
// connection of the program, or outside the program while this one was closed.
TEST_P(UpdatableRecordsetTest, AWriteAfterTheTableChangedSeesItsColumnsAsTheyAreNow) {
  struct Case {
    const char* change;
    std::function<void()> make;
    const char* column;  // written after the change
  };
  Connection other;
  const Case cases[] = {
      {"added here", [&] { exec(QStringLiteral("ALTER TABLE AUX_ERR ADD NUEVA varchar(10) NULL")); }, "NUEVA"},
      {"made anew without it in a transaction rolled back",
       [&] {
         cn.BeginTrans();
         exec(QStringLiteral("DROP TABLE AUX_ERR"));
         exec(QStringLiteral("CREATE TABLE AUX_ERR (ID int IDENTITY(1,1) PRIMARY KEY, PROCESO varchar(30) NULL)"));
         logRow(QStringLiteral("sin texto"));
         cn.RollbackTrans();
       },
       "TEXTO"},
      {"added by another connection",
       [&] {
         other.Open(connectionString);
         other.Execute(QStringLiteral("ALTER TABLE AUX_ERR ADD OTRA varchar(10) NULL"));
         other.Close();
       },
       "OTRA"},
      {"added elsewhere while closed",
       [&] {
         cn.Close();
         other.Open(connectionString);
         QSqlQuery q(other.core()->db());  // past the program's connection
         ASSERT_TRUE(q.exec(QStringLiteral("ALTER TABLE aux_err ADD COLUMN fuera varchar(10)")))
             << q.lastError().text().toStdString();
         q.finish();
         other.Close();
         cn.Open(connectionString);
       },
       "FUERA"},
  };
  for (const Case& c : cases) {
    logRow(QStringLiteral("antes"));
    c.make();
    const QString proceso = QString::fromLatin1(c.change);
    EXPECT_NO_THROW(logRow(proceso, QString::fromLatin1(c.column), QStringLiteral("x"))) << c.change;
    EXPECT_EQ(text(QStringLiteral("SELECT %1 FROM AUX_ERR WHERE PROCESO = '%2'").arg(QLatin1String(c.column), proceso)),
              "x")
        << c.change;
  }
}

TEST_P(UpdatableRecordsetTest, ReadOnlyAndJoinedRecordsetsRefuseChanges) {
  Recordset ro;
  ro.Open(QStringLiteral("SELECT * FROM AUX_ERR"), cn);  // forward-only, read-only
  EXPECT_EQ(adotest::raisedBy([&] { ro("TEXTO").setValue(vb::Variant("x")); }).Number, 3251);
  EXPECT_THROW(ro.AddNew(), vb::VbError);

  exec(QStringLiteral("INSERT INTO SIN_CLAVE (CODIGO) VALUES ('uno')"));
  Recordset joined = openForEdit(
      QStringLiteral("SELECT A.ID, A.TEXTO FROM AUX_ERR A INNER JOIN SIN_CLAVE S ON S.CODIGO = A.PROCESO"));
  joined("TEXTO").setValue(vb::Variant("y"));
  EXPECT_THROW(joined.Update(), vb::VbError);
  EXPECT_EQ(cn.Errors().Count(), 1);
  joined.CancelUpdate();
}

TEST(RecordsetWriteBackTable, SingleTableOfASelect) {
  struct Case {
    const char* select;
    const char* table;
  };
  const Case cases[] = {
      {"SELECT TOP 1 * FROM V_TARIFARIO", "V_TARIFARIO"},
      {"select  top 1 * from AUX_ERR  with(nolock) ", "AUX_ERR"},
      {"SELECT * FROM dbo.[V_MA_ARTICULOS] A WHERE IDARTICULO = 'X' ORDER BY 1", "V_MA_ARTICULOS"},
      {"SELECT * FROM AUX_MV_CPTE WHERE id = (SELECT MAX(ID) FROM AUX_MV_CPTE)", "AUX_MV_CPTE"},
      {"SELECT A.* FROM T1 A INNER JOIN T2 B ON A.X = B.X", ""},
      {"SELECT * FROM T1, T2", ""},
      {"SELECT IDLISTA FROM T1 GROUP BY IDLISTA", ""},
      {"SELECT * FROM T1 UNION SELECT * FROM T2", ""},
      {"UPDATE T1 SET X = 1", ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(RecordsetWriteBack::baseTableOf(QString::fromLatin1(c.select)), QString::fromLatin1(c.table)) << c.select;
}

INSTANTIATE_TEST_SUITE_P(Backends, UpdatableRecordsetTest, KT_ADO_BACKENDS);

}  // namespace
