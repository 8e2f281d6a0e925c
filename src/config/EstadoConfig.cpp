#include "EstadoConfig.h"

#include "platform/vb/GlobalState.h"

EstadoConfig& estadoConfig() { return vb::Global<EstadoConfig>::get(); }
