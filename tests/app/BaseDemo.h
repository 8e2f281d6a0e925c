#pragma once
// Start-up tests run on the demo database that kt-initdb builds: on SQLite a
// copy of it in the test's program folder, and on PostgreSQL, when
// KT_TEST_PG holds a libpq conninfo ("host=127.0.0.1 port=5445
// user=postgres"), one database this test process creates and drops at the
// end (its session and audit rows are emptied before each test). Each test
// gets a fresh session, scripted dialogs and a program end that only counts.
#include <QString>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>
#include <string>

namespace ado {
class Connection;
}

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace basedemo {

enum class Motor { Sqlite, Postgres };
std::string nombreMotor(const ::testing::TestParamInfo<Motor>& info);

class PruebaDemo : public ::testing::TestWithParam<Motor> {
 protected:
  PruebaDemo();
  ~PruebaDemo() override;
  void SetUp() override;
  void TearDown() override;

  bool esPg() const { return GetParam() == Motor::Postgres; }
  // The server and database as a launch text names them.
  QString servidor() const { return servidor_; }
  QString base() const { return base_; }
  QString lanzamiento(const QString& usuario, const QString& clave) const;
  // Opens gDB on the demo database as the start does, with the user given.
  void abrirGDB(const QString& usuario = QStringLiteral("ADMIN"));

  // A connection of the test's own, to look at what the program wrote.
  ado::Connection& control();
  QString valor(const QString& sql);  // first column of the first row; "NULL"; "" when no row
  long contar(const QString& sql);
  void ejecutar(const QString& sql);

  // Times the program asked for its end.
  int terminado = 0;

 private:
  QString servidor_;
  QString base_;
  std::unique_ptr<ado::Connection> control_;
};

}  // namespace basedemo

#define KT_MOTORES ::testing::Values(basedemo::Motor::Sqlite, basedemo::Motor::Postgres), basedemo::nombreMotor
