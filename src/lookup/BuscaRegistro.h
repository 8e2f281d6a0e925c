#pragma once
// Whether a row exists, leaving it open for the caller to read: one table by
// one column or by a free condition, a client or supplier by code, branch or
// optional code, and an account by code or optional code. Values reach SQL
// only as literals made by DB_Dll::SQLValue; table and column names must be
// plain names. None of them writes.
#include <QString>
#include <cstdint>

class QWidget;
namespace ado {
class Recordset;
}

namespace lookup {

// True when at least one row of `Tabla` matches. With an empty `Condicion`
// the row is chosen by `Campo` and `Valor` after the ADO data type: 8 the
// trimmed column equals the text; 7 a date (the caller's quotes, when given,
// are taken off and the text written as a literal); 3, 4, 5 the number that
// the leading digits make (point decimals, no number: 0); any other type the
// number when the text is one, else the text. A `Condicion` (caller's SQL)
// replaces all that; " WHERE " is added unless it already holds " WHERE ".
// With `Rs` the result stays open in it (read-only, or with the cursor and
// lock types `Rs` carries); without, nothing is left open. A failure is shown
// ("Aviso al Operador", abort / retry / ignore); Abort returns false.
bool BuscaRegistro(const QString& Tabla, const QString& Valor, const QString& Campo, ado::Recordset* Rs = nullptr,
                   int Tipodato = 8, const QString& Condicion = {}, bool SoloLectura = true);

// A client or supplier of `Tabla` (a view such as VT_PROVEEDORES, or
// MA_CUENTAS; MA_CUENTASSUC is read as MA_CUENTAS). With `Sucursal` > 0 only
// the branch (MA_CUENTASSUC, code and branch) is searched. Otherwise by CODIGO
// and then by CODIGOOPCIONAL, which rewrites `Codigo` to the main code. On
// vt_clientes, an account of MA_CUENTAS coded under the clients' ledger title
// that the view does not show yet is found in MA_CUENTAS (the row left in
// `Rs` is the account's); it is not turned into a client here. `Rs` receives
// the last query's result.
bool ExisteCliPro(const QString& Tabla, QString& Codigo, ado::Recordset* Rs = nullptr, bool SoloLectura = true,
                  std::int32_t Sucursal = 0);

// An account of MA_CUENTAS by Codigo and then CodigoOpcional (the other order
// with `PorCodigoOpcional` true). Found at the first try or through the
// optional code: `Codigo` becomes the stored main code; found through the
// optional code at the second try: `PorCodigoOpcional` becomes true.
bool ExisteCuenta(QString& Codigo, ado::Recordset* Rs = nullptr, bool SoloLectura = true,
                  bool* PorCodigoOpcional = nullptr);

// Called by the form-state restore before it restores a form; nothing to do.
inline void RecuperaColorDB(QWidget*, const QString& = {}) {}

}  // namespace lookup
