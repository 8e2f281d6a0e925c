#pragma once
// The grid tests run on the shared test database with the demo business
// (SQLite, or PostgreSQL through KT_TEST_PG), gDB open on it as an
// administrator.
#include "support/BaseDatosPrueba.h"

#include <QWidget>
#include <memory>

class CvDbGrid;

namespace gridprueba {

using ktprueba::Motor;
using ktprueba::nombreMotor;

// The retail list of the demo: about 400 rows.
inline const QString kLista = QStringLiteral("   1");

class PruebaGrid : public ktprueba::BaseDatosPrueba {
 protected:
  PruebaGrid();
  void antesDeAbrir() override;
  void despuesDeAbrir() override;
  void TearDown() override;

  // The first of columna(): a failing query fails the test but lets it go on.
  QString valor(const QString& sql);

  // A grid on a window of its own, set up as the price-list window sets it.
  CvDbGrid& grilla(const QString& sql, int pageSize, const QString& clave = QStringLiteral("ID"));
  // The key column (the grid's last column) of every data row of the page.
  QStringList clavesDePagina() const;

  std::unique_ptr<QWidget> ventana_;
  CvDbGrid* grilla_ = nullptr;
};

}  // namespace gridprueba
