#pragma once
// What the payment cells ask of the payments tab, answered with the
// windows: the card coupon prompt here, the card terminal by whatever
// serves it (none: no terminal payment means). The card number reaches
// the row masked; a cancelled prompt leaves the row's card data as they were.
#include "sales/ReglasPago.h"

class QWidget;

class ServiciosPagoVentanas : public ServiciosPago {
 public:
  explicit ServiciosPagoVentanas(ServiciosPago* terminal = nullptr, QWidget* owner = nullptr)
      : terminal_(terminal), owner_(owner) {}

  bool EsMedioPagoPoint(const QString& cpte) override;
  bool ProcesarPagoPointFila() override;
  void PideDatosTarjetaCredito(const QString& cuenta, const QString& descripcion,
                               std::array<QString, 5>& datos) override;

 private:
  ServiciosPago* terminal_;
  QWidget* owner_;
};
