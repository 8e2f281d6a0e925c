#pragma once
// The cost of a finished product from the rows of its components and tasks
// grids: the row costs as amounts (a row without one counts 0), added as
// fixed-point amounts.
#include "platform/vb/Currency.h"

#include <QString>

namespace articulos {

class FilasDetalle;

// Components in quantity mode add their row costs; in percentage mode they
// carry none and only the tasks count.
vb::Currency CostoConInsumos(const FilasDetalle& insumos, const FilasDetalle& tareas, bool porPorcentaje);

// The total of the components' percentages.
double SumaPorcentajes(const FilasDetalle& insumos);

// A task's cost: the cost of one hour times the time in hours, with the
// seconds taken whole and minutes and hours kept at four decimals; empty
// minutes or seconds count as 0.
vb::Currency CostoTarea(vb::Currency valorHora, const QString& minutos, const QString& segundos);

}  // namespace articulos
