#pragma once
// Start-up tests run on the shared test database with the demo business
// (SQLite, or PostgreSQL through KT_TEST_PG, whose session and audit rows are
// emptied before each test). gDB stays closed: the start opens it. Each test
// also gets a program end that only counts.
#include "support/BaseDatosPrueba.h"

#include <memory>

namespace basedemo {

using ktprueba::Motor;
using ktprueba::nombreMotor;

class PruebaDemo : public ktprueba::BaseDatosPrueba {
 protected:
  PruebaDemo();
  ~PruebaDemo() override;
  void antesDeAbrir() override;
  void TearDown() override;

  QString lanzamiento(const QString& usuario, const QString& clave) const;
  // Opens gDB on the demo database as the start does, with the user given.
  void abrirGDB(const QString& usuario = QStringLiteral("ADMIN"));

  // A connection of the test's own, to look at what the program wrote;
  // ejecutar and valor go through it.
  ado::Connection& control();
  ado::Connection& conexion() override { return control(); }
  // Unlike the shared fixture's, takes the whole counting statement.
  long contar(const QString& sql);

  // Times the program asked for its end.
  int terminado = 0;

 private:
  std::unique_ptr<ado::Connection> control_;
};

}  // namespace basedemo
