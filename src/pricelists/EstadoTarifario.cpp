#include "EstadoTarifario.h"

#include "platform/vb/GlobalState.h"

EstadoTarifario& estadoTarifario() { return vb::Global<EstadoTarifario>::get(); }

void reiniciarEstadoTarifario() { vb::Global<EstadoTarifario>::release(); }
