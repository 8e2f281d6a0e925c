// The article's unit equivalences, components and tasks as statements of
// the save, and the first cost of its stock rows.
#include "articles/frmMA_Articulos.h"

void frmMA_Articulos::AgregaEquivalencias() {}
void frmMA_Articulos::CopiaEquivalenciasParaTodos() {}
void frmMA_Articulos::AgregaInsumos() {}
void frmMA_Articulos::AgregaTareas() {}
void frmMA_Articulos::CorrigeCostoStock() {}
