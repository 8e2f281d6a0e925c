#include "BaseComun.h"

namespace basecomun {

PruebaBase::PruebaBase()
    : BaseDatosPrueba({.prefijoPg = QStringLiteral("kt_common"),
                       .nombre = QStringLiteral("prueba"),
                       .contenido = ktprueba::OpcionesBase::Contenido::Esquema,
                       .vaciarEnPg = {QStringLiteral("AUX_ERR"), QStringLiteral("V_MV_CPTEACCIONES"),
                                      QStringLiteral("V_TARIFARIO"), QStringLiteral("V_TARIFARIOCAB")}}) {}

void PruebaBase::antesDeAbrir() {
  // The error log of the common dialog goes to the temporary folder: this test's own.
  qputenv("TEMP", qgetenv("ZKR_HOME"));
}

bool PruebaBase::ejecutarPg(const QString& sql, QString* error) { return ktprueba::sqlPg(base(), sql, error); }

}  // namespace basecomun
