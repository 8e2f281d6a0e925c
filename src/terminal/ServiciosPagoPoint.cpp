#include "ServiciosPagoPoint.h"

#include "ModPagoPoint.h"

#include "data/Sesion.h"

namespace terminal {

ServiciosPagoPoint::ServiciosPagoPoint(CobradorPoint cobrar, std::function<DatosFilaPoint()> filaActual,
                                       std::function<void(const CobroFilaPoint&)> aplicar, ServiciosPago* tarjeta)
    : cobrar_(std::move(cobrar)), filaActual_(std::move(filaActual)), aplicar_(std::move(aplicar)), tarjeta_(tarjeta) {}

bool ServiciosPagoPoint::EsMedioPagoPoint(const QString& cpte) {
  const QString clave = cpte.trimmed().toUpper();
  auto it = esPoint_.constFind(clave);
  if (it == esPoint_.cend()) it = esPoint_.insert(clave, terminal::EsMedioPagoPoint(cpte));
  return *it;
}

bool ServiciosPagoPoint::ProcesarPagoPointFila() {
  const CobroFilaPoint r = terminal::ProcesarPagoPointFila(filaActual_(), sesion().gCaja, tc, idComprobante, cobrar_);
  if (r.aprobado) aplicar_(r);
  return r.aprobado;
}

void ServiciosPagoPoint::PideDatosTarjetaCredito(const QString& cuenta, const QString& descripcion,
                                                 std::array<QString, 5>& datos) {
  if (tarjeta_) tarjeta_->PideDatosTarjetaCredito(cuenta, descripcion, datos);
}

}  // namespace terminal
