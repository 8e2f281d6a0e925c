#include "articles/CostoProducto.h"
#include "data/Accesos.h"

#include "articles/FilasDetalle.h"
#include "articles/costos/RutinasArticulos.h"
#include "platform/corwprint/Utilidades.h"

#include "platform/vb/VbError.h"

#include <cmath>
#include <cstdint>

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
  vb::Currency enMinutos = util().ValorMoneda(minutos);
  const double enteros = std::nearbyint(util().ValorDoble(segundos));
  if (enteros < INT16_MIN || enteros > INT16_MAX) vb::Raise(vb::errOverflow, QStringLiteral("Desbordamiento"));
  return valorHora * MinutosSegundosAHoras(enMinutos, static_cast<std::int16_t>(enteros));
}

}  // namespace articulos
