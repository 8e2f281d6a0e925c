// Reading a recordset: movement, paging, fields by name and index, types and values.
#include "AdoTestDatabase.h"

#include "platform/ado/Recordset.h"
#include "platform/ado/ConnectionCore.h"
#include "platform/ado/FieldInfo.h"
#include "platform/ado/RecordsetBuffer.h"
#include "platform/vb/Variant.h"
#include "platform/vb/VbError.h"

#include <QSqlError>
#include <QSqlQuery>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <ctime>
#include <optional>
#include <vector>

namespace {

using namespace ado;
using adotest::AdoDbTest;

class RecordsetTest : public AdoDbTest {
 protected:
  void SetUp() override {
    AdoDbTest::SetUp();
    if (IsSkipped()) return;
    exec(QStringLiteral(
        "CREATE TABLE PRECIOS (ID int IDENTITY(1,1) PRIMARY KEY, CODIGO varchar(10) NOT NULL, NOMBRE varchar(40) NULL, "
        "PRECIO money NULL, UTILIDAD decimal(18,4) NULL, ALTA datetime NULL, ACTIVO bit NULL, CANTIDAD int NULL)"));
    QString batch;
    for (int i = 1; i <= 23; ++i)
      batch += QStringLiteral("INSERT INTO PRECIOS (CODIGO, NOMBRE, PRECIO, CANTIDAD) VALUES ('C%1', 'Art %2', %3, %2)\r\n")
                   .arg(i, 2, 10, QLatin1Char('0'))
                   .arg(i)
                   .arg(i * 1.25);
    exec(batch);
  }

  Recordset open(const QString& sql) {
    Recordset rs;
    rs.Open(sql, cn, adOpenStatic, adLockReadOnly);
    return rs;
  }
};

TEST_P(RecordsetTest, MovesThroughEveryRowAndStopsAtTheEnds) {
  Recordset rs = open(QStringLiteral("SELECT CODIGO FROM PRECIOS ORDER BY CODIGO"));
  EXPECT_EQ(rs.RecordCount(), 23);
  EXPECT_FALSE(rs.BOF());
  EXPECT_EQ(rs(0).Value().toString(), "C01");
  rs.MoveLast();
  EXPECT_EQ(rs("CODIGO").Value().toString(), "C23");
  rs.MoveNext();
  EXPECT_TRUE(rs.Eof());
  EXPECT_THROW(rs.MoveNext(), vb::VbError);
  EXPECT_THROW(rs(0).Value(), vb::VbError);
  rs.Move(-3);
  EXPECT_EQ(rs(0).Value().toString(), "C21");
  rs.Move(-30);
  EXPECT_TRUE(rs.BOF());
  EXPECT_EQ(rs.AbsolutePosition(), adPosBOF);
  rs.MoveNext();
  EXPECT_EQ(rs.AbsolutePosition(), 1);
  rs.setAbsolutePosition(7);
  EXPECT_EQ(rs(0).Value().toString(), "C07");
}

TEST_P(RecordsetTest, EmptyResultIsAtBothEnds) {
  Recordset rs = open(QStringLiteral("SELECT * FROM PRECIOS WHERE CODIGO = 'NO'"));
  EXPECT_TRUE(rs.BOF());
  EXPECT_TRUE(rs.Eof());
  EXPECT_EQ(rs.RecordCount(), 0);
  EXPECT_EQ(rs.PageCount(), 0);
  EXPECT_EQ(adotest::raisedBy([&] { rs.MoveFirst(); }).Number, 3021);
}

TEST_P(RecordsetTest, PagesOfPageSizeRows) {
  Recordset rs = open(QStringLiteral("SELECT CODIGO FROM PRECIOS ORDER BY CODIGO"));
  EXPECT_EQ(rs.PageSize(), 10);
  EXPECT_EQ(rs.PageCount(), 3);
  EXPECT_EQ(rs.AbsolutePage(), 1);
  rs.setAbsolutePage(3);
  EXPECT_EQ(rs.AbsolutePosition(), 21);
  EXPECT_EQ(rs(0).Value().toString(), "C21");
  int rowsOnPage = 0;
  for (; !rs.Eof() && rs.AbsolutePage() == 3; rs.MoveNext()) ++rowsOnPage;
  EXPECT_EQ(rowsOnPage, 3);
  rs.setPageSize(23);
  EXPECT_EQ(rs.PageCount(), 1);
  rs.setPageSize(5);
  EXPECT_EQ(rs.PageCount(), 5);
  EXPECT_THROW(rs.setAbsolutePage(6), vb::VbError);
}

TEST_P(RecordsetTest, ByNameTheFirstOfTwoEqualNamesAnswers) {
  Recordset rs = open(QStringLiteral(
      "SELECT CODIGO, NOMBRE, ISNULL(NOMBRE, '') + '!' AS nombre FROM PRECIOS WHERE CODIGO = 'C05'"));
  ASSERT_EQ(rs.Fields().Count(), 3);
  EXPECT_EQ(rs("Nombre").Value().toString(), "Art 5");
  EXPECT_EQ(rs.Fields().Item(2).Value().toString(), "Art 5!");
  EXPECT_EQ(adotest::raisedBy([&] { rs("NOEXISTE"); }).Number, 3265);
}

TEST_P(RecordsetTest, FieldTypesAndValuesFollowTheDeclaredColumns) {
  exec(QStringLiteral("UPDATE PRECIOS SET UTILIDAD = 12.3456, ALTA = '31/12/2024 10:30', ACTIVO = 1 WHERE CODIGO = 'C02'"));
  Recordset rs = open(QStringLiteral(
      "SELECT CODIGO, PRECIO, UTILIDAD, ALTA, ACTIVO, CANTIDAD, NOMBRE FROM PRECIOS WHERE CODIGO IN ('C02', 'C03') "
      "ORDER BY CODIGO"));
  EXPECT_EQ(rs("CODIGO").Type(), adVarChar);
  EXPECT_EQ(rs("PRECIO").Type(), adCurrency);
  EXPECT_EQ(rs("UTILIDAD").Type(), adNumeric);
  EXPECT_EQ(rs("ALTA").Type(), adDBTimeStamp);
  EXPECT_EQ(rs("ACTIVO").Type(), adBoolean);
  EXPECT_EQ(rs("CANTIDAD").Type(), adInteger);
  EXPECT_EQ(rs("CANTIDAD").DefinedSize(), 4);

  EXPECT_EQ(rs("PRECIO").Value().type(), vb::VarType::Currency);
  EXPECT_EQ(rs("PRECIO").Value().toCurrency(), vb::Currency::fromRaw(25000));
  EXPECT_EQ(rs("UTILIDAD").Value().toCurrency(), vb::Currency::fromRaw(123456));
  const vb::Variant alta = rs("ALTA").Value();
  ASSERT_EQ(alta.type(), vb::VarType::Date);
  EXPECT_EQ(alta.toDate().toQDateTime(), QDateTime(QDate(2024, 12, 31), QTime(10, 30)));
  EXPECT_TRUE(rs("ACTIVO").Value().toBool());
  EXPECT_EQ(rs("CANTIDAD").Value().toLong(), 2);
  EXPECT_EQ(rs("NOMBRE").ActualSize(), 5);
  rs.MoveNext();
  EXPECT_TRUE(rs("ALTA").Value().isNull());
  EXPECT_EQ(rs("ALTA").ActualSize(), 0);
}

// A computed column has no declared type on SQLite: a whole first value must
// not make the later amounts whole (a receipt's 300, 250, 200.50 read back as
// 300, 250, 201). Amounts come back exact on both engines, a declared money
// column as Currency, and a count of whole numbers stays whole.
TEST_P(RecordsetTest, ComputedColumnsKeepEachValueWhateverTheFirstRow) {
  enum class Tipo { Cualquiera, Moneda, Entero };
  const struct {
    const char* nombre;
    const char* sql;
    std::vector<const char*> valores;
    Tipo tipo;
  } casos[] = {
      {"SUM", "SELECT SUM(PRECIO) AS V FROM PRECIOS WHERE ID IN (4, 5, 6) GROUP BY ID ORDER BY ID",
       {"5", "6.25", "7.5"}, Tipo::Cualquiera},
      {"COALESCE", "SELECT COALESCE(UTILIDAD, PRECIO) AS V FROM PRECIOS WHERE ID IN (8, 9, 10) ORDER BY ID",
       {"10", "11.25", "12.5"}, Tipo::Cualquiera},
      {"CASE", "SELECT CASE WHEN ID = 4 THEN 300 ELSE PRECIO END AS V FROM PRECIOS WHERE ID IN (4, 5) ORDER BY ID",
       {"300", "6.25"}, Tipo::Cualquiera},
      {"UNION", "SELECT 300 AS V UNION ALL SELECT 250 UNION ALL SELECT 200.50", {"300", "250", "200.5"},
       Tipo::Cualquiera},
      {"derivada", "SELECT SUM(T.V) AS V FROM (SELECT 1 AS K, 300 AS V UNION ALL SELECT 2, 200.25 UNION ALL "
                 "SELECT 2, 0.25 UNION ALL SELECT 3, 2.5) T GROUP BY T.K ORDER BY T.K",
       {"300", "200.5", "2.5"}, Tipo::Cualquiera},
      {"money", "SELECT PRECIO AS V FROM PRECIOS WHERE ID IN (4, 5) ORDER BY ID", {"5", "6.25"}, Tipo::Moneda},
      {"conteo", "SELECT SUM(CANTIDAD) AS V FROM PRECIOS WHERE ID IN (1, 2, 3) GROUP BY ID ORDER BY ID",
       {"1", "2", "3"}, Tipo::Entero},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.nombre);
    Recordset rs = open(QString::fromLatin1(caso.sql));
    for (const char* esperado : caso.valores) {
      ASSERT_FALSE(rs.Eof()) << esperado;
      const vb::Variant v = rs("V").Value();
      EXPECT_EQ(v.toCurrency(), *vb::Currency::parse(QString::fromLatin1(esperado))) << esperado << " leído " << v.toDouble();
      if (caso.tipo == Tipo::Moneda) {
        EXPECT_EQ(v.type(), vb::VarType::Currency) << esperado;
      } else if (caso.tipo == Tipo::Entero) {
        EXPECT_EQ(v.type(), vb::VarType::Long) << esperado;
      }
      rs.MoveNext();
    }
    EXPECT_TRUE(rs.Eof());
  }
}

// A stored date and time come back as written, whatever the machine's zone:
// here a time that a daylight-saving change skips in that zone.
TEST_P(RecordsetTest, ADateTimeComesBackAsWrittenInAnyZone) {
  if (isPg()) GTEST_SKIP() << "the server's timestamps are read by the server's rules";
  const QByteArray antes = qgetenv("TZ");
  qputenv("TZ", "America/Sao_Paulo");  // 2018-11-04 00:00 jumped to 01:00 there
  tzset();
  exec(QStringLiteral("UPDATE PRECIOS SET ALTA = '2018-11-04 00:30:00' WHERE CODIGO = 'C01'"));
  exec(QStringLiteral("UPDATE PRECIOS SET ALTA = '2024-02-29' WHERE CODIGO = 'C02'"));
  Recordset rs = open(QStringLiteral("SELECT ALTA FROM PRECIOS WHERE CODIGO IN ('C01', 'C02') ORDER BY CODIGO"));
  const vb::Date salto = rs("ALTA").Value().toDate();
  rs.MoveNext();
  const vb::Date dia = rs("ALTA").Value().toDate();
  if (antes.isNull()) qunsetenv("TZ"); else qputenv("TZ", antes);
  tzset();
  EXPECT_EQ(salto.date(), QDate(2018, 11, 4));
  EXPECT_EQ(salto.time(), QTime(0, 30));
  EXPECT_EQ(dia.date(), QDate(2024, 2, 29));
  EXPECT_EQ(dia.time(), QTime(0, 0));
}

// The first row of a result is the driver's; SQLite's later rows are read
// past it: every row comes with the values, of the same types, the driver
// gives. The rows read are handed out only while the recordset shows them as read.
TEST_P(RecordsetTest, EveryRowAsTheDriverGivesItAndTheRowsReadOnlyUnfiltered) {
  exec(QStringLiteral("UPDATE PRECIOS SET NOMBRE = 'Ñandú € 1', UTILIDAD = 12.3456, ALTA = '31/12/2024 10:30', ACTIVO = 1"));
  exec(QStringLiteral("UPDATE PRECIOS SET NOMBRE = NULL, PRECIO = NULL WHERE CODIGO = 'C05'"));
  const QString sql = QStringLiteral(
      "SELECT CODIGO, NOMBRE, PRECIO, UTILIDAD, ALTA, ACTIVO, CANTIDAD, 1.5 AS REAL_FIJO FROM PRECIOS ORDER BY ID");
  Recordset rs = open(sql);
  const std::shared_ptr<const RecordsetBuffer> filas = rs.rows();
  ASSERT_TRUE(filas);
  QSqlQuery q(cn.core()->db());
  q.setForwardOnly(true);
  q.setNumericalPrecisionPolicy(QSql::HighPrecision);
  ASSERT_TRUE(q.exec(sql)) << q.lastError().text().toStdString();
  qsizetype r = 0;
  for (; q.next(); ++r) {
    SCOPED_TRACE(r);
    ASSERT_LT(r, filas->rowCount());
    for (int c = 0; c < filas->columnCount(); ++c) {
      const QVariant& leido = filas->value(r, c);
      if (q.isNull(c)) {
        EXPECT_TRUE(leido.isNull()) << c;
        continue;
      }
      EXPECT_EQ(leido.typeId(), q.value(c).typeId()) << c;
      EXPECT_EQ(leido, q.value(c)) << c;
    }
  }
  EXPECT_EQ(r, 23);
  EXPECT_EQ(filas->rowCount(), 23);
  EXPECT_TRUE(filas->value(4, 1).isNull());
  EXPECT_EQ(filas->value(22, 1).toString(), QStringLiteral("Ñandú € 1"));

  rs.setFilter(QStringLiteral("CANTIDAD > 20"));
  EXPECT_FALSE(rs.rows());
  rs.setFilter(adFilterNone);
  EXPECT_EQ(rs.rows(), filas);
  rs.setSort(QStringLiteral("CANTIDAD DESC"));
  EXPECT_FALSE(rs.rows());
}

// A text the row before had shares its string; one that only looks like it
// (same length, other letters; the empty text beside a null) must not.
TEST_P(RecordsetTest, RepeatedTextsComeBackAsEachRowHasThem) {
  const std::vector<std::optional<QString>> textos = {
      u"ab"_qs, u"ab"_qs, u"ba"_qs, u"ba"_qs, u"ab"_qs, u""_qs, u""_qs, std::nullopt, u""_qs, std::nullopt,
      std::nullopt, u"ñ"_qs, u"ñ"_qs, u"n"_qs, u"ñ "_qs, u"ñ"_qs};
  exec(QStringLiteral("DELETE FROM PRECIOS"));
  QString batch;
  for (size_t i = 0; i < textos.size(); ++i)
    batch += QStringLiteral("INSERT INTO PRECIOS (CODIGO, NOMBRE) VALUES ('R%1', %2)\r\n")
                 .arg(i, 2, 10, QLatin1Char('0'))
                 .arg(textos[i] ? u'\'' + *textos[i] + u'\'' : QStringLiteral("NULL"));
  exec(batch);
  Recordset rs = open(QStringLiteral("SELECT CODIGO, NOMBRE FROM PRECIOS ORDER BY CODIGO"));
  const std::shared_ptr<const RecordsetBuffer> filas = rs.rows();
  ASSERT_TRUE(filas);
  ASSERT_EQ(filas->rowCount(), qsizetype(textos.size()));
  for (size_t i = 0; i < textos.size(); ++i) {
    SCOPED_TRACE(i);
    const QVariant& leido = filas->value(qsizetype(i), 1);
    ASSERT_EQ(leido.isNull(), !textos[i]);
    if (textos[i]) {
      EXPECT_EQ(leido.toString(), *textos[i]);
    }
  }
}

// A row that fails part-way through a result is the statement's failure: the
// rows before it are not handed out as the whole result. (PostgreSQL computes
// the whole result before the first row comes back.)
TEST_P(RecordsetTest, ARowThatFailsPartWayFailsTheRead) {
  if (isPg()) GTEST_SKIP() << "the server fails such a statement before any row";
  const QString sql = QStringLiteral(
      "SELECT abs(V) AS V FROM (SELECT 1 AS V UNION ALL SELECT 2 UNION ALL SELECT -9223372036854775807 - 1) T");
  const vb::VbError e = adotest::raisedBy([&] { open(sql); });
  EXPECT_NE(e.Number, 0);
  EXPECT_TRUE(e.Description.contains(QStringLiteral("overflow"), Qt::CaseInsensitive))
      << e.Description.toStdString();
}

// Rows handed over while SQLite steps the later ones are read on another
// thread as they come: what that thread sees is what the read gives in the
// end, with the columns' types as they were at the first step, and the rows
// stay there for it even when the read fails later. A column typed by its
// values that gets its first value after that ends the handing over. Other
// reads, and other engines, hand nothing over.
TEST_P(RecordsetTest, RowsHandedOverWhileReadAreTheRowsReadInTheEnd) {
  // 23 x 23 rows; TARDIO is typed by its values, null in the first 345 rows;
  // NUNCA likewise, null in all.
  const struct {
    const char* columna;
    qsizetype hastaMenos, hastaMas;  // where the last rows given end
  } casos[] = {
      {"CASE WHEN a.CANTIDAD > 99 THEN a.PRECIO * 2 END AS NUNCA", 529 - 64, 528},
      {"CASE WHEN a.CANTIDAD > 15 THEN a.PRECIO * 2 END AS TARDIO", 64, 345},
  };
  struct Entrega {
    qsizetype desde, hasta;
    std::shared_ptr<const RecordsetBuffer> filas;
    QList<FieldInfo> campos;  // as the reading thread had them then
  };
  std::mutex m;
  std::condition_variable cv;
  std::vector<Entrega> entregas;
  bool fin = false;
  // The other thread: copies each row given.
  std::vector<std::vector<QVariant>> vistas;
  const auto leerAlli = [&] {
    for (size_t k = 0;; ++k) {
      Entrega e;
      {
        std::unique_lock<std::mutex> l(m);
        cv.wait(l, [&] { return k < entregas.size() || fin; });
        if (k >= entregas.size()) return;
        e = entregas[k];
      }
      for (qsizetype r = e.desde; r < e.hasta; ++r) {
        std::vector<QVariant> fila;
        for (int c = 0; c < e.filas->columnCount(); ++c) fila.push_back(e.filas->value(r, c));
        vistas.push_back(std::move(fila));
      }
    }
  };
  const auto dar = [&](const RecordsetBuffer& filas, qsizetype desde, qsizetype hasta) {
    {
      const std::lock_guard<std::mutex> l(m);
      entregas.push_back({desde, hasta, filas.shared_from_this(), filas.fields()});
    }
    cv.notify_all();
  };
  // Reads `sql` handed over to the other thread; its rows.
  const auto leer = [&](const QString& sql) {
    entregas.clear();
    vistas.clear();
    fin = false;
    std::shared_ptr<const RecordsetBuffer> filas;
    std::thread alli(leerAlli);
    {
      const ConnectionCore::HandOverScope alcance(*cn.core(), 64, dar);
      const vb::VbError e = adotest::raisedBy([&] { filas = open(sql).rows(); });
      // Once only: the next read in the same scope gives nothing.
      if (e.Number == 0) {
        const size_t dadas = entregas.size();
        open(sql);
        EXPECT_EQ(entregas.size(), dadas);
      }
    }
    {
      const std::lock_guard<std::mutex> l(m);
      fin = true;
    }
    cv.notify_all();
    alli.join();
    return filas;
  };

  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.columna);
    const QString sql = QStringLiteral("SELECT a.CANTIDAD * 100 + b.CANTIDAD AS N, %1, b.NOMBRE FROM PRECIOS a, "
                                       "PRECIOS b ORDER BY a.ID, b.ID")
                            .arg(QString::fromLatin1(caso.columna));
    const std::shared_ptr<const RecordsetBuffer> esperadas = open(sql).rows();
    ASSERT_TRUE(esperadas);
    ASSERT_EQ(esperadas->rowCount(), 529);
    const std::shared_ptr<const RecordsetBuffer> filas = leer(sql);
    ASSERT_TRUE(filas);
    EXPECT_EQ(filas->fields()[1].type, esperadas->fields()[1].type);
    if (isPg()) {
      EXPECT_TRUE(entregas.empty());
      continue;
    }
    ASSERT_FALSE(entregas.empty());
    EXPECT_EQ(entregas.front().desde, 0);
    for (size_t k = 0; k < entregas.size(); ++k) {
      EXPECT_EQ(entregas[k].desde, k == 0 ? 0 : entregas[k - 1].hasta);
      EXPECT_EQ(entregas[k].hasta - entregas[k].desde, 64);
    }
    EXPECT_GE(entregas.back().hasta, caso.hastaMenos);
    EXPECT_LE(entregas.back().hasta, caso.hastaMas);
    ASSERT_EQ(qsizetype(vistas.size()), entregas.back().hasta);
    for (qsizetype r = 0; r < qsizetype(vistas.size()); ++r)
      for (int c = 0; c < filas->columnCount(); ++c) {
        ASSERT_EQ(vistas[size_t(r)][size_t(c)], filas->value(r, c)) << r << " " << c;
        ASSERT_EQ(filas->value(r, c), esperadas->value(r, c)) << r << " " << c;
        // A value given has the type its column has in the end.
        if (!filas->value(r, c).isNull())
          for (const Entrega& e : entregas)
            if (e.hasta > r) {
              ASSERT_EQ(e.campos[c].type, esperadas->fields()[c].type) << r << " " << c;
            }
      }
  }
  if (isPg()) return;

  // A read that fails after rows were handed over: they are still there to read.
  EXPECT_FALSE(leer(QStringLiteral("SELECT abs(CASE WHEN a.ID = 20 AND b.ID = 23 THEN -9223372036854775807 - 1 "
                                   "ELSE a.ID END) AS V, b.NOMBRE FROM PRECIOS a, PRECIOS b ORDER BY a.ID, b.ID")));
  ASSERT_FALSE(entregas.empty());
  EXPECT_EQ(qsizetype(vistas.size()), entregas.back().hasta);
  EXPECT_GE(entregas.back().hasta, 19 * 23 - 64);
  for (size_t r = 0; r < vistas.size(); ++r) EXPECT_EQ(vistas[r][0].toLongLong(), qlonglong(r / 23 + 1)) << r;
}

TEST_P(RecordsetTest, CloseAndReopen) {
  Recordset rs = open(QStringLiteral("SELECT * FROM PRECIOS"));
  EXPECT_EQ(adotest::raisedBy([&] { rs.Open(QStringLiteral("SELECT * FROM PRECIOS"), cn); }).Number, 3705);
  rs.Close();
  EXPECT_EQ(rs.State(), adStateClosed);
  EXPECT_EQ(adotest::raisedBy([&] { rs.Close(); }).Number, adErrObjectClosed);
  rs.Open(QStringLiteral("PRECIOS"), cn, adOpenStatic, adLockReadOnly, adCmdTable);
  EXPECT_EQ(rs.RecordCount(), 23);
}

INSTANTIATE_TEST_SUITE_P(Backends, RecordsetTest, KT_ADO_BACKENDS);

}  // namespace
