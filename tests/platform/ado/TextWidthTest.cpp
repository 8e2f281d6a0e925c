// The declared width of text columns, as fields and the columns schema report
// it: PostgreSQL stores varchar(n) without its width, the layer keeps it.
#include "AdoTestDatabase.h"

#include "platform/ado/Field.h"
#include "platform/ado/Recordset.h"
#include "platform/vb/Variant.h"

#include <QMap>

namespace {

using namespace ado;
using adotest::AdoDbTest;

constexpr long kUnbounded = 2147483647;

class TextWidthTest : public AdoDbTest {
 protected:
  void SetUp() override {
    AdoDbTest::SetUp();
    if (IsSkipped()) return;
    exec(QStringLiteral("CREATE TABLE ARTICULOS (CODIGO varchar(25) NOT NULL PRIMARY KEY, RUBRO char(4) NULL, "
                        "NOMBRE nvarchar(40) NULL, NOTAS varchar(max) NULL, PRECIO money NULL)"));
    exec(QStringLiteral("CREATE TABLE RUBROS (RUBRO char(4) NOT NULL PRIMARY KEY, DESCRIPCION varchar(30) NULL)"));
    exec(QStringLiteral("CREATE VIEW VT_ARTICULOS AS SELECT A.CODIGO AS COD, A.NOTAS, R.DESCRIPCION AS DESC_RUBRO "
                        "FROM ARTICULOS A LEFT JOIN RUBROS R ON R.RUBRO = A.RUBRO"));
    exec(QStringLiteral("CREATE VIEW VT_CODIGOS AS SELECT COD FROM VT_ARTICULOS"));
    exec(QStringLiteral("INSERT INTO ARTICULOS (CODIGO, RUBRO) VALUES ('1', 'A')"));
  }

  // Name -> {DefinedSize, Type} of the columns a statement gives.
  static QMap<QString, std::pair<long, int>> fieldsOf(Connection& c, const QString& sql) {
    Recordset rs = c.Execute(sql);
    QMap<QString, std::pair<long, int>> out;
    for (long i = 0; i < rs.Fields().Count(); ++i)
      out[rs(i).Name().toUpper()] = {rs(i).DefinedSize(), rs(i).Type()};
    return out;
  }
};

TEST_P(TextWidthTest, FieldsReportTheDeclaredWidth) {
  struct Case {
    const char* sql;
    const char* column;
    long size;
    int type;
  };
  const Case cases[] = {
      {"SELECT * FROM ARTICULOS", "CODIGO", 25, adVarChar},
      {"SELECT * FROM ARTICULOS", "RUBRO", 4, adChar},
      {"SELECT * FROM ARTICULOS", "NOMBRE", 40, isPg() ? adVarChar : adVarWChar},
      {"SELECT * FROM ARTICULOS", "NOTAS", kUnbounded, adVarChar},
      {"SELECT TOP 1 A.CODIGO, R.DESCRIPCION FROM ARTICULOS A INNER JOIN RUBROS R ON R.RUBRO = A.RUBRO",
       "DESCRIPCION", 30, adVarChar},
      {"SELECT CODIGO AS CLAVE FROM ARTICULOS", "CLAVE", 25, adVarChar},
      // through a view (aliased, joined) and a view over a view
      {"SELECT * FROM VT_ARTICULOS", "COD", 25, adVarChar},
      {"SELECT * FROM VT_ARTICULOS", "DESC_RUBRO", 30, adVarChar},
      {"SELECT * FROM VT_CODIGOS", "COD", 25, adVarChar},
  };
  // A connection opened on the finished schema reads the widths from the
  // database; the one that ran the DDL knows them as well.
  Connection fresh;
  fresh.Open(connectionString);
  for (Connection* c : {&fresh, &cn}) {
    for (const Case& k : cases) {
      const auto f = fieldsOf(*c, QString::fromLatin1(k.sql));
      ASSERT_TRUE(f.contains(QString::fromLatin1(k.column))) << k.sql << " " << k.column;
      EXPECT_EQ(f[QString::fromLatin1(k.column)].first, k.size) << k.sql << " " << k.column;
      EXPECT_EQ(f[QString::fromLatin1(k.column)].second, k.type) << k.sql << " " << k.column;
    }
  }
  // A computed text has no width of its own.
  EXPECT_EQ(fieldsOf(cn, QStringLiteral("SELECT RTRIM(CODIGO) AS C FROM ARTICULOS"))[QStringLiteral("C")].first,
            kUnbounded);
}

TEST_P(TextWidthTest, WidthsFollowLaterChangesOfTheSchema) {
  // A column added on this connection, a table made by another one after
  // this one read the widths, inside a transaction.
  EXPECT_EQ(fieldsOf(cn, QStringLiteral("SELECT CODIGO FROM ARTICULOS"))[QStringLiteral("CODIGO")].first, 25);
  exec(QStringLiteral("ALTER TABLE ARTICULOS ADD CUIT varchar(13) NULL"));
  EXPECT_EQ(fieldsOf(cn, QStringLiteral("SELECT CUIT FROM ARTICULOS"))[QStringLiteral("CUIT")].first, 13);

  Connection other;
  other.Open(connectionString);
  other.Execute(QStringLiteral("CREATE TABLE MONEDAS (CODIGO varchar(4) NOT NULL, DESCRIPCION varchar(50) NULL)"));
  other.Execute(QStringLiteral("INSERT INTO MONEDAS (CODIGO) VALUES ('1')"));
  cn.BeginTrans();
  EXPECT_EQ(fieldsOf(cn, QStringLiteral("SELECT * FROM MONEDAS"))[QStringLiteral("DESCRIPCION")].first, 50);
  cn.Execute(QStringLiteral("INSERT INTO MONEDAS (CODIGO) VALUES ('2')"));  // the transaction goes on
  cn.CommitTrans();
  EXPECT_EQ(count(QStringLiteral("MONEDAS")), 2);
}

TEST_P(TextWidthTest, ColumnsSchemaGivesTheDeclaredWidth) {
  Recordset rs = cn.OpenSchema(adSchemaColumns);
  QMap<QString, long> widths;
  for (; !rs.Eof(); rs.MoveNext()) {
    const vb::Variant w = rs("CHARACTER_MAXIMUM_LENGTH").Value();
    widths[rs("TABLE_NAME").Value().toString().toUpper() + u'.' + rs("COLUMN_NAME").Value().toString().toUpper()] =
        w.isNull() ? -1 : long(w.toLong());
  }
  const QMap<QString, long> expected{
      {"ARTICULOS.CODIGO", 25},   {"ARTICULOS.RUBRO", 4},        {"ARTICULOS.NOMBRE", 40},
      {"ARTICULOS.NOTAS", kUnbounded}, {"ARTICULOS.PRECIO", -1}, {"RUBROS.RUBRO", 4},
      {"RUBROS.DESCRIPCION", 30}, {"VT_ARTICULOS.COD", 25},      {"VT_ARTICULOS.NOTAS", kUnbounded},
      {"VT_ARTICULOS.DESC_RUBRO", 30}, {"VT_CODIGOS.COD", 25},
  };
  EXPECT_EQ(widths, expected);
}

INSTANTIATE_TEST_SUITE_P(Backends, TextWidthTest, KT_ADO_BACKENDS);

}  // namespace
