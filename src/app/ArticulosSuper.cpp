#include "ArticulosSuper.h"

#include "ControlAcceso.h"
#include "EstadoApp.h"
#include "Tarifario.h"

#include "articles/widgets/EstadoArticulos.h"
#include "articles_super/widgets/FrmMA_ArticulosSuper.h"
#include "data/DB_Dll.h"
#include "data/Sesion.h"
#include "pricelists/PoliticasPrecios.h"
#include "printing/EstadoImpresion.h"
#include "printing/ImprimirCpteGenerico.h"

bool MainArticulosSuper() {
  EstadoArticulos& articulos = estadoArticulos();
  articulos.ClaveEstacion = [] { return estadoApp().gClaveEstacion; };
  articulos.FinalizaAplicacion = &FinalizaAplicacion;
  // "Ver comprobante" prints the voucher picked on the stock card.
  EstadoImpresion& impresion = estadoImpresion();
  impresion.ClaveEstacion = [] { return estadoApp().gClaveEstacion; };
  impresion.CadenaODBC = [] { return estadoApp().gCadenaODBC; };
  FrmMA_ArticulosSuper::ImprimirCpteGenerico = [](const QString& tipo, const QString& numero, const QString& cuenta) {
    QString tc = tipo;
    imprimir::ImprimirCpteGenerico(sesion().gDB(), tc, numero, cuenta);
  };
  if (!IniciarPrograma()) return false;
  // The class prices are rounded with the shop's step, as in the price lists.
  CargarRedondeoPrecios();
  // The window of the run; it ends the program when it closes.
  auto* ventana = new FrmMA_ArticulosSuper;
  ventana->setAttribute(Qt::WA_DeleteOnClose);
  ventana->show();
  return true;
}
