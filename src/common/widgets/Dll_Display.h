#pragma once
// The shared "Procesando Datos" notice of long operations:
//
//   bool cancelado = false;
//   gDisplay().CartelInicio("Exportando", true);
//   for (...) {
//     gDisplay().CartelMostrar(cancelado, "Fila", n);   // lets events run
//     if (cancelado) break;
//   }
//   gDisplay().CartelCerrar();
#include "platform/vb/Variant.h"

#include <QPointer>
#include <QString>
#include <optional>

namespace common {

class Lbf_CtrlDisplay;

class Dll_Display {
 public:
  Dll_Display();
  ~Dll_Display();
  Dll_Display(const Dll_Display&) = delete;
  Dll_Display& operator=(const Dll_Display&) = delete;

  // Starts the 100 ms animation, captions the window with the title, shows
  // the cancel button only when cancelling is allowed and shows the notice
  // (not modal).
  void CartelInicio(const QString& Titulo, bool PermiteCancelar);
  // Sets each line given (a Null line empty; a missing one keeps its text),
  // repaints, reports in Cancelado whether the cancel button was pressed
  // and lets pending events run. Works before CartelInicio on a hidden window.
  void CartelMostrar(bool& Cancelado, const std::optional<vb::Variant>& L1 = std::nullopt,
                     const std::optional<vb::Variant>& l2 = std::nullopt,
                     const std::optional<vb::Variant>& l3 = std::nullopt);
  // Stops the animation and releases the window; harmless when none is open.
  // The window is kept hidden for the next notice, which starts afresh:
  // building and first painting one costs more than many an operation it
  // announces. It goes with the application.
  void CartelCerrar();
  // True keeps the notice above every other window.
  void setSiempre_Visible(bool valor);

  // The window, created when missing.
  Lbf_CtrlDisplay& Ventana();
  // The window when one exists (tests look at it); none after CartelCerrar.
  Lbf_CtrlDisplay* VentanaActual() const;

 private:
  QPointer<Lbf_CtrlDisplay> ventana_;
  QPointer<Lbf_CtrlDisplay> reserva_;  // closed, hidden, for the next notice
};

// The program's one notice object, created on first use.
Dll_Display& gDisplay();
// Releases it (end of the run); the next use makes a fresh one.
void liberarGDisplay();

}  // namespace common
