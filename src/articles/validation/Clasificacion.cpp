// Supplier, accounts, classification, barcodes, VAT, policy, family and the
// description of the article.
#include "articles/frmMA_Articulos.h"

#include "articles/validation/CasoValidacion.h"

void frmMA_Articulos::casoCuentaProveedor(CasoValidacion&) {}
void frmMA_Articulos::casoCuentaContable(CasoValidacion&) {}
void frmMA_Articulos::casoTasaIva(CasoValidacion&) {}
void frmMA_Articulos::casoDescripcion(CasoValidacion&) {}
void frmMA_Articulos::casoPoliticaPrecios(CasoValidacion&) {}
void frmMA_Articulos::casoFamilia(CasoValidacion&) {}
void frmMA_Articulos::casoUtilidad(CasoValidacion&) {}
void frmMA_Articulos::casoCodigoBarra(CasoValidacion&) {}
void frmMA_Articulos::casoCodigoArtProveedor(CasoValidacion&) {}
void frmMA_Articulos::casoRubro(CasoValidacion&) {}
void frmMA_Articulos::casoNLCCuentaProveedor(CasoValidacion&) {}
