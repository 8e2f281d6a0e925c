#pragma once
// The look-ups the article windows share for a box whose table is the
// articles or the accounts: the box's table (its tag) picks the search, the
// box's data field the accounts offered.
#include <QString>

namespace lookup {

// Whether the box's table is one ConsultaArticuloOCuenta searches: the
// articles (V_MA_ARTICULOS, and V_MA_ARTICULOS_Insumos of a component cell)
// or the accounts (MA_CUENTAS), in any case.
bool EsConsultaArticuloOCuenta(const QString& Tabla);

// The condition of the accounts offered to a box: the ledger accounts that
// are no titles for the two accounting boxes (CUENTACONTABLE,
// CUENTACONTABLEC), the suppliers' accounts for any other.
QString FiltroCuentasDeCampo(const QString& DatoCampo);

// Searches the box's table for `Texto` through SubConsultaLike and leaves
// the chosen key in `Resultado` as that gives it. Articles: by code among
// those not suspended when `PorCodigo`; the look-up window's key column is
// then IdArticulo. Does nothing for any other table.
void ConsultaArticuloOCuenta(const QString& Tabla, const QString& DatoCampo, const QString& Texto, bool PorCodigo,
                             QString& Resultado);

}  // namespace lookup
