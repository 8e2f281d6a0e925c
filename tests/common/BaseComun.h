#pragma once
// The database tests of the common routines run on the shared test database
// with the program's schema (SQLite, or PostgreSQL through KT_TEST_PG, whose
// tables these tests write are emptied before each test).
#include "support/BaseDatosPrueba.h"

namespace basecomun {

using ktprueba::Motor;
using ktprueba::nombreMotor;

class PruebaBase : public ktprueba::BaseDatosPrueba {
 protected:
  PruebaBase();
  void antesDeAbrir() override;

  // SQL straight to the PostgreSQL server, outside the program's dialect.
  bool ejecutarPg(const QString& sql, QString* error = nullptr);
};

}  // namespace basecomun
