#pragma once
// The code-search control's tests: the program's schema on SQLite (or
// PostgreSQL through KT_TEST_PG) and a small host window with a coded box.
#include "lookup/widgets/BusquedaCodigo.h"
#include "support/BaseDatosPrueba.h"

#include <QLineEdit>
#include <QWidget>
#include <memory>

namespace busqprueba {

using ktprueba::Motor;

class PruebaBusqueda : public ktprueba::BaseDatosPrueba {
 protected:
  PruebaBusqueda();
  void despuesDeAbrir() override;
  void TearDown() override;

  // A host window with one coded box of the tag and the control over it, on
  // the test database; the search runs without waiting between keys.
  void armarVentana(const QString& tag);
  // Types the text into the control's box and lets the pending search run.
  void tipear(const QString& texto);
  // Statements of the control's searches logged since the last call.
  QStringList busquedas();

  std::unique_ptr<QWidget> ventana;
  QLineEdit* caja = nullptr;
  lookup::BusquedaCodigo* control = nullptr;
  int elegidos = 0;  // CodigoSeleccionado raised
};

}  // namespace busqprueba
