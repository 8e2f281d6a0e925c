#pragma once
// The shell a big window shares: its load handling runs once, on first show
// or when another window first needs its controls (Cargar); each activation
// after that runs Form_Activate; every key pressed in the window reaches
// Form_KeyDown first (key preview); closing runs Form_Unload unless
// PuedeCerrar() keeps the window open. Each handler is named after its
// event and does nothing here.
#include <QWidget>

#include <functional>

class QKeyEvent;
class QLineEdit;

namespace ui {

class Formulario : public QWidget {
  Q_OBJECT

 public:
  explicit Formulario(QWidget* parent = nullptr);

  // The load handling has run.
  bool Cargado() const { return cargado_; }
  // Runs the load handling when it has not run yet (nor is running).
  void Cargar();

  virtual void Form_Load() {}
  virtual void Form_Activate() {}
  virtual void Form_KeyDown(int& KeyCode, int Shift) {
    (void)KeyCode;
    (void)Shift;
  }
  virtual void Form_Unload(int& Cancel) { (void)Cancel; }

  // A bound box's KeyPress handler run for the character a key types (none:
  // the handler is not run), its answer applied: 0 eats the key, another
  // character is typed in place of the key's. True when the box must not
  // see the key (eaten or replaced); `reemplazada` tells a replacement.
  static bool TeclaTipeada(QLineEdit* caja, const QKeyEvent& tecla, const std::function<void(int& KeyAscii)>& keyPress,
                           bool* reemplazada = nullptr);

 protected:
  // Asked before the window closes; false keeps it open.
  virtual bool PuedeCerrar() { return true; }

  void showEvent(QShowEvent* event) override;
  bool event(QEvent* e) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  bool cargado_ = false;
  bool cargando_ = false;
};

}  // namespace ui
