#include "ServiciosPagoPoint.h"

#include "ModPagoPoint.h"

#include "data/Sesion.h"

namespace terminal {

ServiciosPagoPoint::ServiciosPagoPoint(CobradorPoint cobrar, std::function<DatosFilaPoint()> filaActual,
                                       std::function<void(const CobroFilaPoint&)> aplicar, ServiciosPago* tarjeta)
    : cobrar_(std::move(cobrar)), filaActual_(std::move(filaActual)), aplicar_(std::move(aplicar)), tarjeta_(tarjeta) {}

bool ServiciosPagoPoint::EsMedioPagoPoint(const QString& cpte) {
  if (!medios_) medios_ = ListaMediosPoint();
  return terminal::EsMedioPagoPoint(cpte, *medios_);
}

bool ServiciosPagoPoint::ProcesarPagoPointFila() {
  const CobroFilaPoint r = terminal::ProcesarPagoPointFila(
      filaActual_(), sesion().gCaja, tipoComprobante ? tipoComprobante() : QString(), idComprobante ? idComprobante() : IdComprobantePoint({}, {}, {}), cobrar_);
  if (r.aprobado) aplicar_(r);
  return r.aprobado;
}

void ServiciosPagoPoint::PideDatosTarjetaCredito(const QString& cuenta, const QString& descripcion,
                                                 std::array<QString, 5>& datos) {
  if (tarjeta_) tarjeta_->PideDatosTarjetaCredito(cuenta, descripcion, datos);
}

}  // namespace terminal
