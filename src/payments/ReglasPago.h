#pragma once
// The checks of a payment row's cells (the payments grid of the totals
// window), without the grid: each takes the edited text of the one cell
// being edited and the typed rows, may fill other values of the same row,
// and returns its outcome. Accounts, banks, chequebooks and cheques come
// from the window's one gateway.
#include "payments/ChequesCartera.h"
#include "payments/DatosCuentasPago.h"
#include "payments/FilaMedioPago.h"
#include "payments/ResultadoCampo.h"
#include "payments/ServiciosPago.h"

#include "lookup/Cotizaciones.h"

#include <QString>
#include <optional>

class ReglasPago {
 public:
  ReglasPago(DatosCuentasPago& datos, bool pEsProveedores, ServiciosPago* servicios = nullptr)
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
  ResultadoCampo CampoValida(const QString& campo, const QString& texto, pagos::FilasPago& filas, int fila);
  // An accept checks every row: the signed cheques the rows' own cheques
  // could repeat are read at once, and answered from that read until
  // `olvidarFilas`; the rows' cheque keys are read once for the checks of
  // a cheque entered twice, again after a portfolio cheque changes the rows.
  void precargarFilas(const pagos::FilasPago& filas);
  void olvidarFilas();
  // What the checks read whatever code is typed: the accounts the user's
  // group may use, the credit-application account, the terminal's payment
  // means, the server's date and the chequebooks. Read together on the
  // tab's first check (false when already read): between rows the window
  // opens prompts, and each read on its own after one finds the
  // processor's caches cold.
  bool leerComunes();
  // The server's date (dd/mm/yyyy), read once per window.
  const QString& fechaServidor();

  // The account of a row's payment-means code is a cheque account.
  bool EsMedioDePagoCheque(const QString& cpte);
  // The number lies in an enabled range of the bank's series; `aviso` gets
  // the ranges to show when it does not.
  bool ValidaNroChequera(const QString& banco, const QString& serie, double numero, QString* aviso);
  // The account of a row's payment-means code is a bank account paying by cheque.
  bool EsCuentaBancariaCheque(const QString& cpte);
  // The ledger account of a bank's cheques (paid at once or deferred): its
  // chequebook's, else the banks' heading followed by the bank code padded to
  // the chart level under the heading. Given an account (`esCuenta`, or a
  // code longer than the heading): itself when a chequebook uses it, else "".
  QString ObtieneCuentaBanco(const QString& bancoOCuenta, bool diferido, bool esCuenta);
  // The bank of the chequebook that uses the account, else the account itself.
  QString ObtieneBancoDeCuenta(const QString& cuenta);

 private:
  ResultadoCampo comprobante(const QString& texto, pagos::FilasPago& filas, int fila);
  void datosTarjeta(pagos::FilaMedioPago& f, const CuentaTotales& cuenta);
  ResultadoCampo medioDePago(const QString& texto, pagos::FilasPago& filas, int fila);
  void cuotasTarjeta(pagos::FilaMedioPago& f, const CuentaTotales& cuenta);
  void leerHabilitadas();
  void leerSolicitudCredito();
  int chequeRepetido(const pagos::FilasPago& filas, int fila, const QString& banco, const QString& cheque);

  DatosCuentasPago& datos_;
  bool pEsProveedores_;
  ServiciosPago* servicios_;
  std::optional<QString> ctaSolicitudCredito_, fechaServidor_;
  // Read once per window: the accounts the user's group may use.
  std::optional<lookup::CuentasHabilitadas> habilitadas_;
  bool comunesLeidos_ = false;
  // The rows an accept is checking, and their cheque keys once read.
  const pagos::FilasPago* filasPrecargadas_ = nullptr;
  std::optional<pagos::ChequesDeLasFilas> cheques_;
};
