// Filter and Sort of a client-side recordset.
#include "AdoTestDatabase.h"

#include "platform/ado/Recordset.h"
#include "platform/vb/Variant.h"
#include "platform/vb/VbError.h"

namespace {

using namespace ado;
using adotest::AdoDbTest;

class FilterSortTest : public AdoDbTest {
 protected:
  void SetUp() override {
    AdoDbTest::SetUp();
    if (IsSkipped()) return;
    exec(QStringLiteral("CREATE TABLE LISTA (CODIGO varchar(10) NOT NULL, RUBRO varchar(10) NULL, PRECIO money NULL, "
                        "ALTA datetime NULL)"));
    exec(QStringLiteral(
        "INSERT INTO LISTA VALUES ('A1', 'vinos', 10, '01/02/2024')\r\n"
        "INSERT INTO LISTA VALUES ('A2', 'Vinos ', 25.5, '15/03/2024')\r\n"
        "INSERT INTO LISTA VALUES ('B1', 'quesos', 7.25, NULL)\r\n"
        "INSERT INTO LISTA VALUES ('B2', NULL, 30, '01/01/2023')\r\n"
        "INSERT INTO LISTA VALUES ('C1', 'vinagres', 10, '01/02/2024')"));
    rs.Open(QStringLiteral("SELECT * FROM LISTA"), cn, adOpenStatic, adLockReadOnly);
  }
  void TearDown() override {
    if (rs.State() == adStateOpen) rs.Close();
    AdoDbTest::TearDown();
  }

  QStringList codes() {
    QStringList out;
    if (rs.RecordCount() == 0) return out;
    for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) out << rs("CODIGO").Value().toString();
    return out;
  }

  Recordset rs;
};

TEST_P(FilterSortTest, FilterKeepsTheMatchingRows) {
  struct Case {
    const char* criteria;
    QStringList codes;
  };
  const Case cases[] = {
      {"RUBRO = 'VINOS'", {"A1", "A2"}},  // case and trailing blanks do not count
      {"RUBRO LIKE 'vin*'", {"A1", "A2", "C1"}},
      {"RUBRO LIKE '%sos'", {"B1"}},
      {"PRECIO >= 10 AND PRECIO < 30", {"A1", "A2", "C1"}},
      {"PRECIO = 10 OR CODIGO = 'B1'", {"A1", "B1", "C1"}},
      {"(PRECIO = 10 OR PRECIO = 30) AND ALTA > #31/12/2023#", {"A1", "C1"}},
      {"RUBRO = NULL", {"B2"}},
      {"RUBRO <> NULL AND [CODIGO] <> 'A1'", {"A2", "B1", "C1"}},
      {"CODIGO = 'ZZ'", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.criteria);
    rs.setFilter(QString::fromLatin1(c.criteria));
    EXPECT_EQ(rs.RecordCount(), c.codes.size());
    EXPECT_EQ(codes(), c.codes);
  }
  rs.setFilter(adFilterNone);
  EXPECT_EQ(rs.RecordCount(), 5);
}

TEST_P(FilterSortTest, BadCriteriaRaise3001AndKeepTheFilter) {
  rs.setFilter(QStringLiteral("PRECIO = 10"));
  for (const char* bad : {"PRECIO = ", "NOEXISTE = 1", "PRECIO = 'diez'", "RUBRO = 'sin cerrar"}) {
    SCOPED_TRACE(bad);
    EXPECT_EQ(adotest::raisedBy([&] { rs.setFilter(QString::fromLatin1(bad)); }).Number, 3001);
  }
  EXPECT_EQ(rs.Filter(), "PRECIO = 10");
  EXPECT_EQ(rs.RecordCount(), 2);
}

TEST_P(FilterSortTest, SortOrdersByEveryKeyWithNullsFirst) {
  rs.setSort(QStringLiteral("PRECIO DESC, CODIGO"));
  EXPECT_EQ(codes(), QStringList({"B2", "A2", "A1", "C1", "B1"}));
  rs.setSort(QStringLiteral("[ALTA] ASC, CODIGO DESC"));
  EXPECT_EQ(codes(), QStringList({"B1", "B2", "C1", "A1", "A2"}));
  rs.setSort(QStringLiteral("RUBRO"));
  EXPECT_EQ(codes(), QStringList({"B2", "B1", "C1", "A1", "A2"}));
  rs.setFilter(QStringLiteral("PRECIO = 10"));
  EXPECT_EQ(codes(), QStringList({"C1", "A1"}));  // the sort stays under a filter
  EXPECT_THROW(rs.setSort(QStringLiteral("NOEXISTE")), vb::VbError);
}

INSTANTIATE_TEST_SUITE_P(Backends, FilterSortTest, KT_ADO_BACKENDS);

}  // namespace
