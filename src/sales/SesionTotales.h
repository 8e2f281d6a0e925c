#pragma once
// The sales totals window's work without its widgets, one per window over
// one voucher session: the window's reads, the totals tab's state, the
// perceptions after a discount, the payment cells' rules and the accept,
// with what an accept left and the host's accept requests. The window
// shows this and hands it what the user does.
#include "sales/AceptarTotales.h"
#include "sales/DatosTotales.h"
#include "sales/EdicionComprobante.h"
#include "sales/EstadoTotales.h"
#include "sales/PercepcionesTotales.h"
#include "payments/DatosPagos.h"
#include "payments/ModeloPercepciones.h"
#include "payments/ReglasPago.h"

#include <QString>
#include <memory>

class DB_Dll;

class SesionTotales {
 public:
  // `servicios`: what the payment cells ask (none until the window hands
  // its prompts); `programa`: the running program, for its settings.
  SesionTotales(EdicionComprobante& edicion, ado::Connection& cn, ServiciosPago* servicios, const QString& programa);

  EdicionComprobante& edicion;
  ServiciosPago* servicios;
  DatosTotales datos;
  RecalculoPercepcion percepciones;
  EstadoTotales estado;
  // Made again at each load: the payment cells' rules depend on the
  // voucher's side, and the accept asks `pagos` of the payments tab.
  std::unique_ptr<ReglasPago> reglas;
  std::unique_ptr<AceptarTotales> flujo;
  void nuevoFlujo(PestanaPagos& pagos, int condIvaEmpresa);
  // The receipt's letter, branch and next number for the voucher's
  // customer, into `edicion.numeroPropuesto`; nothing is taken until the save.
  void proponerNumero(DB_Dll& db);

  // The outcome of the last accept.
  ResultadoAceptar ultimoAceptar;
  // Set by a host before the show: the window accepts as soon as it is
  // loaded, or each time it is activated.
  bool aceptarAlCargar = false, aceptarAlActivar = false;
  // An accept asked for at the load, run once the window is shown.
  bool aceptarAlMostrar = false;
  // A box is being checked: a nested focus change checks nothing.
  bool validando = false;
  // The last payment cell's check, or the rows' duplicate check, failed:
  // Enter stays in the cell.
  bool errorValidacion = false;

  // The payments tab's reads (made with the tab's prompts) and the
  // perceptions by province, one list per voucher.
  std::unique_ptr<pagos::DatosPagos> datosPagos;
  std::unique_ptr<pagos::ModeloPercepciones> percepcionesProvincia;

 private:
  QString programa_;
};
