#include "VisorPlanilla.h"

namespace corwprint {

namespace {

VisorPlanilla::Presentador& presentadorPlanilla() {
  static VisorPlanilla::Presentador p;
  return p;
}

}  // namespace

void VisorPlanilla::setPresentador(Presentador presentador) { presentadorPlanilla() = std::move(presentador); }

bool VisorPlanilla::MostrarPlanilla(const QString& consulta, const QString& conexion, const QString& titulo,
                                    const QString& clave) {
  const Presentador presentador = presentadorPlanilla();
  if (!presentador) return false;  // nowhere to show the rows: they are not read
  return presentador({consulta, conexion, titulo, clave});
}

}  // namespace corwprint
