#pragma once
// The settings and window-state tests run on the shared test database with
// the program's schema (SQLite, or PostgreSQL through KT_TEST_PG, whose
// settings tables are emptied before each test).
#include "support/BaseDatosPrueba.h"

namespace baseconfig {

using ktprueba::Motor;
using ktprueba::nombreMotor;

class BaseConfig : public ktprueba::BaseDatosPrueba {
 protected:
  BaseConfig();
  void antesDeAbrir() override;

  // Opens gDB of the current session (and, with `estadisticas`, the
  // statistics connection) on the test database.
  void abrir(bool estadisticas = false);
  // A fresh program (every layer's state anew) on the same database, as the
  // next run of the program.
  void nuevaSesion();
  // Runs SQL in the database's own dialect, outside the program's layer
  // (triggers and other things its dialect has no words for).
  void nativo(const QString& sqlite, const QString& postgres);
  // From here on, inserting into TA_CONFIG_FORM a value that holds "FALLA" fails.
  void fallaElInsertDeFALLA();
};

}  // namespace baseconfig
