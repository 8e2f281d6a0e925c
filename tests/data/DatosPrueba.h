#pragma once
// The data-access tests run on a SQLite file in the test's program folder and,
// when KT_TEST_PG holds a libpq conninfo ("host=127.0.0.1 port=5441
// user=postgres"), on a PostgreSQL database this test process creates once
// and drops at the end. Each test gets a fresh session whose gDB is open on a
// database holding the small fixture below, with message boxes scripted and
// the statement log on.
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>
#include <ostream>
#include <string>

class DB_Dll;

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace datosprueba {

enum class Motor { Sqlite, Postgres };

std::string nombreMotor(const ::testing::TestParamInfo<Motor>& info);

// The libpq conninfo item of KT_TEST_PG ("" when absent).
QString itemPg(const QString& clave);

// Runs SQL as the server's administrator on the test database (PostgreSQL).
bool adminPg(const QString& sql, QString* error = nullptr, bool enMantenimiento = false);
QString nombreBasePg();

class PruebaBase : public ::testing::TestWithParam<Motor> {
 protected:
  void SetUp() override;
  void TearDown() override;

  bool esPg() const { return GetParam() == Motor::Postgres; }
  // Times the program was asked to end (the test's stand-in does nothing else).
  int terminado = 0;
  DB_Dll& db();
  // T-SQL through the connection itself; fails the test when it fails.
  void ejecutar(const QString& tsql);
  // The first column of the first row as text ("NULL" for null, "" for no row).
  QString valor(const QString& sql);
  long contar(const QString& tabla);
  // Statements logged since the last call (or since the test began).
  QStringList sentencias();
};

}  // namespace datosprueba

#define KT_MOTORES ::testing::Values(datosprueba::Motor::Sqlite, datosprueba::Motor::Postgres), datosprueba::nombreMotor
