#pragma once
// "Aviso al Usuario": a small question window with a message, a picture,
// "Si" / "No" and a check box "No volver a mostrar". The caller sets the
// message (mensaje before loading, i.e. through the constructor, or lblTexto
// afterwards), shows it modally (ui::ShowModal) and reads Opcion.
// The check box switches the price-list window's property "Mostrar"
// (object name "FrmTarifario") to the opposite of its state.
#include "platform/ui/ControlArray.h"

#include <QDialog>
#include <cstdint>

class QCheckBox;
class QLabel;
class QPushButton;

namespace common {

class frmMsgBox : public QDialog {
  Q_OBJECT

 public:
  explicit frmMsgBox(const QString& mensaje = {}, QWidget* parent = nullptr);
  ~frmMsgBox() override;

  // True for "Si", False for "No"; reset only when the window (re)loads.
  bool Opcion = false;
  QString mensaje;
  std::int16_t Espera = 0;
  QString Titulo;

  QLabel* lblTexto;
  // Pictures 0 critical, 1 information, 2 question, 3 exclamation, 4 other.
  ui::ControlArray<QLabel> Image1;
  QPushButton* cmdSi;
  QPushButton* cmdNO;
  QCheckBox* chkMostrar;

  void Form_Load();
  void cmdSi_Click();
  void cmdNO_Click();
  void chkMostrar_Click();

  // The picture index a message-box icon code shows (16, 64, 32, 48; else 4).
  static int IndiceImagen(int icono);

 protected:
  void closeEvent(QCloseEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void reject() override;

 private:
  // Closed with its close box: the next showing starts as a fresh load.
  bool descargado_ = false;
};

// Shows the message in a fresh frmMsgBox with the picture of the icon code
// (16 critical, 64 information, 32 question, 48 exclamation, any other the
// fifth picture) and waits until it is answered or closed.
void MostrarMsgTemporal(const QString& Mensaje, int Icono, const QString& Titulo, int Espera);

}  // namespace common
