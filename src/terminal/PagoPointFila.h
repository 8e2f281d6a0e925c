#pragma once
// Charging one payment row on the card terminal: the row's values go in,
// the charge runs (the terminal payment window), and the outcome says what
// the row holds afterwards. The row applies it; the totals window then runs
// its accept.
#include "CobroPoint.h"

#include "payments/FilaMedioPago.h"

#include "platform/vb/Currency.h"

#include <QString>

namespace terminal {

// What the row holds after an approved charge.
struct CobroFilaPoint {
  bool aprobado = false;
  vb::Currency importe;  // the amount charged; the row's own when the platform reported none
  vb::Currency recargo;  // what the terminal charged above the row's amount (0: none)
  QString observaciones;  // the terminal's observation joined to the row's notes ("" with a surcharge)
  QString socioNro;       // the card number, masked to its last four digits; "1" when blank
  QString cuponNro;
  int cuotas = 0;
  QString autorizacion;
};
// Writes an approved charge into the row: the amount, the surcharge (or the
// notes), the card number, coupon, instalments and authorisation.
void AplicarCobroPoint(const CobroFilaPoint& r, pagos::FilaMedioPago& f);

// "VTA-" + cash box + "-" + the local time as 14 digits.
QString ReferenciaPoint(const QString& caja);
// The sales-entry form's branch, number and letter joined; "0" when all are blank.
QString IdComprobantePoint(const QString& sucursal, const QString& numero, const QString& letra);
// A card number kept as its last four digits ("****1234"); a text with four
// digits or fewer stays as it is.
QString NumeroTarjetaEnmascarado(const QString& numero);

// A row amount that is not above zero is told to the user and charges nothing;
// a base address not set says the terminal is not available.
CobroFilaPoint ProcesarPagoPointFila(const pagos::FilaMedioPago& fila, const QString& caja, const QString& tc,
                                     const QString& idComprobante, const CobradorPoint& cobrar);

}  // namespace terminal
