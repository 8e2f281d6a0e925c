#include "Sesion.h"

#include "DB_Dll.h"

namespace {
std::unique_ptr<Sesion>& actual() {
  static std::unique_ptr<Sesion> s;
  return s;
}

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
  auto& s = actual();
  if (!s) s = std::make_unique<Sesion>();
  return *s;
}

void reiniciarSesion() {
  // The old session goes first, so its connections are closed before new ones open.
  actual().reset();
  actual() = std::make_unique<Sesion>();
}
