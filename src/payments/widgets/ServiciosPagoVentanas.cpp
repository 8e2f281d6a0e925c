#include "payments/widgets/ServiciosPagoVentanas.h"

#include "payments/FilaMedioPago.h"
#include "payments/ModeloDatosTarjeta.h"
#include "payments/widgets/FrmDatosTarjeta.h"

bool ServiciosPagoVentanas::EsMedioPagoPoint(const QString& cpte) {
  return terminal_ && terminal_->EsMedioPagoPoint(cpte);
}

bool ServiciosPagoVentanas::ProcesarPagoPointFila() { return terminal_ && terminal_->ProcesarPagoPointFila(); }

void ServiciosPagoVentanas::PideDatosTarjetaCredito(const QString& cuenta, const QString& descripcion,
                                                    std::array<QString, 5>& datos) {
  const pagos::DatosCupon actuales{datos[0], datos[1], datos[2], datos[3], datos[4]};
  QWidget* owner = owner_;
  const std::optional<pagos::DatosCupon> r = pagos::PideDatosTarjetaCredito(
      cuenta, descripcion, actuales, [owner](pagos::ModeloDatosTarjeta& m) { return FrmDatosTarjeta::Mostrar(m, owner); });
  if (!r) return;
  datos = {pagos::EnmascararTarjeta(r->socio), r->cupon, r->cuotas, r->autorizacion, r->observaciones};
}
