// Units and coefficients, and the cells of the components and tasks grids.
#include "articles/frmMA_Articulos.h"

#include "articles/validation/CasoValidacion.h"

void frmMA_Articulos::casoInsumoDescripcion(CasoValidacion&) {}
void frmMA_Articulos::casoInsumoArticulo(CasoValidacion&) {}
void frmMA_Articulos::casoInsumoUnidad(CasoValidacion&) {}
void frmMA_Articulos::casoInsumoClase(CasoValidacion&) {}
void frmMA_Articulos::casoInsumoCantidad(CasoValidacion&) {}
void frmMA_Articulos::casoIdUnidad(CasoValidacion&) {}
void frmMA_Articulos::casoTareaArticulo(CasoValidacion&) {}
void frmMA_Articulos::casoTareaMinutos(CasoValidacion&) {}
void frmMA_Articulos::casoTareaSegundos(CasoValidacion&) {}
void frmMA_Articulos::casoUnidadMedida(CasoValidacion&) {}
void frmMA_Articulos::casoCoeficiente(CasoValidacion&) {}
void frmMA_Articulos::casoCoefEAN(CasoValidacion&) {}
