#pragma once
// Helpers the settings and window-state routines share.
#include <QString>

class DB_Dll;
namespace ado {
class Recordset;
}

namespace cfgsql {

// gTablaConfiguracion, set to "TA_CONFIGURACION" when blank.
QString tablaConfiguracion();
// Drops a pending edit and closes the recordset, reporting nothing.
void cerrarCallado(ado::Recordset& rs);

}  // namespace cfgsql
