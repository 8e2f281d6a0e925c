#include "GrillaLineas.h"

const lineas::LineaArticulo& GrillaLineas::linea() const {
  static const lineas::LineaArticulo vacia;
  return lineas_.existe(row_ - 1) ? lineas_[row_ - 1] : vacia;
}
