#pragma once
// The database tests of the look-ups: the program's schema on SQLite, or on
// PostgreSQL through KT_TEST_PG (the tables these tests fill are emptied
// before each test there).
#include "support/BaseDatosPrueba.h"

namespace baselookup {

using ktprueba::Motor;
using ktprueba::nombreMotor;

class PruebaLookup : public ktprueba::BaseDatosPrueba {
 protected:
  PruebaLookup();
  void antesDeAbrir() override;
};

}  // namespace baselookup
