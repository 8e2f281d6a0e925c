#pragma once
// The article master's tests run on the shared test database with the demo
// business (SQLite, or PostgreSQL through KT_TEST_PG), gDB open on it and the
// user ADMIN logged in (ADMIN has the price right, CAJERO has not). Demo
// article codes are the numbers from 1 up, right-aligned to 25.
#include "support/BaseDatosPrueba.h"

#include <QString>
#include <QStringList>
#include <memory>

class frmMA_Articulos;

namespace articulosprueba {

// A demo article code as stored.
QString codigoDemo(int numero);

class PruebaArticulos : public ktprueba::BaseDatosPrueba {
 protected:
  PruebaArticulos();
  void despuesDeAbrir() override;
  void TearDown() override;

  // A new window, its load handling run for the logged-in user.
  frmMA_Articulos& ventana(const QString& usuario = QStringLiteral("ADMIN"));
  // A setting of group DATOS for this test (put back afterwards).
  void configurar(const QString& clave, const QString& valor);
  // Runs in TearDown, last given first: what a test changed in the shared
  // PostgreSQL database is put back.
  void alTerminar(const QString& tsql) { restaurar_.prepend(tsql); }

  int finalizadas = 0;
  std::unique_ptr<frmMA_Articulos> ventana_;

 private:
  QStringList restaurar_;
};

}  // namespace articulosprueba
