#pragma once
// The card terminal behind the payment cells' services: a row whose code is
// a terminal code is charged through the terminal payment window, and an
// approval is written into the row by the host. The card-data prompt is the
// payments tab's own, handed on unchanged.
#include "PagoPointFila.h"

#include "sales/ReglasPago.h"

#include <optional>

#include <functional>

namespace terminal {

class ServiciosPagoPoint : public ServiciosPago {
 public:
  // `filaActual`: the row being charged; `aplicar`: writes an approved
  // outcome into it; `tarjeta`: the card-data prompt (none: the data stay).
  ServiciosPagoPoint(CobradorPoint cobrar, std::function<DatosFilaPoint()> filaActual,
                     std::function<void(const CobroFilaPoint&)> aplicar, ServiciosPago* tarjeta = nullptr);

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
  std::function<DatosFilaPoint()> filaActual_;
  std::function<void(const CobroFilaPoint&)> aplicar_;
  ServiciosPago* tarjeta_;
};

}  // namespace terminal
