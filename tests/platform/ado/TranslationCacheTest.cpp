// Texts run again are not translated again, but a translation that depended
// on what was known of the columns is made anew once that changes.
#include "AdoTestDatabase.h"

#include "platform/ado/Command.h"
#include "platform/ado/Recordset.h"
#include "platform/vb/Variant.h"
#include "platform/vb/VbError.h"

namespace {

using namespace ado;
using adotest::AdoDbTest;

class TranslationCacheTest : public AdoDbTest {};

TEST_P(TranslationCacheTest, TextRunBeforeItsTableExistedIsTranslatedAgainAfterward) {
  // A day-first date text stays a text only where it meets a column known to
  // be text; the column is unknown until its table is made. The names are
  // this test's own: what the translator knows is shared by the process.
  struct Case {
    const char* column;
    std::function<long(const QString&)> count;
  };
  Command cmd;
  cmd.setActiveConnection(cn);
  cmd.setPrepared(true);
  const Case cases[] = {
      {"REFCACHE_EXECUTE", [&](const QString& sql) { return cn.Execute(sql)(0).Value().toLong(); }},
      {"REFCACHE_COMMAND",
       [&](const QString& sql) {
         cmd.setCommandText(sql + QStringLiteral(" AND 1 = ?"));
         return cmd.Execute(nullptr, {vb::Variant(1)})(0).Value().toLong();
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.column);
    const QString column = QLatin1String(c.column) + (isPg() ? QStringLiteral("_PG") : QStringLiteral("_LITE"));
    const QString table = QStringLiteral("T_") + column;
    const QString query = QStringLiteral("SELECT COUNT(*) AS N FROM %1 WHERE %2 = '01/02/2024'").arg(table, column);
    EXPECT_NE(adotest::raisedBy([&] { c.count(query); }).Number, 0);  // no table yet
    exec(QStringLiteral("CREATE TABLE %1 (%2 varchar(20) NULL)").arg(table, column));
    exec(QStringLiteral("INSERT INTO %1 (%2) VALUES ('01/02/2024')").arg(table, column));
    EXPECT_EQ(c.count(query), 1);
    EXPECT_EQ(c.count(query), 1);
  }
}

INSTANTIATE_TEST_SUITE_P(Backends, TranslationCacheTest, KT_ADO_BACKENDS);

}  // namespace
