// "CARGA RAPIDA": the quick creation window, whose last saved article is
// then loaded here.
#include "articles/widgets/frmMA_Articulos.h"

#include "articles/widgets/quick/FrmArtAlta.h"

void frmMA_Articulos::CmdBaseMaestra_Click() { articulos::CargaRapida(*this); }
