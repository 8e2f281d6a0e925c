#include "CostoProducto.h"

#include "platform/corwprint/Utilidades.h"
#include "platform/ui/FlexGrid.h"

namespace articulos {

namespace {

const corwprint::Utilidades& util() { return corwprint::Utilidades::instancia(); }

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
  // Seconds as the unit keeps the hours exact until the one division.
  const vb::Currency tiempo = util().ValorMoneda(minutos) * 60 + util().ValorMoneda(segundos);
  return valorHora * tiempo / vb::Currency::fromInt(3600);
}

}  // namespace articulos
