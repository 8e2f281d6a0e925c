#pragma once
// The data-access tests run on the shared test database, empty (SQLite, or
// PostgreSQL through KT_TEST_PG), with the small fixture of DatosPrueba.cpp
// made before each test through the connection itself.
#include "support/BaseDatosPrueba.h"

namespace datosprueba {

using ktprueba::Motor;
using ktprueba::nombreMotor;

// Runs SQL as the server's administrator on the test database (PostgreSQL).
bool adminPg(const QString& sql, QString* error = nullptr, bool enMantenimiento = false);
QString nombreBasePg();

class PruebaBase : public ktprueba::BaseDatosPrueba {
 protected:
  PruebaBase();
  void antesDeAbrir() override;
  void despuesDeAbrir() override;
  void TearDown() override;

  // Times the program was asked to end (the test's stand-in does nothing else).
  int terminado = 0;
};

}  // namespace datosprueba
