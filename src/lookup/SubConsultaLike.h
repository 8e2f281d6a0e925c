#pragma once
// The generic search by part of a text: finds the rows of a table or view
// whose search column holds the typed text, shows them in the look-up window
// and hands back the key of the row the user chose.
//
// The entity is chosen by the table name (any case): V_MA_ARTICULOS (and
// STK_MA_ARTICULOS, read with stock columns), VT_CLIENTES(vs),
// VT_PROVEEDORES, MA_CONTACTOS, MA_CUENTAS, VT_MAPINFO_CALLES,
// MAPINFO_LOCALIDADES, MA_DESTINATARIOS, V_MA_EMAIL, V_MV_TROPA,
// V_TA_TECNICOS and any other table. The columns shown and searched, and a
// fixed filter, come from the table's record in consultas.crv.
//
// The typed text reaches the query only as a bound value, with "%", "_" and
// "[" escaped; table and column names are checked as plain names and
// `Filtro` (with the definition's filter) is the caller's own SQL condition.
// Settings read on every call (group DATOS): ConsultaArticuloConImagen,
// TopConsArt (row limit, 1000 when not a positive number) and UsaConsultaLIKE.
// Failures go to the error dialog under "SubConsultaLike"; a query the window
// cannot read is reported by the window. Neither counts as "nothing found".
#include <QString>

namespace lookup {

// `Resultado` receives the chosen key, trimmed (empty when nothing was
// chosen); it is untouched when the search ends before the window opens.
// `PorCodigo`: articles by code among those not suspended. Recipients
// (MA_DESTINATARIOS) split their key into `Resultado4` (client),
// `Resultado` (recipient code) and `Resultado2` (branch) and empty
// `Resultado3`; cattle consignments put the row's second value into
// `Resultado2`.
void SubConsultaLike(const QString& Tabla, const QString& Texto, QString& Resultado, int = 0, bool PorCodigo = false,
                     const QString& Filtro = {}, QString* Resultado2 = nullptr, QString* Resultado3 = nullptr,
                     QString* Resultado4 = nullptr);

}  // namespace lookup
