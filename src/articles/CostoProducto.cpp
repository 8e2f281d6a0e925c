#include "CostoProducto.h"
#include "data/Accesos.h"

#include "articles/FilasDetalle.h"
#include "platform/corwprint/Utilidades.h"

#include <cmath>

namespace articulos {

namespace {

using accesos::util;

}  // namespace

vb::Currency CostoConInsumos(const FilasDetalle& insumos, const FilasDetalle& tareas, bool porPorcentaje) {
  vb::Currency total;
  if (!porPorcentaje) total += insumos.Suma(ColumnasInsumos::Costo);
  total += tareas.Suma(ColumnasTareas::Costo);
  return total;
}

double SumaPorcentajes(const FilasDetalle& insumos) { return insumos.Suma(ColumnasInsumos::Cantidad).toDouble(); }

vb::Currency CostoTarea(vb::Currency valorHora, const QString& minutos, const QString& segundos) {
  // Whole seconds become minutes and the minutes hours, each step kept at
  // four decimals, as every other routine of the suite turns time into hours.
  const double enteros = std::nearbyint(util().ValorDoble(segundos));
  const vb::Currency enMinutos = util().ValorMoneda(minutos) + vb::Currency::fromDouble(enteros / 60.0);
  return valorHora * vb::Currency::fromDouble(enMinutos.toDouble() / 60.0);
}

}  // namespace articulos
