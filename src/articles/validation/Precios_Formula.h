#pragma once
// The article window's own reading of the price formula language. It differs
// from the price-list window's on failures: nothing is skipped here, a
// division by zero, an unreadable last operand or a variable box that holds
// no number raises, and the field's validation answers it.
//
// Rules (v = running value):
// - blanks are removed; text before the first "<" is ignored; without a "<"
//   or a ">" the result is 0; a ">" before the first "<" raises;
// - the first variable gives v (an unknown name gives 0); v = 0 ends with 0;
// - then operators in the order written, no precedence: + - * / \ %+ %-;
//   a lone "%" is no operator, and trailing text without one is ignored;
// - a variable at the head of an operand is replaced by its value as text
//   wherever the rest names it; a negative value's "-" is then an operator;
// - a last operand reading as zero ends the evaluation before its operator;
//   one that is no number raises.
#include "pricelists/FormulaPrecio.h"
#include "platform/vb/Currency.h"

#include <QString>

namespace articulos {

// `operando`, when given, reads the variables that stand as operands (the
// leading one is read by `valor`): for windows where a variable is worth
// another thing there.
vb::Currency EvaluaFormula(const QString& formula, const FormulaPrecio::Lector& valor,
                           const FormulaPrecio::Lector& operando = {});

}  // namespace articulos
