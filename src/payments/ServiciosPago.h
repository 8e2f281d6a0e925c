#pragma once
// What a payment row's amount asks of the payments tab: the card terminal
// and the card-data prompt. The window answers with its dialogs, tests
// with a stand-in.
#include "platform/vb/Currency.h"

#include <QString>
#include <array>

class ServiciosPago {
 public:
  virtual ~ServiciosPago() = default;
  // The payment-means code is charged through the card terminal.
  virtual bool EsMedioPagoPoint(const QString& cpte) = 0;
  // Charges the current row on the terminal; false when not approved.
  virtual bool ProcesarPagoPointFila() = 0;
  // The card number, coupon, instalments, authorisation and notes, as the
  // cashier leaves them in the prompt.
  virtual void PideDatosTarjetaCredito(const QString& cuenta, const QString& descripcion,
                                       std::array<QString, 5>& datos) = 0;
  // The instalments prompt of a card account, for `saldo` still to pay:
  // instalments, card amount, surcharge and the card data as chosen; all
  // unchanged when the account has no plans or the prompt is cancelled.
  virtual void VerCuotas(const QString& /*cuenta*/, int& /*cuotas*/, vb::Currency& /*importe*/,
                         vb::Currency& /*recargo*/, const vb::Currency& /*saldo*/, QString& /*socio*/,
                         QString& /*cupon*/, QString& /*autorizacion*/) {}
  // The exchange-rate prompt of a foreign currency at `fecha`: the currency,
  // rate, quantity and amount it closes with.
  virtual void PideCotizacionMoneda(QString& /*moneda*/, QString& /*cotizacion*/, QString& /*cantidad*/,
                                    QString& /*importe*/, const QString& /*fecha*/) {}
  // What is still to pay: the total and its surcharge less what was
  // collected, which already holds the discounts (counted once).
  virtual vb::Currency SaldoAPagar() { return {}; }
  // The quick-entry amount box shows `importe`.
  virtual void MostrarImporteRapido(const QString& /*importe*/) {}
};
