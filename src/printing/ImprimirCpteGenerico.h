#pragma once
// Prints one stored voucher by its type: receipts and payment orders get
// their print rows and report parameters first, purchase invoices ("FCC")
// print from the voucher tables limited to their account, every other type
// gets its print rows from the voucher print fill; then the voucher goes to
// the report printer. `TC` comes back trimmed.
#include <QString>

class DB_Dll;

namespace imprimir {

void ImprimirCpteGenerico(DB_Dll& db, QString& TC, const QString& IdComprobante, const QString& Cuenta,
                          const QString& Titulo = {});

}  // namespace imprimir
