#pragma once
// The price-list window's own globals: the services of the start-up layer
// that it calls without including it (the end of the run, the administrator
// check), set by the program's start, the window's default instance, and the
// rounding of article prices that the start reads from the settings.
#include <QPointer>
#include <QString>
#include <functional>

class FrmTarifario;

struct EstadoTarifario {
  // Closes the session row and releases the shared objects; unset: nothing.
  std::function<void()> FinalizaAplicacion;
  // The user's administrator flag; unset: nobody is one.
  std::function<bool(const QString& usuario)> EsAdministrador;
  // The window the start routine shows, while it lives.
  QPointer<FrmTarifario> ventana;
  // Rounding step of article prices (RedondeoDecimalesArticulos; 0 or less:
  // no rounding) and their decimals (CantidadDecimalesArticulos), read once
  // at start-up.
  float gRedondeoDecimales = 0;
  float gDecimalesArticulos = 0;
};

EstadoTarifario& estadoTarifario();
// Fresh globals; vb::resetState() gives them too (tests start each case with them).
void reiniciarEstadoTarifario();
