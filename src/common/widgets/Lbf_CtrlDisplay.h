#pragma once
// The "Procesando Datos" notice window of Dll_Display: an animated picture
// (twelve frames, one every 100 ms while events run), three centred lines
// and an optional cancel button whose caption turns "Abortado" when pressed.
#include "platform/ui/ControlArray.h"

#include <QList>
#include <QPixmap>
#include <QWidget>
#include <cstdint>

class QLabel;
class QPushButton;
class QTimer;

namespace common {

class Lbf_CtrlDisplay : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kCuadros = 12;

  explicit Lbf_CtrlDisplay(QWidget* parent = nullptr);
  ~Lbf_CtrlDisplay() override;

  // The animation's frames, 1 to kCuadros (index 0 unused, as the image
  // list counts from 1).
  QList<QPixmap> ImageList1;
  QTimer* Timer1;
  QLabel* Image1;
  ui::ControlArray<QLabel> LblCtrol;
  QPushButton* CmdDisplayCancelar;

  void Form_Load();
  // Back to the state of a new window, for a notice that reuses a closed one.
  void Reiniciar();
  void Timer1_Timer();
  void CmdDisplayCancelar_Click();

  // The frame counter: the frame last shown by the timer (0 after a full turn).
  std::int16_t Cuadro() const { return cuadro_; }
  // The frame Image1 shows now (1 to kCuadros).
  int CuadroVisible() const { return visible_; }

 private:
  void mostrarCuadro(int cuadro);

  std::int16_t cuadro_ = 0;
  int visible_ = 0;
};

}  // namespace common
