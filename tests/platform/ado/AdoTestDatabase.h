#pragma once
// Databases for the data layer's tests: a temporary SQLite file in the test's
// program folder, or a PostgreSQL database of this test process on the server
// KT_TEST_PG names (a libpq conninfo such as "host=127.0.0.1 port=5439
// user=postgres"); PostgreSQL cases skip when it is not set.
#include "platform/ado/Connection.h"
#include "platform/ado/FieldInfo.h"

#include "platform/vb/VbError.h"

#include <QString>
#include <QVariant>
#include <functional>
#include <gtest/gtest.h>
#include <ostream>

// Readable QString values in failure messages.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace ado {
class RecordsetBuffer;
}

namespace adotest {

enum class Db { Sqlite, Postgres };

std::string dbName(const ::testing::TestParamInfo<Db>& info);

// The error the step raises; Number 0 when it raises none.
vb::VbError raisedBy(const std::function<void()>& step);

// The connection string of an empty database of that kind; empty, with the
// reason, when the kind is not available here.
QString freshDatabase(Db db, QString* skipReason);

// A value with its type, in a form that tells every difference (NaN, time zones, bytes).
QString shown(const QVariant& v);
// A column's whole description.
QString shown(const ado::FieldInfo& f);
// The same columns and the same values of the same types, `reference` read the
// usual way and `other` another.
void expectSameRows(const ado::RecordsetBuffer& reference, const ado::RecordsetBuffer& other);

// The libpq conninfo of KT_TEST_PG split into its items.
QString pgItem(const QString& key);
// Runs a statement on the maintenance database of that server.
bool pgAdmin(const QString& sql, QString* error);

// A test with an open connection to a fresh database of the parameter's kind.
class AdoDbTest : public ::testing::TestWithParam<Db> {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Runs T-SQL that must succeed.
  void exec(const QString& tsql);
  // Rows of a table, counted through the connection.
  long count(const QString& table);
  bool isPg() const { return GetParam() == Db::Postgres; }

  QString connectionString;
  ado::Connection cn;
};

}  // namespace adotest

#define KT_ADO_BACKENDS ::testing::Values(adotest::Db::Sqlite, adotest::Db::Postgres), adotest::dbName
