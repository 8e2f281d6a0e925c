#pragma once
// One payment of a voucher: a row of the payments grid as typed values. The
// grid shows the texts `celdas` writes; amounts, dates, instalments and the
// card surcharge are never read back from a cell's text once a row exists.
//
// A card number is kept masked (its last four digits); the text a card
// reader types (the whole track) never reaches a row.
#include "platform/vb/Currency.h"

#include <QDate>
#include <QList>
#include <QString>
#include <array>
#include <optional>

namespace pagos {

// The grid's 18 columns, in the order the grid shows them.
enum Columna {
  Cpte = 0, Descripcion, CodBco, Banco, Serie, Numero, Vencimiento, Importe, Clearing, SocioNro, CuponNro,
  Cuotas, Autorizacion, Observaciones, AuxCuentaOrigen, AuxMedioDePago, Moneda, Cotizacion, kColumnas
};
using Celdas = std::array<QString, kColumnas>;

// A rate or an amount written with "." (Currency::toString) reads as
// written; any other text as the user writes numbers.
vb::Currency ImportePlano(const QString& texto);

// A card number as a row keeps it: every character but the last four
// replaced by "*" ("1" and other short placeholders stay as they are).
QString EnmascararTarjeta(const QString& numero);

struct FilaMedioPago {
  QString Cpte;          // the payment means as its optional code, or a voucher type
  QString Descripcion;   // the account's description
  QString CodBanco;      // bank code (V_TA_BANCOS.IDBANCO)
  QString NombreBanco;
  QString Serie;         // cheque series
  QString Numero;        // cheque or voucher number, as typed (leading zeros count)
  std::optional<QDate> Vencimiento;
  vb::Currency Importe;  // in local currency
  int Clearing = 0;      // hours; 0 none
  // Card data: the number masked, the coupon, the instalments (0 none) and
  // the authorisation (or destination bank).
  QString SocioNro, CuponNro;
  int CantCuotas = 0;
  QString Autorizacion;
  QString Notas;                       // free notes or the terminal's result text
  std::optional<vb::Currency> Recargo; // the card surcharge this row carries
  QString CuentaOrigen;                // where a portfolio cheque came from
  QString MedioDePago;                 // the account's kind: EF, CH, TJ, RI...
  int CodMoneda = 0;                   // 0 or 1: local currency
  vb::Currency CotizacionMoneda;       // the rate of a foreign-currency payment

  bool operator==(const FilaMedioPago&) const = default;

  // The card number, masked before it is kept.
  void setTarjeta(const QString& numero) { SocioNro = EnmascararTarjeta(numero); }
  bool vacia() const { return QStringView(Cpte).trimmed().isEmpty(); }
  // A foreign-currency payment (its amount comes from quantity and rate).
  bool enMonedaExtranjera() const { return CodMoneda > 1; }

  // The grid's texts; amounts with `decimales` decimals in the program's
  // separators, the surcharge shown in the hidden notes column after "@".
  Celdas celdas(int decimales) const;
  // The text the user left in one cell, as that column's value: the other
  // values stay. The card number is masked on the way in; a text in the
  // notes column is notes. Raises an overflow for an amount beyond the
  // range of amounts.
  void ponerCelda(int columna, const QString& texto);
};

using FilasPago = QList<FilaMedioPago>;

}  // namespace pagos
