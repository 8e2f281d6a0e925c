#pragma once
// A portfolio cheque copied into a payment row, the cheque key that finds a
// cheque entered twice, and the list of payment means: one implementation
// for the payment cells' checks (text rows) and the payments module (typed
// rows, through their texts).
#include "sales/DatosTotales.h"
#include "payments/ReglasPago.h"

#include <QString>
#include <functional>

namespace cheques {

// The cheque key of a row: bank, series and number, each trimmed, joined.
QString ClaveCheque(const QString& banco, const QString& serie, const QString& numero);
// The row (numbered from 1) of the first of `filas` rows, the index `salvo`
// passed over, whose key (`claveDe` of its index) is `clave`, case ignored;
// 0 for none.
int FilaConCheque(qsizetype filas, qsizetype salvo, const QString& clave,
                  const std::function<QString(qsizetype)>& claveDe);
// Copies the portfolio cheque `nroCheque` (series, "-", number; without "-"
// all of it is the number) of bank `banco` into the row: the bank and its
// name, series, number, amount, due date, clearing, the portfolio account's
// optional code (as stored), description and kind, and the account it came
// from. False when the portfolio does not hold it: the row stays as it was.
bool CopiaChequeDeCartera(DatosTotales& d, const QString& banco, const QString& nroCheque, FilaPago& f);

// The payment means by optional code (as stored), in the order of the codes:
// `lista` one line "code: description" each, `codigos` their account codes
// after " , " each; the result the optional codes after " , " each ("" when
// there is none).
QString ListaMediosDePago(DatosTotales& d, QString& lista, QString& codigos);

}  // namespace cheques
