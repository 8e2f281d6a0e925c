#pragma once
// A voucher's VAT by rate as the totals window shows it: the taxable amount
// of each rate after the line, tab and general discounts, and its VAT, as
// the window's recomputation leaves them. A printed voucher takes these
// figures as they are, so that the page and the window never disagree.
#include "sales/DatosTotales.h"
#include "sales/EdicionComprobante.h"
#include "sales/clsTotales.h"

#include "platform/vb/Currency.h"

#include <QList>
#include <QString>

class EstadoTotales;

struct TasaResumenIva {
  QString tasa;       // the rate in percent as the window holds it ("21", "10.5")
  vb::Currency neto;  // taxable at that rate, after the discounts
  vb::Currency iva;   // its VAT, as the window's box shows it
};

struct ResumenIva {
  QList<TasaResumenIva> tasas;  // the window's first, second and third rate, those that carry an amount
  vb::Currency netoGravado, netoNoGravado;  // after the discounts, as the boxes show them
  vb::Currency total;
};

// What a recomputation of the window's state left (EstadoTotales::CalcularTotales).
ResumenIva ResumenIvaDe(const EstadoTotales& estado);

// The voucher's lines totalled by the engine and handed to the window's load
// and recomputation without showing a window: the figures a user who only
// accepted would see. `descuento` is the general discount in percent. The
// session's figures are the totalling's afterwards.
ResumenIva TotalizarResumenIva(EdicionComprobante& sesion, const GrillasTotales& grillas, clsTotales::Opciones opciones,
                               const AjustesTotales& ajustes, int condIvaEmpresa, double descuento);
