#include "TerminarPrograma.h"

#include <QCoreApplication>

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
  // Every event loop, the modal ones included, ends as soon as control gets
  // back to it, and none starts again; main then returns with the code.
  QCoreApplication::exit(1);
}

void setTerminarPrograma(std::function<void()> accion) { accionActual() = std::move(accion); }
