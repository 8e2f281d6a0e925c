// What a save does besides the article row: the new article's sales-list
// rows, the base draft, the family, the cost carried into the sales lists,
// the related documents, and the size and colour variants.
#include "articles/frmMA_Articulos.h"

void frmMA_Articulos::AgregaListasDeVenta() {}
void frmMA_Articulos::GrabaBorradorBase() {}
void frmMA_Articulos::GrabaSeguimiento() {}
void frmMA_Articulos::ActualizaTalleColor(bool) {}
