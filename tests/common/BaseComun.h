#pragma once
// The database tests of the common routines run on the program's own schema
// (kt-initdb): a SQLite file copied into each test's program folder, and,
// when KT_TEST_PG holds a libpq conninfo ("host=127.0.0.1 port=5443
// user=postgres"), a PostgreSQL database this test process builds once and
// drops at the end. Each test gets a fresh session whose gDB is open on it,
// message boxes scripted and the statement log on.
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>
#include <ostream>
#include <string>

class DB_Dll;

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace basecomun {

enum class Motor { Sqlite, Postgres };

std::string nombreMotor(const ::testing::TestParamInfo<Motor>& info);

class PruebaBase : public ::testing::TestWithParam<Motor> {
 protected:
  void SetUp() override;
  void TearDown() override;

  bool esPg() const { return GetParam() == Motor::Postgres; }
  DB_Dll& db();
  // T-SQL through the connection itself; fails the test when it fails.
  void ejecutar(const QString& tsql);
  // SQL straight to the PostgreSQL server, outside the program's dialect.
  bool ejecutarPg(const QString& sql, QString* error = nullptr);
  // The first column of the first row as text ("NULL" for null, "" for no row).
  QString valor(const QString& sql);
  long contar(const QString& tabla);
  // Statements logged since the last call (or since the test began).
  QStringList sentencias();
};

}  // namespace basecomun

#define KT_MOTORES ::testing::Values(basecomun::Motor::Sqlite, basecomun::Motor::Postgres), basecomun::nombreMotor
