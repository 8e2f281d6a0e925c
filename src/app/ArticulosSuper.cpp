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
#include "vouchers/impresion/GeneraAuxiliarComprobantes.h"
#include "vouchers/impresion/TextosImpresion.h"

bool MainArticulosSuper() {
  EstadoArticulos& articulos = estadoArticulos();
  articulos.ClaveEstacion = [] { return estadoApp().gClaveEstacion; };
  articulos.FinalizaAplicacion = &FinalizaAplicacion;
  // "Ver comprobante" prints the voucher picked on the stock card through
  // the report definitions of the program folder.
  EstadoImpresion& servicios = estadoImpresion();
  servicios.ClaveEstacion = [] { return estadoApp().gClaveEstacion; };
  servicios.CadenaODBC = [] { return estadoApp().gCadenaODBC; };
  // A voucher that is no receipt prints the rows of the voucher print fill,
  // whose failure it shows itself.
  servicios.GeneraAuxiliarComprobantes = [](const QString& tc, const QString& sucursal, const QString& numero,
                                            const QString& letra, const QString& complemento) {
    impresion::ArgumentosImpresion a;
    a.TC = tc;
    a.SucursalDesde = a.SucursalHasta = sucursal;
    a.NumeroDesde = a.NumeroHasta = numero;
    a.LetraDesde = a.LetraHasta = letra;
    a.ComplementoDesde = a.ComplementoHasta = complemento.isEmpty() ? QStringLiteral("0") : complemento;
    impresion::GeneraAuxiliarComprobantes(sesion().gDB(), a);
  };
  servicios.ImporteEnLetras = [](const QString& importe, const QString& moneda) {
    return impresion::ImporteEnLetras(importe, 0, moneda);
  };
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
