#include "EstadoTarifario.h"

#include <memory>

namespace {
std::unique_ptr<EstadoTarifario>& actual() {
  static std::unique_ptr<EstadoTarifario> estado = std::make_unique<EstadoTarifario>();
  return estado;
}
}  // namespace

EstadoTarifario& estadoTarifario() { return *actual(); }

void reiniciarEstadoTarifario() { actual() = std::make_unique<EstadoTarifario>(); }
