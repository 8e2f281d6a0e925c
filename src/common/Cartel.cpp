#include "Cartel.h"

#include "platform/interaction/BusyScope.h"

namespace common {

namespace {
PresentadorCartel& presentador() {
  static PresentadorCartel p;
  return p;
}
}  // namespace

void setPresentadorCartel(PresentadorCartel p) { presentador() = std::move(p); }

void CartelInicio(const QString& Titulo, bool PermiteCancelar) {
  if (presentador().inicio) presentador().inicio(Titulo, PermiteCancelar);
}

void CartelMostrar(bool& Cancelado, const LineaCartel& L1, const LineaCartel& l2, const LineaCartel& l3) {
  if (presentador().mostrar) {
    presentador().mostrar(Cancelado, L1, l2, l3);
    return;
  }
  Cancelado = false;
  ui::letEventsRun();
}

void CartelCerrar() {
  if (presentador().cerrar) presentador().cerrar();
}

}  // namespace common
