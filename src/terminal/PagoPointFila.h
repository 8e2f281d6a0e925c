#pragma once
// Charging one payment row on the card terminal: the row's values go in,
// the charge runs (the terminal payment window), and the outcome says what
// the row holds afterwards. The row applies it; the totals window then runs
// its accept.
#include "CobroPoint.h"

#include "sales/EdicionComprobante.h"

#include "platform/vb/Currency.h"

#include <QString>

namespace terminal {

// What the charge reads of a payment row.
struct DatosFilaPoint {
  QString cuenta;  // the payment-means code
  vb::Currency importe;
  QString socioNro;
  QString cuponNro;
  QString cuotas;
  QString autorizacion;
  QString observaciones;
};

// What the row holds after an approved charge.
struct CobroFilaPoint {
  bool aprobado = false;
  vb::Currency importe;  // the amount charged; the row's own when the platform reported none
  vb::Currency recargo;  // what the terminal charged above the row's amount (0: none)
  QString observaciones;  // the surcharge mark "@" + amount, or the terminal's observation
  QString socioNro;       // the card number, masked to its last four digits; "1" when blank
  QString cuponNro;
  QString cuotas;
  QString autorizacion;
};

// "VTA-" + cash box + "-" + the local time as 14 digits.
QString ReferenciaPoint(const QString& caja);
// The sales-entry form's branch, number and letter joined; "0" when all are blank.
QString IdComprobantePoint(const QString& sucursal, const QString& numero, const QString& letra);
// The same of a voucher's header.
QString IdComprobantePoint(const CabeceraComprobante& cabecera);
// A card number kept as its last four digits ("****1234"); a text with four
// digits or fewer stays as it is.
QString NumeroTarjetaEnmascarado(const QString& numero);

// A row amount that is not above zero is told to the user and charges nothing;
// a base address not set says the terminal is not available.
CobroFilaPoint ProcesarPagoPointFila(const DatosFilaPoint& fila, const QString& caja, const QString& tc,
                                     const QString& idComprobante, const CobradorPoint& cobrar);

}  // namespace terminal
