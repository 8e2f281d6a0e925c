#include "Articulos.h"

#include "ControlAcceso.h"
#include "EstadoApp.h"
#include "Tarifario.h"

#include "articles/widgets/EstadoArticulos.h"
#include "articles/widgets/frmMA_Articulos.h"
#include "pricelists/PoliticasPrecios.h"

bool MainArticulos() {
  EstadoArticulos& articulos = estadoArticulos();
  articulos.ClaveEstacion = [] { return estadoApp().gClaveEstacion; };
  articulos.FinalizaAplicacion = &FinalizaAplicacion;
  if (!IniciarPrograma()) return false;
  // The class prices are rounded with the shop's step, as in the price lists.
  CargarRedondeoPrecios();
  frmMA_Articulos& ventana = Articulos();
  ventana.setAttribute(Qt::WA_DeleteOnClose);
  ventana.show();
  return true;
}
