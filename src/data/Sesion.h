#pragma once
// The data layer's globals: the connections, the login and the values of the
// launch text, named as the system names them, in one object reached through
// sesion().
//
// Every other global lives in the state object of the lowest layer that reads
// or writes it (config/EstadoConfig.h, common/EstadoComun.h, app/EstadoApp.h),
// reached through a function of that layer; a new window's folder adds its
// own the same way, so it never edits a lower layer's header. The objects
// are made on first use by vb::Global, and vb::resetState() gives every
// layer a fresh one (the tests do so around each test).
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
  // The launch text carried the configured database login password: the
  // program that started this one has already checked the user, and the
  // password stands as the marker "* *". Typing a password clears it.
  bool gSesionPrevia = false;
  QString gParametroAdicional;
  QString gMenu;
  QString gCaja;
  // Command time-out of the main connection, in seconds.
  std::int16_t gTimeOut = 45;
  // Setting SS_CONFIDENCIALIDAD is "SI": the accounting entries go through
  // their restricted synonym too.
  bool gConfidencialidad = false;

 private:
  std::unique_ptr<DB_Dll> gDB_;
  std::unique_ptr<DB_Dll> gDBGrupo_;
  std::unique_ptr<DB_Dll> gDBEstadisticas_;
};

Sesion& sesion();
// A fresh session in place of the current one; the old one's connections
// close first.
void reiniciarSesion();
