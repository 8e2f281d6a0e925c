#pragma once
// The sums of the payment rows: what was collected, the card surcharge they
// carry, the advance left over, the withholdings by kind, and the check
// that refuses a change row as large as the whole voucher (the mark of a
// payment entered twice). No widget and no statement: the rows are typed.
#include "payments/FilaMedioPago.h"

#include "platform/vb/Currency.h"

#include <QString>

namespace pagos {

inline const QString kMensajeDuplicados = QStringLiteral("Medios de pago incorrectos, verifique duplicados.");
inline const QString kMensajeDesborde =
    QStringLiteral("Medios de pago incorrectos, la suma supera el importe maximo admitido.");

struct TotalesPago {
  vb::Currency Cobrado;   // the rows plus the discounts granted
  vb::Currency Creditos;  // applied advances and credit notes: none are counted
  vb::Currency Recargo;   // the card surcharges of the rows
  vb::Currency Anticipo;  // what the payment leaves over, never negative
  vb::Currency RetIVA, RetIB, RetGan;
  // The first row (grid numbering, from 1) whose negative amount equals the
  // voucher total; 0 when none.
  int filaDuplicada = 0;
  // The rows' sums (or the shortfall they leave) lie beyond the range of
  // amounts: every figure above is zero rather than a wrong one.
  bool desborde = false;
};

// `debitos`: the voucher total (TxtTot_Debitos); `descuentos`: the
// discounts granted (TxtTot_Descuentos). Never raises an overflow: rows that
// got in without the amount check (a loaded voucher, a portfolio cheque)
// and that no amount can sum give `desborde`.
TotalesPago ObtieneTotales(const FilasPago& filas, const vb::Currency& debitos, const vb::Currency& descuentos);
// The withholding sums of the rows by their kind (RI, RB, RG; case and
// blanks around do not matter).
void Tot_Retenciones(const FilasPago& filas, TotalesPago& t);

// What is still owed (above zero) or the change to hand back (below zero):
// the voucher total and the surcharge less what was collected. The
// collected amount already holds the discounts granted, so they count once.
// The default row, the change display and the amount a card row proposes
// all use this one figure.
vb::Currency Faltante(const TotalesPago& t, const vb::Currency& debitos);

// Any payment row was entered.
bool CargoMediosDePago(const FilasPago& filas);
// Removes the row (index into `filas`); the only row is emptied instead.
void PagoCpteMPVaciaLinea(FilasPago& filas, int fila);

}  // namespace pagos
