#pragma once
// The checks of a payment row's cells (the payments grid of the totals
// window), without the grid: each takes the edited text and the rows, may
// fill other cells of the same row, and returns its outcome. Accounts,
// banks, chequebooks and cheques come from the window's one gateway.
#include "sales/DatosTotales.h"
#include "sales/EstadoTotales.h"

#include "lookup/Cotizaciones.h"

#include <QHash>
#include <QList>
#include <QString>
#include <array>
#include <optional>

// One payment row: the grid's 18 columns as text.
struct FilaPago {
  enum Columna {
    Cpte = 0, Descripcion, CodBco, Banco, Serie, Numero, Vencimiento, Importe, Clearing, SocioNro, CuponNro,
    Cuotas, Autorizacion, Observaciones, AuxCuentaOrigen, AuxMedioDePago, Moneda, Cotizacion
  };
  std::array<QString, 18> celdas;
  QString& operator[](Columna c) { return celdas[c]; }
  const QString& operator[](Columna c) const { return celdas[c]; }
};

// What a payment row's amount asks of the payments tab: the card terminal
// and the card-data prompt. The window answers with its dialogs, tests
// with a stand-in.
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

class ReglasPago {
 public:
  ReglasPago(DatosTotales& datos, bool pEsProveedores, ServiciosPago* servicios = nullptr)
      : datos_(datos), pEsProveedores_(pEsProveedores), servicios_(servicios) {}

  QString pFechaCpte;  // the voucher's date; due dates may not be earlier
  // While the window is being accepted: only check and store, no prompt.
  bool mTotalesCongelados = false;
  // The row's card is the credit-application account (setting "CtaSolicitudCredito").
  bool esSolicitudCredito = false;
  // The card instalments, amount and surcharge the instalments prompt left.
  int mCuotasTarjeta = 0;
  vb::Currency mImporteTarjeta, mRecargoTarjeta;

  // `campo` is the column's field name ("MP_IMPORTE" ...), `fila` the index
  // of the row being checked in `filas` (the grid's row number less one).
  ResultadoCampo CampoValida(const QString& campo, const QString& texto, QList<FilaPago>& filas, int fila);
  // An accept checks every row: the signed cheques the rows' own cheques
  // could repeat are read at once, and answered from that read until
  // `olvidarFilas`.
  void precargarFilas(const QList<FilaPago>& filas);
  void olvidarFilas();

  // The account of a row's payment-means code is a cheque account.
  bool EsMedioDePagoCheque(const QString& cpte);
  // The number lies in an enabled range of the bank's series; `aviso` gets
  // the ranges to show when it does not.
  bool ValidaNroChequera(const QString& banco, const QString& serie, double numero, QString* aviso);
  // Another row than `fila` already holds the cheque (bank, series, number):
  // its grid row number, else 0.
  static int PagoCpteMPDuplicado(const QList<FilaPago>& filas, int fila, const QString& banco, const QString& cheque);
  // The account of a row's payment-means code is a bank account paying by cheque.
  bool EsCuentaBancariaCheque(const QString& cpte);
  // The ledger account of a bank's cheques (paid at once or deferred): its
  // chequebook's, else the banks' heading followed by the bank code padded to
  // the chart level under the heading. Given an account (`esCuenta`, or a
  // code longer than the heading): itself when a chequebook uses it, else "".
  QString ObtieneCuentaBanco(const QString& bancoOCuenta, bool diferido, bool esCuenta);
  // The bank of the chequebook that uses the account, else the account itself.
  QString ObtieneBancoDeCuenta(const QString& cuenta);
  // One line per payment means, by code: "code: description".
  QString ListaMediosDePago();

 private:
  ResultadoCampo comprobante(const QString& texto, QList<FilaPago>& filas, int fila);
  void datosTarjeta(FilaPago& f, const CuentaTotales& cuenta);
  ResultadoCampo medioDePago(const QString& texto, QList<FilaPago>& filas, int fila);
  void cuotasTarjeta(FilaPago& f, const CuentaTotales& cuenta);

  DatosTotales& datos_;
  bool pEsProveedores_;
  ServiciosPago* servicios_;
  std::optional<QString> ctaSolicitudCredito_, fechaServidor_;
  // Read once per window: the accounts the user's group may use.
  std::optional<lookup::CuentasHabilitadas> habilitadas_;
};
