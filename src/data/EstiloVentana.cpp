#include "EstiloVentana.h"

#include "platform/vb/VbError.h"

namespace {
std::function<void(QWidget*)>& estilo() {
  static std::function<void(QWidget*)> aplicar;
  return aplicar;
}
}  // namespace

void setEstiloVentana(std::function<void(QWidget*)> aplicar) { estilo() = std::move(aplicar); }

void AplicarEstiloVentana(QWidget* ventana) {
  if (!estilo() || !ventana) return;
  try {
    estilo()(ventana);
  } catch (const vb::VbError&) {
    // A look that cannot be applied (its settings unreadable) leaves the window as designed and usable.
  }
}
