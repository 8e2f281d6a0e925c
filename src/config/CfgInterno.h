#pragma once
// Helpers the settings and window-state routines share.
#include <QString>

class DB_Dll;
namespace ado {
class Recordset;
}

namespace cfgsql {

// The text as a quoted SQL literal with its apostrophes doubled (DB_Dll's
// literal routine), so no outside text can change a statement.
QString literal(DB_Dll& db, const QString& texto);
// gTablaConfiguracion, set to "TA_CONFIGURACION" when blank.
QString tablaConfiguracion();
// Drops a pending edit and closes the recordset, reporting nothing.
void cerrarCallado(ado::Recordset& rs);

}  // namespace cfgsql
