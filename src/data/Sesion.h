#pragma once
// The program's global state: the values every window and module reads,
// named as the system names them, in one object reached through sesion().
#include "platform/vb/Variant.h"

#include <QString>
#include <cstdint>
#include <memory>

class DB_Dll;

struct Sesion {
  Sesion();
  ~Sesion();
  Sesion(const Sesion&) = delete;
  Sesion& operator=(const Sesion&) = delete;

  // The main data-access object, created on first use.
  DB_Dll& gDB();
  // Releases it (as setting it to nothing): the next use gives a fresh,
  // unconnected object.
  void liberarGDB();
  // The company-group and statistics databases, created on first use.
  DB_Dll& gDBGrupo();
  DB_Dll& gDBEstadisticas();

  // The application user and password, checked against TA_USUARIOS.
  QString gUsuarioLogeado;
  QString gPasswordUsuario;
  // Upper-case computer name, "|", upper-case Windows user name (50 at most).
  QString gClaveEstacion;
  QString gParametroAdicional;
  QString gMenu;
  QString gCaja;
  // "DSN=..." text handed to the report engine.
  QString gCadenaODBC;
  // Command time-out of the main connection, in seconds.
  std::int16_t gTimeOut = 45;
  vb::Variant gFlatToolbars;
  std::int32_t gColorLetra = 0;
  std::int32_t gColorFondo = 0;
  float gRedondeoDecimales = 0;
  float gDecimalesArticulos = 0;
  bool gEsAdministrador = false;
  // ID of this run's Control_Acceso row; 0 until it is written.
  std::int32_t gIdAcceso = 0;
  // Setting SS_CONFIDENCIALIDAD is "SI": the accounting entries go through
  // their restricted synonym too.
  bool gConfidencialidad = false;

 private:
  std::unique_ptr<DB_Dll> gDB_;
  std::unique_ptr<DB_Dll> gDBGrupo_;
  std::unique_ptr<DB_Dll> gDBEstadisticas_;
};

Sesion& sesion();
// A fresh session in place of the current one (tests start each case with one).
void reiniciarSesion();
