#pragma once
// The payment-means module: the kind tests of a payment-means account, the
// withholding and discount
// accounts of receipts and payment orders, and the cheque and bank-account
// questions (portfolio cheques, the bank of an own account, a bank's ledger
// account, issued cheques, chequebook ranges). Everything is read through
// the one gateway, every value bound; what must be shown to the user comes
// back as text for the caller to show.
#include "payments/DatosPagos.h"
#include "payments/CuentasBanco.h"

#include <QString>
#include <optional>

namespace pagos {

// ---- kind tests -------------------------------------------------------------
// By the account code when one is given, else by the optional code; false
// without a code. The description (and, for the second shape, the account
// code) come back when the account is found, whatever its kind.

// EF, RI, RG, RB or RO. By optional code the account is looked for by its
// optional code first, then by its code.
bool EsMedioDePagoEfectivoORetencion(DatosPagos& d, const QString& codigoOpcional, QString& descripcion,
                                     const QString& codigo = {});
bool EsMedioDePagoCheque(DatosPagos& d, const QString& codigoOpcional, QString& descripcion, const QString& codigo = {});
bool EsMedioDePagoTarjeta(DatosPagos& d, const QString& codigoOpcional, QString& descripcion,
                          const QString& codigo = {});
// The optional code first, else the account code.
bool EsCuentaBancariaCheque(DatosPagos& d, const QString& codigoOpcional, QString& codigo, QString& descripcion);
bool EsMedioDePagoDC(DatosPagos& d, const QString& codigoOpcional, QString& codigo, QString& descripcion);
bool EsMedioDePagoDB(DatosPagos& d, const QString& codigoOpcional, QString& codigo, QString& descripcion);

struct CuentasRetenciones {
  QString RetIVA, RetIB, RetGan, Descuento;
};
// Collections (`cobranzas` true) or payments: each from its column, a blank
// one from the general column (or the discount setting).
CuentasRetenciones ObtieneCuentasRetenciones(DatosPagos& d, bool cobranzas);

// ---- cheques and banks ------------------------------------------------------

inline const QString kTituloAtencion = QStringLiteral("Atencion!");
inline const QString kMensajeDigitos = bancos::kMensajeDigitos;

// The digits a bank takes in an account code right below the heading; 0,
// with `aviso` set to the configuration message, when the heading's length
// is no level's.
int DigitosBanco(DatosPagos& d, const QString& titulo, QString* aviso);

// The portfolio cheque (bank, series "-" number); with an amount above zero
// the one of that amount when several match.
std::optional<ChequeEnCartera> ObtieneChequeEnCartera(DatosPagos& d, const QString& banco, const QString& cheque,
                                                      const vb::Currency& importe = {});
// The bank of an own bank account, or the account itself.
QString ObtieneBancoDeCuenta(DatosPagos& d, const QString& cuenta, QString* aviso = nullptr);
// The ledger account of a bank (paid at once or deferred); given an
// account, the account when a chequebook names it, else "".
QString ObtieneCuentaBanco(DatosPagos& d, const QString& bancoOCuenta, bool diferido, bool esCuenta,
                           QString* aviso = nullptr);
bool ExisteChequeFirmado(DatosPagos& d, const QString& cuenta, const QString& cheque);
// An enabled chequebook of the bank and series holds the number. When not,
// `aviso` gets the ranges to show (title kTituloAtencion): the series'
// last range when `mostrar`, or the bank's chequebooks, newest line first,
// whatever `mostrar` says, when the series has none.
bool ValidaNroChequera(DatosPagos& d, const QString& banco, const QString& serie, double numero, bool mostrar,
                       QString* aviso);

}  // namespace pagos
