// Routines of the price tab and of the validation frame that the
// classification cases start. Until those parts of the window bring their
// own, they leave the window as it is.
#include "articles/frmMA_Articulos.h"

#include "articles/validation/CasoValidacion.h"

void frmMA_Articulos::EnfocaProveedor() {}
