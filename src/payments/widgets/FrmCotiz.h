#pragma once
// "Ingrese Moneda y Cotización": quantity and rate of a foreign-currency
// payment, a thin view over ModeloCotiz. The currency is the account's and
// cannot be changed; only its two buttons leave the window.
#include "payments/ModeloCotiz.h"

#include <QDialog>

namespace common {
class UCTecladoNum;
}
class QComboBox;
class QLineEdit;
class QPushButton;

class FrmCotiz : public QDialog {
  Q_OBJECT

 public:
  explicit FrmCotiz(pagos::ModeloCotiz& modelo, QWidget* parent = nullptr);
  static void Mostrar(pagos::ModeloCotiz& modelo, QWidget* owner = nullptr);
  // Shows the window again over another model, as a new one would show it
  // (a window asking row after row builds it once); `soltar` after the show.
  void cargar(pagos::ModeloCotiz& modelo);
  void soltar() { m_ = nullptr; }

  QComboBox* CmbMoneda = nullptr;
  QLineEdit* TxtCotiz = nullptr;
  QLineEdit* TxtCantidad = nullptr;
  QLineEdit* TxtImporte = nullptr;
  QPushButton* CmdOK = nullptr;
  QPushButton* CmdCancelar = nullptr;
  // The on-screen keypad types into the box that had the focus last.
  common::UCTecladoNum* UCTecladoNum1 = nullptr;

  void TxtCotiz_GotFocus();
  void TxtCantidad_GotFocus();
  void TxtImporte_GotFocus();
  void UCTecladoNum1_ImporteCambiado(const QString& importe);
  void UCTecladoNum1_ImporteAceptado();

  // Quantity times rate into the amount box.
  void ObtieneTxtImporte();
  void CmdOK_Click();
  void CmdCancelar_Click();

 protected:
  void keyPressEvent(QKeyEvent* e) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  // No close box: Esc does not leave either.
  void reject() override {}

 private:
  void activar(QLineEdit* caja);
  pagos::ModeloCotiz* m_ = nullptr;
  QLineEdit* activa_ = nullptr;  // none until a box takes the focus
};
