#pragma once
// Accesos.h for windows: also the shared form fields, brought in the same way.
#include "data/Accesos.h"
#include "platform/corwprint/widgets/CamposForm.h"

namespace accesos {

inline corwprint::CamposForm& campos() { return corwprint::CamposForm::instancia(); }

}  // namespace accesos
