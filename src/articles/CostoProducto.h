#pragma once
// The cost of a finished product from its components and tasks grids: the
// row costs are read back from the cells (an empty cell reads 0) and added as
// fixed-point amounts.
#include "platform/vb/Currency.h"

#include <QString>

namespace ui {
class FlexGrid;
}

namespace articulos {

// The cost column of the components grid (5) and of the tasks grid (4).
inline constexpr int kColCostoInsumo = 5;
inline constexpr int kColCostoTarea = 4;

// Components in quantity mode add their row costs; in percentage mode they
// carry none and only the tasks count.
vb::Currency CostoConInsumos(const ui::FlexGrid& insumos, const ui::FlexGrid& tareas, bool porPorcentaje);

// The total of the percentages of the components grid (column 3).
double SumaPorcentajes(const ui::FlexGrid& insumos);

// A task's cost: the cost of one hour times the time in hours, with the
// seconds taken whole and minutes and hours kept at four decimals; empty
// minutes or seconds count as 0.
vb::Currency CostoTarea(vb::Currency valorHora, const QString& minutos, const QString& segundos);

}  // namespace articulos
