#include "Sesion.h"

#include "DB_Dll.h"

#include "platform/vb/GlobalState.h"

namespace {
// The session's connections close while the application object still
// stands: after it (with the program's static objects) Qt's SQL drivers and
// connection registry may already be gone.
void registrarCierre() { vb::Global<Sesion>::releaseWithApplication(); }

DB_Dll& crearSiFalta(std::unique_ptr<DB_Dll>& db) {
  if (!db) db = std::make_unique<DB_Dll>();
  return *db;
}
}  // namespace

Sesion::Sesion() = default;
Sesion::~Sesion() = default;

DB_Dll& Sesion::gDB() { return crearSiFalta(gDB_); }
void Sesion::liberarGDB() { gDB_.reset(); }
DB_Dll& Sesion::gDBGrupo() { return crearSiFalta(gDBGrupo_); }
DB_Dll& Sesion::gDBEstadisticas() { return crearSiFalta(gDBEstadisticas_); }

Sesion& sesion() {
  Sesion& s = vb::Global<Sesion>::get();
  registrarCierre();
  return s;
}

void reiniciarSesion() {
  // The old session goes first, so its connections are closed before new ones open.
  vb::Global<Sesion>::release();
  registrarCierre();
}
