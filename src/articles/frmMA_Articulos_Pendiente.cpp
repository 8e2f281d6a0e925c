// The window of quick creation is not available yet: its entry point tells
// the user so.
#include "frmMA_Articulos.h"

#include "platform/ui/MsgBox.h"

namespace {

void noDisponible(const QString& que) {
  ui::MsgBox(que + QStringLiteral(": todavía no está disponible en esta versión."), ui::vbInformation,
             QStringLiteral("Aviso al operador..."));
}

}  // namespace

void frmMA_Articulos::CmdBaseMaestra_Click() { noDisponible(QStringLiteral("La carga rápida")); }
