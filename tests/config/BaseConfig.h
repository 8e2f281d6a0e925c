#pragma once
// The settings and window-state tests run on a SQLite file built from the
// program's schema in the test's program folder and, when KT_TEST_PG holds a
// libpq conninfo ("host=127.0.0.1 port=5442 user=postgres"), on a PostgreSQL
// database this process builds once (its tables emptied before each test)
// and drops at the end. Each test starts with a fresh session whose gDB is
// open on that database, message boxes scripted and the statement log on.
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>
#include <ostream>
#include <string>

class DB_Dll;

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace baseconfig {

enum class Motor { Sqlite, Postgres };

std::string nombreMotor(const ::testing::TestParamInfo<Motor>& info);

class BaseConfig : public ::testing::TestWithParam<Motor> {
 protected:
  void SetUp() override;
  void TearDown() override;

  bool esPg() const { return GetParam() == Motor::Postgres; }
  DB_Dll& db();
  // Opens gDB of the current session (and, with `estadisticas`, the
  // statistics connection) on the test database.
  void abrir(bool estadisticas = false);
  // A new session on the same database, as the next run of the program.
  void nuevaSesion();
  // T-SQL through the test's own connection; fails the test when it fails.
  void ejecutar(const QString& tsql);
  // The first column of the first row as text ("NULL" for null, "" for no row).
  QString valor(const QString& sql);
  long contar(const QString& tablaYCondicion);
  // Statements logged since the last call (or since the test began).
  QStringList sentencias();
  // Runs SQL in the database's own dialect, outside the program's layer
  // (triggers and other things its dialect has no words for).
  void nativo(const QString& sqlite, const QString& postgres);
};

}  // namespace baseconfig

#define KT_MOTORES ::testing::Values(baseconfig::Motor::Sqlite, baseconfig::Motor::Postgres), baseconfig::nombreMotor
