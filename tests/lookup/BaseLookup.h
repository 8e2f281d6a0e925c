#pragma once
// The database tests of the look-ups: the program's schema on SQLite, or on
// PostgreSQL through KT_TEST_PG (the tables these tests fill are emptied
// before each test there).
#include "support/BaseDatosPrueba.h"

#include "platform/corwprint/ProveedorFilas.h"

#include <QList>
#include <functional>

class QWidget;

namespace baselookup {

using ktprueba::Motor;
using ktprueba::nombreMotor;

class PruebaLookup : public ktprueba::BaseDatosPrueba {
 protected:
  PruebaLookup();
  void antesDeAbrir() override;
  void TearDown() override;

  // SQL in the engine's own dialect on the program's connection; every row's
  // first column (of SQLite's EXPLAIN QUERY PLAN, its detail).
  QStringList nativo(const QString& sql);
};

// The look-up window's rows read from gDB as the program reads them, with
// every request and its rows kept for the test.
class FilasRegistradas : public corwprint::ProveedorFilas {
 public:
  corwprint::ResultadoConsulta Consultar(const corwprint::PedidoConsulta& pedido) override;
  QList<corwprint::PedidoConsulta> pedidos;
  QList<corwprint::ResultadoConsulta> resultados;
  // The trimmed values of one column of the last rows shown ("" when none).
  QStringList ofrecidos(const QString& columna) const;
};

// Plugs a FilasRegistradas into the look-up window (removed at TearDown).
std::shared_ptr<FilasRegistradas> registrarFilas();

// A modal answer for the look-up window: selects the row whose column
// `columna` holds `valor` (trimmed) and accepts; no such row: cancels.
std::function<void(QWidget*)> elegirFila(const QString& columna, const QString& valor);

}  // namespace baselookup
