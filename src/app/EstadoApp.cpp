#include "EstadoApp.h"

#include "platform/vb/GlobalState.h"

EstadoApp& estadoApp() { return vb::Global<EstadoApp>::get(); }
