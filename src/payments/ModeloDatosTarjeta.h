#pragma once
// The card coupon prompt without its widgets: card number, coupon,
// instalments, authorisation and notes, also from a swiped card. The text
// a card reader types (the whole track) is read for the number and the
// holder's name and kept nowhere else.
#include <QString>
#include <functional>
#include <optional>

namespace pagos {

struct DatosCupon {
  QString socio, cupon, cuotas, autorizacion, observaciones;
};

class ModeloDatosTarjeta {
 public:
  ModeloDatosTarjeta(QString cuenta, QString descripcion, const DatosCupon& actuales);

  QString titulo() const { return cuenta_ + QStringLiteral(" - ") + descripcion_; }
  // The boxes' texts.
  DatosCupon cajas;

  enum class Foco { Queda, Cupon, Siguiente };
  // An advance key in the card-number box: a swipe gives the number and the
  // holder's name (then the coupon box); a long typed number is normalised
  // and cut to ten characters.
  Foco AvanceNumero();

  // Some of card number, coupon, instalments and authorisation is empty:
  // the window asks whether to complete them before accepting.
  bool faltanObligatorios() const;
  DatosCupon TomarDatos() const;  // the boxes trimmed

 private:
  QString cuenta_, descripcion_;
};

inline const QString kPreguntaObligatorios = QStringLiteral(
    "Los Campos Nº de Socio, Nº de Cupón, Cantidad de Cuotas y Autorización son Obligatorios, deberá "
    "completarlos antes de iniciar la grabación en caso contrario se abortará la misma. ¿Desea completarlos "
    "ahora?");

// Shows the prompt through `mostrar`, which answers true when accepted.
// nullopt after a cancel or the close box: the row keeps its card data.
std::optional<DatosCupon> PideDatosTarjetaCredito(const QString& cuenta, const QString& descripcion,
                                                  const DatosCupon& actuales,
                                                  const std::function<bool(ModeloDatosTarjeta&)>& mostrar);

}  // namespace pagos
