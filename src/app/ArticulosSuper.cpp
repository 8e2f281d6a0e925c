#include "ArticulosSuper.h"

#include "ControlAcceso.h"
#include "EstadoApp.h"
#include "Tarifario.h"

#include "articles/widgets/EstadoArticulos.h"
#include "articles_super/widgets/FrmMA_ArticulosSuper.h"
#include "pricelists/PoliticasPrecios.h"

bool MainArticulosSuper() {
  EstadoArticulos& articulos = estadoArticulos();
  articulos.ClaveEstacion = [] { return estadoApp().gClaveEstacion; };
  articulos.FinalizaAplicacion = &FinalizaAplicacion;
  // "Ver comprobante" of the stock card is left without a printer: with no
  // report engine in this version the voucher's report could only end in a
  // notice for each report file it looks for, and nothing shown. The window
  // then says once that it is not available.
  if (!IniciarPrograma()) return false;
  // The class prices are rounded with the shop's step, as in the price lists.
  CargarRedondeoPrecios();
  // The window of the run; it ends the program when it closes.
  auto* ventana = new FrmMA_ArticulosSuper;
  ventana->setAttribute(Qt::WA_DeleteOnClose);
  ventana->show();
  return true;
}
