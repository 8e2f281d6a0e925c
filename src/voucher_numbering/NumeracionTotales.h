#pragma once
// The numbering routines of the sales totals window: the receipt's letter,
// branch and number, the type whose books a type shares, the accounting
// equivalent of a voucher type and the invoicing register type. Proposing
// reads the books only; the number becomes the receipt's inside its saving
// unit (TomarNumeroAsignado), where two stations never get the same one.
#include <QString>
#include <QStringList>

class DB_Dll;

namespace ast::totales {

// The voucher type the window numbers: the receipt ("CB").
QString FNTC();
// The type whose books `tc` uses (setting "NUM_" + type), else `tc` untouched.
QString NumerarEnBaseA(const QString& tc);
// The accounting equivalent of FC, NC, ND or CB (settings "EQU_" + type,
// trimmed); any other type has none.
QString ObtieneEQCpteCont(const QString& tc);
// The invoicing register type, as stored (a missing setting reads " ").
QString ObtieneTipoRegCont();
// Empties a grid row's cells from `desde` on.
void BlanqueaFila(QStringList& fila, int desde);

// A receipt's proposed (or taken) letter, branch and number.
struct NumeroAsignado {
  bool hecho = false;
  QString tc;        // the type whose books number it
  QString sucursal;  // 4 digits
  QString numero;    // 8 digits
  QString letra;
};

// The letter from the business unit's and the customer's VAT conditions,
// and the branch and next number of the receipt's book. Nothing is taken:
// a failure goes to the error treatment and leaves `hecho` false.
NumeroAsignado AsignarNumeroComprobante(DB_Dll& db, const QString& cuentaCliente);
// Inside the saving unit: takes the proposed number, or the first free one
// after it when another station took it meanwhile.
NumeroAsignado TomarNumeroAsignado(DB_Dll& db, const NumeroAsignado& propuesto);

}  // namespace ast::totales
