#include "EstadoComun.h"

#include "platform/vb/GlobalState.h"

EstadoComun& estadoComun() { return vb::Global<EstadoComun>::get(); }
