#pragma once
// The article an article window opens with, as its start parameters name it.
#include <QString>

namespace articulos {

// "@IdArticulo=CODE;" in the command line (to its end without the ";");
// empty when the line names none.
QString CodigoDeLineaComando(const QString& linea);
// "PEA" and the code in the additional parameter; empty otherwise.
QString CodigoDeParametroAdicional(const QString& parametro);

}  // namespace articulos
