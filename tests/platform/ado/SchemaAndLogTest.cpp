// The tables and columns schemas, and the log of statements as the program wrote them.
#include "AdoTestDatabase.h"

#include "platform/ado/Recordset.h"
#include "platform/ado/StatementLog.h"
#include "platform/vb/Variant.h"
#include "platform/vb/VbError.h"

#include <QMap>

namespace {

using namespace ado;
using adotest::AdoDbTest;

class SchemaTest : public AdoDbTest {
 protected:
  void SetUp() override {
    AdoDbTest::SetUp();
    if (IsSkipped()) return;
    exec(QStringLiteral("CREATE TABLE TA_USUARIOS (ID int IDENTITY(1,1) PRIMARY KEY, NOMBRE varchar(30) NOT NULL, "
                        "CLAVE varchar(20) NULL, ADMINISTRADOR bit NULL, LIMITE money NULL, ALTA datetime NULL, "
                        "FACTOR decimal(18,6) NULL)"));
    exec(QStringLiteral("CREATE VIEW VT_USUARIOS AS SELECT ID, NOMBRE FROM TA_USUARIOS"));
  }
};

TEST_P(SchemaTest, TablesSchemaListsTablesAndViews) {
  Recordset rs = cn.OpenSchema(adSchemaTables);
  QMap<QString, QString> types;
  for (; !rs.Eof(); rs.MoveNext()) types[rs("TABLE_NAME").Value().toString().toUpper()] = rs("TABLE_TYPE").Value().toString();
  EXPECT_EQ(types, (QMap<QString, QString>{{"TA_USUARIOS", "TABLE"}, {"VT_USUARIOS", "VIEW"}}));

  rs = cn.OpenSchema(adSchemaTables, {QString(), QString(), QStringLiteral("ta_usuarios")});
  EXPECT_EQ(rs.RecordCount(), 1);
  rs = cn.OpenSchema(adSchemaTables, {QString(), QString(), QString(), QStringLiteral("VIEW")});
  EXPECT_EQ(rs.RecordCount(), 1);
}

TEST_P(SchemaTest, ColumnsSchemaGivesNamesAndAdoTypesInOrder) {
  Recordset rs = cn.OpenSchema(adSchemaColumns, {cn.DefaultDatabase(), QString(), QStringLiteral("TA_USUARIOS")});
  QStringList names;
  QList<int> types;
  for (; !rs.Eof(); rs.MoveNext()) {
    names << rs("COLUMN_NAME").Value().toString().toUpper();
    types << rs("DATA_TYPE").Value().toLong();
  }
  EXPECT_EQ(names, QStringList({"ID", "NOMBRE", "CLAVE", "ADMINISTRADOR", "LIMITE", "ALTA", "FACTOR"}));
  ASSERT_EQ(types.size(), 7);
  EXPECT_EQ(types[0], adInteger);
  EXPECT_EQ(types[1], adChar);  // texts as the provider's schema gives them
  EXPECT_EQ(types[3], adBoolean);
  EXPECT_EQ(types[4], adCurrency);
  EXPECT_EQ(types[5], adDBTimeStamp);
  EXPECT_EQ(types[6], adNumeric);

  rs = cn.OpenSchema(adSchemaColumns, {QStringLiteral("otra_base"), QString(), QStringLiteral("TA_USUARIOS")});
  EXPECT_EQ(rs.RecordCount(), 0);
  rs = cn.OpenSchema(adSchemaColumns, {QString(), QString(), QStringLiteral("TA_USUARIOS"), QStringLiteral("clave")});
  EXPECT_EQ(rs.RecordCount(), 1);
}

TEST_P(SchemaTest, StatementLogKeepsTheTextAsWritten) {
  StatementLog::enable();
  StatementLog::clear();
  const QString query = QStringLiteral("SELECT TOP 1 * FROM TA_USUARIOS with(nolock) WHERE LTRIM(RTRIM(NOMBRE)) ='ADMIN' ");
  cn.Execute(query);
  Recordset rs;
  rs.Open(QStringLiteral("select getdate() as fecha"), cn);
  EXPECT_NE(adotest::raisedBy([&] { cn.Execute(QStringLiteral("DELETE TA_USUARIOS WHERE NOEXISTE = 1")); }).Number, 0);
  const QList<StatementLog::Entry> entries = StatementLog::entries();
  StatementLog::disable();
  ASSERT_EQ(entries.size(), 3);
  EXPECT_EQ(entries[0].text, query);
  EXPECT_EQ(entries[0].connection, cn.Name());
  EXPECT_EQ(entries[1].text, "select getdate() as fecha");
  EXPECT_EQ(entries[2].text, "DELETE TA_USUARIOS WHERE NOEXISTE = 1");
  // Each carries its time, a failed one too; together they are the log's time.
  qint64 total = 0;
  for (const StatementLog::Entry& e : entries) {
    EXPECT_GT(e.nanos, 0) << e.text.toStdString();
    total += e.nanos;
  }
  EXPECT_DOUBLE_EQ(StatementLog::seconds(), double(total) / 1e9);

  cn.Execute(query);  // switched off: nothing more is kept
  EXPECT_EQ(StatementLog::entries().size(), 3);
  StatementLog::clear();
}

INSTANTIATE_TEST_SUITE_P(Backends, SchemaTest, KT_ADO_BACKENDS);

}  // namespace
