#include "BaseLookup.h"

namespace baselookup {

PruebaLookup::PruebaLookup()
    : BaseDatosPrueba({.prefijoPg = QStringLiteral("kt_lookup"),
                       .nombre = QStringLiteral("lookup"),
                       .contenido = ktprueba::OpcionesBase::Contenido::Esquema,
                       .vaciarEnPg = {QStringLiteral("V_MA_ARTICULOS"), QStringLiteral("V_TARIFARIO"),
                                      QStringLiteral("TA_COTIZACION"), QStringLiteral("MA_CUENTAS"),
                                      QStringLiteral("MA_CUENTAS_USUARIOS"), QStringLiteral("TA_CONFIGURACION")}}) {}

void PruebaLookup::antesDeAbrir() {
  // The error dialog's log goes to the temporary folder: this test's own.
  qputenv("TEMP", qgetenv("ZKR_HOME"));
}

}  // namespace baselookup
