#pragma once
// The card terminal behind the payment cells' services: a row whose code is
// a terminal code is charged through the terminal payment window, and an
// approval is written into the row. The card-data prompt is the payments
// tab's own, handed on unchanged.
#include "PagoPointFila.h"

#include "payments/FilaMedioPago.h"
#include "payments/ServiciosPago.h"

#include <optional>

#include <functional>

namespace terminal {

class ServiciosPagoPoint : public ServiciosPago {
 public:
  // `filaActual`: the row being charged (none: nothing is charged);
  // `tarjeta`: the card-data prompt (none: the data stay).
  ServiciosPagoPoint(CobradorPoint cobrar, std::function<pagos::FilaMedioPago*()> filaActual,
                     ServiciosPago* tarjeta = nullptr);

  // The voucher type at the time of the charge (none: "").
  std::function<QString()> tipoComprobante;
  // The voucher the charge belongs to (IdComprobantePoint); none: "0".
  std::function<QString()> idComprobante;

  bool EsMedioPagoPoint(const QString& cpte) override;
  bool ProcesarPagoPointFila() override;
  void PideDatosTarjetaCredito(const QString& cuenta, const QString& descripcion,
                               std::array<QString, 5>& datos) override;

 private:
  // The settings that make a code a terminal code, read once.
  std::optional<QString> medios_;
  CobradorPoint cobrar_;
  std::function<pagos::FilaMedioPago*()> filaActual_;
  ServiciosPago* tarjeta_;
};

}  // namespace terminal
