#pragma once
// The card terminal's small rules: which payment-means codes are charged on
// a terminal, the readers of a cash box, the order-state classes, the texts
// a payment row and the action log keep. Settings are read afresh at every
// use, in the group "Mercado_Pago". The access token is read here only to
// say whether it is set: it never leaves the request header (ClientePoint).
#include "platform/vb/Currency.h"

#include <QByteArray>
#include <QString>

namespace terminal {

// The settings group of the terminal; the cash box's readers are read there
// too, as the other terminal keys.
inline constexpr const char16_t* kGrupoPoint = u"Mercado_Pago";

enum class ClaseEstadoPoint { Aprobado = 1, Pendiente = 2, Rechazado = 3, Cancelado = 4 };

// How the platform's payment-method type is shown: the kind ("Tarjeta",
// "QR", "Point" or the type itself) and, for cards, the card class.
struct TipoPago {
  QString tipo;
  QString claseTarjeta;
};

bool TokenPointConfigurado();
// The orders API's base address (empty when not set: no terminal charge).
// Only an https address, or one on this machine, carries the token: any
// other reads as not set.
QString DireccionApiPoint();
bool EsMedioPagoPoint(const QString& codigo);
// The terminal codes as the settings give them, wrapped in commas, blanks
// removed; empty when the token is not set (no code is a terminal code).
QString ListaMediosPoint();
// The code is in a list ListaMediosPoint gave (case ignored).
bool EsMedioPagoPoint(const QString& codigo, const QString& lista);
QString LectoresPointCaja(const QString& caja);

ClaseEstadoPoint ClasificarEstadoPoint(const QString& estado);
// Two decimals, "." whatever the regional settings, no thousands separator.
QString ImportePointTexto(vb::Currency importe);
// 14 digits of the local time and two random groups of 5 digits.
QString ClaveIdempotenciaPoint();
TipoPago TipoPagoPoint(const QString& tipoMedio);
QString ObservacionPoint(const QString& tipoMedio, const QString& medioId, const QString& cuotas,
                         const QString& pagoId, const QString& terminalId);
// The row's own text (unless blank or "1"), " | " and the terminal's; 200 characters at most.
QString CombinarObservacionPoint(const QString& existente, const QString& preparada);
QString EscaparJsonPoint(const QString& texto);
// The body of an order creation, on one line.
QByteArray CuerpoOrdenPoint(const QString& terminalId, const QString& importeTexto, const QString& referencia);

// One line of the voucher action log, "Mercado Pago Point - " + texto;
// never raises.
void RegistraAccionPoint(const QString& tc, const QString& idComprobante, const QString& texto,
                         const QString& codigoMedio, bool esError);

}  // namespace terminal
