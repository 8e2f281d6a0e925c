#pragma once
// The foreign-currency prompt without its widgets: the currency of the
// account (chosen by its code, never by its place in the list), the rate,
// the quantity received and the amount in local currency they give.
#include "payments/DatosPagos.h"
#include "payments/ModeloCuotas.h"

#include "platform/vb/Currency.h"

#include <QList>
#include <QString>
#include <functional>
#include <optional>

namespace pagos {

class ModeloCotiz {
 public:
  ModeloCotiz(const QList<MonedaPago>& monedas, int decimales) : monedas_(monedas), decimales_(decimales) {}

  const QList<MonedaPago>& monedas() const { return monedas_; }
  // Chooses the currency whose code's number is `codigo`; false (nothing
  // chosen) when no currency has it.
  bool elegirMoneda(int codigo);
  int posicionElegida() const { return elegida_; }  // -1 none
  // The chosen currency's code as stored ("" for none).
  QString codigoElegido() const { return elegida_ < 0 ? QString() : monedas_[elegida_].Codigo; }

  QString textoCotiz, textoCantidad;
  // Quantity times rate, rounded to the configured decimals; nothing when
  // the rate, the quantity or their product lies beyond the range of amounts.
  std::optional<vb::Currency> importe() const;
  // The amount box's text; empty when there is no amount.
  QString textoImporte() const;

  // The checks of the rate, the quantity and their product; on success the
  // prompt closes accepted.
  Comprobacion Aceptar();
  void Cancelar() { cancelado_ = true; aceptado_ = false; }
  bool aceptado() const { return aceptado_; }

 private:
  QList<MonedaPago> monedas_;
  int decimales_;
  int elegida_ = -1;
  bool aceptado_ = false, cancelado_ = false;
};

struct Cotizado {
  QString moneda;           // the currency's code as stored
  vb::Currency cotizacion;
  QString cantidad;
  vb::Currency importe;     // in local currency
};

// Asks quantity and rate of a payment in currency `moneda` (its code); the
// rate proposed is the one stored for `fecha` ("dd/mm/yyyy"), blank when
// none is. nullopt when cancelled: the row keeps what it had.
std::optional<Cotizado> PideCotizacionMoneda(DatosPagos& d, const QString& moneda, const QString& fecha,
                                             int decimales, const std::function<void(ModeloCotiz&)>& mostrar);

}  // namespace pagos
