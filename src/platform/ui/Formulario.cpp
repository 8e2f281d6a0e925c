#include "Formulario.h"

#include "KeyPreview.h"
#include "VbInput.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLineEdit>

namespace ui {

Formulario::Formulario(QWidget* parent) : QWidget(parent) {
  // The handler is reached only once a key comes, with the window whole.
  InstallKeyPreview(this, [this](int& keyCode, int shift) { Form_KeyDown(keyCode, shift); });
}

void Formulario::Cargar() {
  if (cargado_ || cargando_) return;
  cargando_ = true;
  Form_Load();
  cargando_ = false;
  cargado_ = true;
}

void Formulario::showEvent(QShowEvent* event) {
  Cargar();
  QWidget::showEvent(event);
}

bool Formulario::event(QEvent* e) {
  const bool r = QWidget::event(e);
  if (e->type() == QEvent::WindowActivate && cargado_) Form_Activate();
  return r;
}

void Formulario::closeEvent(QCloseEvent* event) {
  if (!PuedeCerrar()) {
    event->ignore();
    return;
  }
  int cancel = 0;
  Form_Unload(cancel);
  event->accept();
}

bool Formulario::TeclaTipeada(QLineEdit* caja, const QKeyEvent& tecla, const std::function<void(int&)>& keyPress,
                              bool* reemplazada) {
  if (reemplazada) *reemplazada = false;
  const int tipeado = VbKeyAscii(tecla);
  if (tipeado == 0) return false;
  int ascii = tipeado;
  keyPress(ascii);
  if (ascii == 0) return true;
  if (ascii == tipeado) return false;
  caja->insert(QString(QChar(ascii)));
  if (reemplazada) *reemplazada = true;
  return true;
}

}  // namespace ui
