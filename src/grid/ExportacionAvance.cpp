#include "ExportacionAvance.h"

#include "platform/vb/Variant.h"

namespace {
int& intervalo() {
  static int ms = ExportacionAvance::kIntervaloPorDefecto;
  return ms;
}
}  // namespace

int ExportacionAvance::Intervalo() { return intervalo(); }
void ExportacionAvance::setIntervalo(int ms) { intervalo() = ms < 0 ? 0 : ms; }

bool ExportacionAvance::Toca() {
  if (intervalo() == 0) return true;
  if (!reloj_.isValid()) {
    reloj_.start();
    return true;
  }
  // Reading the clock at every cell would show in the export's time.
  if (++llamadas_ % 16 != 0) return false;
  if (reloj_.elapsed() < intervalo()) return false;
  reloj_.restart();
  return true;
}
