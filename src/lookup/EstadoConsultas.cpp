#include "EstadoConsultas.h"

#include "config/Cfg.h"

#include "platform/vb/GlobalState.h"
#include "platform/vb/Strings.h"

EstadoConsultas& estadoConsultas() { return vb::Global<EstadoConsultas>::get(); }

void CargaTipoEAN() { estadoConsultas().gTipoEAN = vb::Trim(Cfg(QStringLiteral("TIPOEAN"))); }
