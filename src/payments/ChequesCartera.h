#pragma once
// The cheques of the payment rows: the cheque key that finds a cheque
// entered twice, a portfolio cheque copied into a row, and the list of
// payment means the messages show. One implementation for the cell checks,
// the payments tab and the accept.
#include "payments/DatosCuentasPago.h"
#include "payments/FilaMedioPago.h"

#include <QHash>
#include <QList>
#include <QString>
#include <optional>

namespace pagos {

// The cheque key of a row: bank, series and number, each trimmed, joined.
QString ClaveCheque(const FilaMedioPago& f);
// The row (grid numbering, from 1) other than index `fila` whose cheque key
// is the bank trimmed followed by `cheque` (series and number joined), case
// ignored; 0 for none.
int PagoCpteMPDuplicado(const FilasPago& filas, int fila, const QString& banco, const QString& cheque);
// The rows' cheque keys read once, for checks of every row in turn (an
// accept): each look-up answers as PagoCpteMPDuplicado over the rows as they
// were when it was made, comparing only the rows whose key may match.
class ChequesDeLasFilas {
 public:
  explicit ChequesDeLasFilas(const FilasPago& filas);
  int duplicado(int fila, const QString& banco, const QString& cheque) const;

 private:
  struct Fila {
    int indice;
    QString clave;
  };
  // By the key's digits, every other character a wildcard: keys equal but
  // for case share their digits where they stand, whatever the letters.
  QHash<QString, QList<Fila>> porDigitos_;
};
// Copies the portfolio cheque `nroCheque` (series, "-", number; without "-"
// all of it is the number) of bank `banco` into row `fila`: the bank and its
// name, series, number, amount, due date, clearing, the portfolio account's
// optional code (as stored), description and kind, and the account it came
// from. An empty row is appended; the same cheque in another row is taken
// out of it (`fila` follows its row). nullopt when the portfolio does not
// hold it: nothing changes. Else the grid row number of the row taken out,
// 0 for none.
std::optional<int> AgregaCheque(DatosCuentasPago& d, FilasPago& filas, int& fila, const QString& banco,
                                const QString& nroCheque);
inline QString AvisoChequeRepetido(int fila) {
  return QStringLiteral("El Cheque Informado Ya fue Cargado en la Fila ") + QString::number(fila);
}

// The payment means by optional code (as stored), in the order of the codes:
// `lista` one line "code: description" (CR LF ended) each, `codigos` their
// account codes after " , " each; the result the optional codes after " , "
// each ("" when there is none).
QString ListaMediosDePago(DatosCuentasPago& d, QString& lista, QString& codigos);

}  // namespace pagos
