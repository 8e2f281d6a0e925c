#include "VisorPlanilla.h"

#include "platform/interaction/MsgBox.h"

namespace corwprint {

bool VisorPlanilla::MostrarPlanilla(const QString& consulta, const QString& conexion, const QString& titulo,
                                    const QString& extra) {
  ultimo_ = {consulta, conexion, titulo, extra};
  ui::MsgBox(QStringLiteral("La planilla de datos no está disponible en esta versión."), ui::vbInformation,
             titulo.isEmpty() ? QStringLiteral("Planilla") : titulo);
  return false;
}

}  // namespace corwprint
