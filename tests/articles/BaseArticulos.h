#pragma once
// The article master's tests run on the shared test database with the demo
// business (SQLite, or PostgreSQL through KT_TEST_PG), gDB open on it and the
// user ADMIN logged in (ADMIN has the price right, CAJERO has not). Demo
// article codes are the numbers from 1 up, right-aligned to 25.
#include "support/BaseDatosPrueba.h"

#include "data/DB_Dll.h"

#include <QString>
#include <QStringList>
#include <initializer_list>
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
  // Sales lists "  81" (prices with VAT), "  82" (without) and "  83" (no
  // rows yet), and purchase list "  81" (without), until the test ends: the
  // lists with a flag hold a row of the article `otro`.
  void listasPorIva(const QString& otro);
  // Runs in TearDown, last given first: what a test changed in the shared
  // PostgreSQL database is put back.
  void alTerminar(const QString& tsql) { restaurar_.prepend(tsql); }

  // A point of sale for the test's replication, named `destino`: before
  // gDB opens, a copy of the demo file on SQLite, or a database of the
  // program's schema with the tables `vaciar` emptied on PostgreSQL; once
  // gDB is open, registered in V_TA_TPV under `codigo` (until the test ends).
  void prepararPuntoDeVenta(const QString& destino, std::initializer_list<const char*> vaciar);
  void registrarPuntoDeVenta(const QString& codigo, const QString& destino);
  // Its database, opened on first use and closed when the test ends.
  DB_Dll& puntoDeVenta(const QString& destino);

  // The engine refuses `operacion` ("UPDATE", "INSERT", "DELETE") on `tabla` for the
  // article `codigo` until the test ends (or quitarRechazos).
  void rechazarEscrituras(const QString& operacion, const QString& tabla, const QString& codigo);
  void quitarEscriturasRechazadas();

  int finalizadas = 0;
  std::unique_ptr<frmMA_Articulos> ventana_;
  std::unique_ptr<DB_Dll> tpv_;

 private:
  QStringList restaurar_;
  QStringList rechazos_;
};

}  // namespace articulosprueba
