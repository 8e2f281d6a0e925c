// Cost, class prices, markups, discounts and the recomputation of the
// article's prices.
#include "articles/frmMA_Articulos.h"

#include "articles/validation/CasoValidacion.h"

void frmMA_Articulos::casoCosto(CasoValidacion&) {}
void frmMA_Articulos::casoPrecio(CasoValidacion&) {}
void frmMA_Articulos::casoUtilidadClase(CasoValidacion&) {}
void frmMA_Articulos::casoDescuento(CasoValidacion&) {}
void frmMA_Articulos::RecalcularPrecios() {}

// The margin box by price policy and the net-of-VAT labels.
void frmMA_Articulos::UtilidadEnabled() {}
void frmMA_Articulos::MuestraPreciosSinIva() {}
