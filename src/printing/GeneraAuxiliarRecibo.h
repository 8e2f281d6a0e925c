#pragma once
// The print rows and report parameters of a receipt ("CB", "CBCT", "CBFP")
// or payment order ("PG", "PGFP", "OPG"): this station's earlier rows are
// replaced by one row per line of the printed form, and the report
// parameters (amounts, withholdings, concept, total or advance) are appended
// to `parametros` from index 1. Errors go to the common error dialog; none
// reaches the caller, which is told only whether there is something to print.
#include <QString>
#include <QStringList>

class DB_Dll;

namespace recibos {

enum class PreparacionRecibo {
  Listas,     // the rows and parameters are in place
  SinNada,    // neither applications nor entry lines: nothing to print
  Abandonada  // an error the user chose not to go past: the rows were not written
};

PreparacionRecibo GeneraAuxiliarRecibo_PagoCobranza(DB_Dll& db, const QString& TC, const QString& sucursal,
                                                     const QString& numero, const QString& letra, const QString& cuenta,
                                                     QStringList& parametros, int copias, int lineasFormulario);

}  // namespace recibos
