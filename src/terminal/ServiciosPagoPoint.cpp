#include "ServiciosPagoPoint.h"

#include "ModPagoPoint.h"

#include "data/Sesion.h"

namespace terminal {

ServiciosPagoPoint::ServiciosPagoPoint(CobradorPoint cobrar, std::function<pagos::FilaMedioPago*()> filaActual,
                                       ServiciosPago* tarjeta)
    : cobrar_(std::move(cobrar)), filaActual_(std::move(filaActual)), tarjeta_(tarjeta) {}

bool ServiciosPagoPoint::EsMedioPagoPoint(const QString& cpte) {
  if (!medios_) medios_ = ListaMediosPoint();
  return terminal::EsMedioPagoPoint(cpte, *medios_);
}

bool ServiciosPagoPoint::ProcesarPagoPointFila() {
  pagos::FilaMedioPago* fila = filaActual_ ? filaActual_() : nullptr;
  if (!fila) return false;
  const CobroFilaPoint r = terminal::ProcesarPagoPointFila(
      *fila, sesion().gCaja, tipoComprobante ? tipoComprobante() : QString(),
      idComprobante ? idComprobante() : IdComprobantePoint({}, {}, {}), cobrar_);
  if (r.aprobado) AplicarCobroPoint(r, *fila);
  return r.aprobado;
}

void ServiciosPagoPoint::PideDatosTarjetaCredito(const QString& cuenta, const QString& descripcion,
                                                 std::array<QString, 5>& datos) {
  if (tarjeta_) tarjeta_->PideDatosTarjetaCredito(cuenta, descripcion, datos);
}

}  // namespace terminal
