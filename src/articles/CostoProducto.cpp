#include "CostoProducto.h"
#include "data/Accesos.h"

#include "platform/corwprint/Utilidades.h"
#include "platform/ui/FlexGrid.h"

#include <cmath>

namespace articulos {

namespace {

using accesos::util;

vb::Currency sumaColumna(const ui::FlexGrid& grilla, int columna) {
  vb::Currency total;
  for (int r = grilla.FixedRows(); r < grilla.Rows(); ++r) total += util().ValorMoneda(grilla.TextMatrix(r, columna));
  return total;
}

}  // namespace

vb::Currency CostoConInsumos(const ui::FlexGrid& insumos, const ui::FlexGrid& tareas, bool porPorcentaje) {
  vb::Currency total;
  if (!porPorcentaje) total += sumaColumna(insumos, kColCostoInsumo);
  total += sumaColumna(tareas, kColCostoTarea);
  return total;
}

double SumaPorcentajes(const ui::FlexGrid& insumos) { return sumaColumna(insumos, 3).toDouble(); }

vb::Currency CostoTarea(vb::Currency valorHora, const QString& minutos, const QString& segundos) {
  // Whole seconds become minutes and the minutes hours, each step kept at
  // four decimals, as every other routine of the suite turns time into hours.
  const double enteros = std::nearbyint(util().ValorDoble(segundos));
  const vb::Currency enMinutos = util().ValorMoneda(minutos) + vb::Currency::fromDouble(enteros / 60.0);
  return valorHora * vb::Currency::fromDouble(enMinutos.toDouble() / 60.0);
}

}  // namespace articulos
