#pragma once
// The client of the terminal-orders API: create, read and cancel an order.
// Each request reads the access token and the base address afresh, sends
// the token only in the "Authorization" header, and runs as a job under the
// busy scope (platform/net/HttpClient), whose limits bound each answer's size
// and time. An answer is read only when it is whole, valid JSON: one cut
// short is "Respuesta invalida", never the part that came. No operation
// raises: a failure is a false result with its text.
//
// A charge is never taken twice: a creation that got no answer (time-out,
// lost link) may have made its order, so the next creation of the same
// order goes out again with the same idempotency key, and the platform
// answers with that order instead of making another.
#include "platform/net/HttpClient.h"
#include "platform/vb/Currency.h"

#include <QByteArray>
#include <QString>

namespace terminal {

// The text of a charge on a terminal without a base address.
QString TextoPointNoDisponible();

struct RespuestaPoint {
  bool llego = false;     // an answer arrived, whatever its status
  bool enviada = false;   // it went out (an answer may still have been lost)
  int status = 0;
  QByteArray texto;
  QString error;
};

struct InicioCobroPoint {
  bool ok = false;
  QString ordenId;
  QString estadoOrden;
  QString error;
};

struct ConsultaCobroPoint {
  bool ok = false;
  QString estadoOrden;
  QString pagoId;
  QString tipoMedio;
  QString medioId;
  QString cuotas;
  QString estadoPago;
  QString error;
  // The payment's paid amount, else its total paid, else its amount; 0 when none.
  vb::Currency importePagado;
};

class ClientePoint {
 public:
  // Name resolution, connection, sending, receiving (milliseconds).
  net::HttpTimeouts tiempos{5000, 5000, 10000, 20000};

  // `metodo` "GET" or "POST"; `clave` the idempotency key, empty for none.
  RespuestaPoint PeticionHttpPoint(const QString& metodo, const QString& ruta, const QByteArray& cuerpo,
                                   const QString& clave) const;
  InicioCobroPoint IniciarCobroPoint(const QString& terminalId, const QString& importeTexto,
                                     const QString& referencia);
  ConsultaCobroPoint ConsultarCobroPoint(const QString& ordenId) const;
  // True when the platform accepted the cancellation. `orden`, when given,
  // receives the order as the accepted cancel's answer gives it (not ok when
  // the answer holds no order): the customer may have paid just before.
  bool CancelarCobroPoint(const QString& ordenId, ConsultaCobroPoint* orden = nullptr) const;
  // A creation went out and got no answer: its order may exist.
  bool CreacionSinRespuesta() const { return !claveSinRespuesta_.isEmpty(); }

 private:
  // The last creation that got no answer, kept for its next attempt.
  QByteArray cuerpoSinRespuesta_;
  QString claveSinRespuesta_;
};

}  // namespace terminal
