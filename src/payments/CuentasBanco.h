#pragma once
// The banks' ledger accounts, the bank of an own bank account and the
// chequebooks' ranges, over the payment rules' gateway: one implementation
// for the payment cells' checks and the payments module. What the user is
// to be told comes back as text for the caller.
#include "payments/DatosCuentasPago.h"

#include <QString>

namespace bancos {

inline const QString kMensajeDigitos = QStringLiteral(
    "Incoherencia en la configuracion del Total de Digitos del Plan de Cuentas!, detectado al intentar asignar la "
    "cuenta Banco");

// The digits a bank takes in an account code right below the heading; 0,
// with `aviso` set to kMensajeDigitos, when the heading's length is no level's.
int DigitosBanco(DatosCuentasPago& d, const QString& titulo, QString* aviso);
// The bank of an own bank account (as its chequebook stores it), or the account itself.
QString ObtieneBancoDeCuenta(DatosCuentasPago& d, const QString& cuenta, QString* aviso = nullptr);
// The ledger account of a bank (paid at once or deferred): its chequebook's,
// else the heading followed by the bank code padded to the level under it.
// Given an account (`esCuenta`, or a code longer than the heading): itself
// when a chequebook names it, else "".
QString ObtieneCuentaBanco(DatosCuentasPago& d, const QString& bancoOCuenta, bool diferido, bool esCuenta,
                           QString* aviso = nullptr);
// An enabled chequebook of the bank and series holds the number. When not,
// `aviso` gets the ranges to show: the series' last range when `mostrar`, or
// the bank's chequebooks, newest line first, whatever `mostrar` says, when
// the series has none.
bool ValidaNroChequera(DatosCuentasPago& d, const QString& banco, const QString& serie, double numero, bool mostrar,
                       QString* aviso);

}  // namespace bancos
