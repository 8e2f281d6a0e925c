#pragma once
// The shared objects most source files reach (a window's form fields:
// data/widgets/AccesosVentana.h), as one-line helpers that a
// file brings into its unnamed namespace with using-declarations (values go
// into SQL through data/ValorSql.h, included here). A file's
// own copies would collide when a library's files are compiled together.
#include "data/DB_Dll.h"
#include "data/Sesion.h"
#include "data/ValorSql.h"
#include "platform/corwprint/Utilidades.h"
#include "platform/vb/Variant.h"

#include <QString>

namespace accesos {

inline corwprint::Utilidades& util() { return corwprint::Utilidades::instancia(); }
inline DB_Dll& db() { return sesion().gDB(); }
inline ado::Connection& cn() { return sesion().gDB().gCnn(); }

}  // namespace accesos
