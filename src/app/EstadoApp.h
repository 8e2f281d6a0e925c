#pragma once
// The start-up's globals: the workstation, the report engine's connection
// text, the user's rights and this run's access row, named as the system
// names them, reached through estadoApp() (a fresh one after
// vb::resetState(); data/Sesion.h says how the layers share their state).
#include <QString>
#include <cstdint>

struct EstadoApp {
  // Upper-case computer name, "|", upper-case Windows user name (50 at most).
  QString gClaveEstacion;
  // "DSN=..." text handed to the report engine.
  QString gCadenaODBC;
  bool gEsAdministrador = false;
  // ID of this run's Control_Acceso row; 0 until it is written.
  std::int32_t gIdAcceso = 0;
};

EstadoApp& estadoApp();
