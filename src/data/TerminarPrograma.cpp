#include "TerminarPrograma.h"

#include <cstdlib>

namespace {
std::function<void()>& accionActual() {
  static std::function<void()> accion;
  return accion;
}
}  // namespace

void TerminarPrograma() {
  if (accionActual()) {
    accionActual()();
    return;
  }
  std::_Exit(0);
}

void setTerminarPrograma(std::function<void()> accion) { accionActual() = std::move(accion); }
