#include "EstadoConsultas.h"

#include "platform/vb/GlobalState.h"

EstadoConsultas& estadoConsultas() { return vb::Global<EstadoConsultas>::get(); }
