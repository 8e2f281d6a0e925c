#include "Dll_Display.h"

#include "Lbf_CtrlDisplay.h"

#include "common/Cartel.h"

#include "platform/interaction/BusyScope.h"
#include "platform/vb/GlobalState.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

namespace common {

namespace {
// Work under a busy scope shows this notice, and so do the layers without
// windows that announce their work (common/Cartel.h).
[[maybe_unused]] const bool kAvisoDeTrabajo = [] {
  ui::setBusyNotice({[](const QString& titulo) { gDisplay().CartelInicio(titulo, false); },
                     [] { gDisplay().CartelCerrar(); }});
  setPresentadorCartel({[](const QString& titulo, bool permiteCancelar) { gDisplay().CartelInicio(titulo, permiteCancelar); },
                        [](bool& cancelado, const LineaCartel& l1, const LineaCartel& l2, const LineaCartel& l3) {
                          gDisplay().CartelMostrar(cancelado, l1, l2, l3);
                        },
                        [] { gDisplay().CartelCerrar(); }});
  return true;
}();
}  // namespace

Dll_Display::Dll_Display() = default;

Dll_Display::~Dll_Display() {
  // Released after the application object is gone (at exit), the windows
  // must not be touched any more.
  if (!QCoreApplication::instance()) return;
  delete ventana_.data();
  delete reserva_.data();
}

Lbf_CtrlDisplay& Dll_Display::Ventana() {
  if (!ventana_) {
    if (reserva_) {
      ventana_ = reserva_;
      reserva_ = nullptr;
      ventana_->Reiniciar();
    } else {
      ventana_ = new Lbf_CtrlDisplay;
    }
  }
  return *ventana_;
}

Lbf_CtrlDisplay* Dll_Display::VentanaActual() const { return ventana_.data(); }

void Dll_Display::CartelInicio(const QString& Titulo, bool PermiteCancelar) {
  Lbf_CtrlDisplay& v = Ventana();
  v.Timer1->setInterval(100);
  v.Timer1->start();
  v.setWindowTitle(Titulo);
  v.CmdDisplayCancelar->setVisible(PermiteCancelar);
  v.show();
}

void Dll_Display::CartelMostrar(bool& Cancelado, const std::optional<vb::Variant>& L1,
                                const std::optional<vb::Variant>& l2, const std::optional<vb::Variant>& l3) {
  Lbf_CtrlDisplay& v = Ventana();
  const std::optional<vb::Variant>* lineas[] = {&L1, &l2, &l3};
  for (int i = 0; i < 3; ++i) {
    const std::optional<vb::Variant>& linea = *lineas[i];
    if (linea) v.LblCtrol[i]->setText(linea->isNull() ? QString() : linea->toString());
  }
  v.repaint();
  Cancelado = v.CmdDisplayCancelar->text() == QLatin1String("Abortado");
  // With its Cancelar the user must be able to stop the work. Work that holds
  // a transaction open runs as a job and shows the notice from here, where
  // no transaction is open: events never run inside one.
  ui::letEventsRun();
}

void Dll_Display::CartelCerrar() {
  if (!ventana_) return;
  ventana_->Timer1->stop();
  ventana_->hide();
  if (reserva_ || !QCoreApplication::instance()) {
    delete ventana_.data();
    return;
  }
  // The kept window goes while the application still stands: one left over
  // after it crashes the program's exit.
  vb::Global<Dll_Display>::releaseWithApplication();
  reserva_ = ventana_;
  ventana_ = nullptr;
}

void Dll_Display::setSiempre_Visible(bool valor) {
  Lbf_CtrlDisplay& v = Ventana();
  const bool visible = v.isVisible();
  const QRect lugar = v.geometry();
  // Changing the window's flags hides it; it comes back where it was.
  v.setWindowFlag(Qt::WindowStaysOnTopHint, valor);
  v.setGeometry(lugar);
  if (visible) v.show();
}

Dll_Display& gDisplay() { return vb::Global<Dll_Display>::get(); }

void liberarGDisplay() { vb::Global<Dll_Display>::release(); }

}  // namespace common
