#pragma once
// A one-line text prompt: the caller may set lblDescripcion's text, shows the
// window modally (ui::ShowModal) and reads pAcepto and txtfields.
#include <QDialog>

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

namespace common {

class FrmInputBox : public QDialog {
  Q_OBJECT

 public:
  explicit FrmInputBox(QWidget* parent = nullptr);
  ~FrmInputBox() override;

  // True when closed with "Aceptar", False with "Cancelar"; the close box
  // leaves it as it was.
  bool pAcepto = false;

  QFrame* FrmEncabezado;
  QLabel* ImgPrincipal;
  QLabel* lblDescripcion;
  QLineEdit* txtfields;
  QPushButton* CmdAceptar;
  QPushButton* CmdCancelar;

  void Form_Load();
  void CmdAceptar_Click();
  void CmdCancelar_Click();

 protected:
  void closeEvent(QCloseEvent* event) override;
  void reject() override;

 private:
  bool cerrandoConCaja_ = false;
};

}  // namespace common
