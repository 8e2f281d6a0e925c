// Saving and deleting an article: the article row and its satellites are
// collected as statements and run as one transaction.
#include "articles/frmMA_Articulos.h"

void frmMA_Articulos::ActualizarDatos() { CampoInvalido = true; }
