#pragma once
// What the payment cells ask of the payments tab, answered with the
// windows: the card coupon prompt, the card instalments and the foreign
// currency here; the card terminal by whatever serves it (none: no
// terminal payment means). A card number reaches the row masked; a
// cancelled prompt hands back what it was given.
#include "payments/DatosPagos.h"

#include "payments/ServiciosPago.h"

#include <QPointer>
#include <functional>

class FrmCotiz;
class FrmCuotas;
class FrmDatosTarjeta;
class QWidget;

// The payments tab's figures a prompt starts from.
struct FigurasPagos {
  vb::Currency faltante;      // what the totals still owe (negative: change)
  vb::Currency total;         // the voucher total
  vb::Currency percepciones;  // the voucher's gross-income and VAT perceptions
  int decimales = 2;
};

class ServiciosPagoVentanas : public ServiciosPago {
 public:
  ServiciosPagoVentanas(pagos::DatosPagos& datos, std::function<FigurasPagos()> figuras,
                        ServiciosPago* terminal = nullptr, QWidget* owner = nullptr)
      : datos_(datos), figuras_(std::move(figuras)), terminal_(terminal), owner_(owner) {}
  ~ServiciosPagoVentanas() override;
  ServiciosPagoVentanas(const ServiciosPagoVentanas&) = delete;
  ServiciosPagoVentanas& operator=(const ServiciosPagoVentanas&) = delete;

  // The quick-entry amount box (none: nothing shown).
  std::function<void(const QString&)> importeRapido;

  bool EsMedioPagoPoint(const QString& cpte) override;
  bool ProcesarPagoPointFila() override;
  void PideDatosTarjetaCredito(const QString& cuenta, const QString& descripcion,
                               std::array<QString, 5>& datos) override;
  void VerCuotas(const QString& cuenta, int& cuotas, vb::Currency& importe, vb::Currency& recargo,
                 const vb::Currency& saldo, QString& socio, QString& cupon, QString& autorizacion) override;
  void PideCotizacionMoneda(QString& moneda, QString& cotizacion, QString& cantidad, QString& importe,
                            const QString& fecha) override;
  vb::Currency SaldoAPagar() override;
  void MostrarImporteRapido(const QString& importe) override;

 private:
  pagos::DatosPagos& datos_;
  std::function<FigurasPagos()> figuras_;
  ServiciosPago* terminal_;
  QWidget* owner_;
  // Each prompt built on its first question and shown again for the next
  // rows: building one costs far more than showing it.
  QPointer<FrmDatosTarjeta> tarjeta_;
  QPointer<FrmCuotas> cuotas_;
  QPointer<FrmCotiz> cotiz_;
};
