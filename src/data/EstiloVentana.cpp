#include "EstiloVentana.h"

#include <exception>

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
  } catch (const std::exception&) {
    // A look that cannot be applied leaves the window as designed.
  }
}
