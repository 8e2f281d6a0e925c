#pragma once
// An on-screen numeric keypad for touch or mouse entry of an amount. It
// builds the amount as text from key presses, lights the key being pressed
// and reports every change of the amount (ImporteCambiado) and the final
// "OK" (ImporteAceptado) to its host.
#include "platform/ui/ControlArray.h"

#include <QPushButton>
#include <QWidget>

class QLineEdit;

namespace common {

class UCTecladoNum : public QWidget {
  Q_OBJECT

 public:
  explicit UCTecladoNum(QWidget* parent = nullptr);
  ~UCTecladoNum() override;

  // Keys 0 to 9 are the digits, key 10 the decimal point.
  ui::ControlArray<QPushButton> CmbBoton;
  QPushButton* CmdBorrar;
  QPushButton* CmdAceptar;
  QLineEdit* TxtImporte;

  // Replaces the amount text (write-only); a change raises ImporteCambiado.
  void setImporte(const QString& importe);
  // Back as a new keypad: no amount, no entry begun, no key lit.
  void reiniciar();
  void TeclaPulsada();
  void TeclaOK();
  // Lights (presionada) or clears the on-screen key matching a keyboard key
  // code: 48-57 and 96-105 the digits, 8 "Supr"; other codes change nothing.
  void ColorTeclaPresionada(int KeyCode, bool presionada);

  // Event handlers.
  void CmbBoton_MouseDown(int Index, int Button, int Shift, int X, int Y);
  void CmbBoton_MouseUp(int Index, int Button, int Shift, int X, int Y);
  void CmdBorrar_Click();
  void CmdBorrar_KeyDown(int& KeyCode, int Shift);
  void CmdBorrar_KeyUp(int& KeyCode, int Shift);
  void CmdBorrar_MouseDown(int Button, int Shift, int X, int Y);
  void CmdBorrar_MouseUp(int Button, int Shift, int X, int Y);
  void CmdAceptar_Click();
  void CmdAceptar_KeyDown(int& KeyCode, int Shift);
  void CmdAceptar_KeyUp(int& KeyCode, int Shift);
  void TxtImporte_Change();
  void TxtImporte_KeyDown(int& KeyCode, int Shift);
  void TxtImporte_KeyUp(int& KeyCode, int Shift);

  // The background colour a key shows now (&H00BBGGRR or a system colour).
  static long BackColor(const QPushButton* key);

 signals:
  void ImporteCambiado(const QString& Importe);
  void ImporteAceptado();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void paint(QPushButton* key, long color);

  long colorPresionada_ = 0xFF00;      // green
  long colorNormal_ = 0x8000000FL;     // button face
  bool entradaIniciada_ = false;
};

}  // namespace common
