#pragma once
// "Ingrese Moneda y Cotización": quantity and rate of a foreign-currency
// payment, a thin view over ModeloCotiz. The currency is the account's and
// cannot be changed; only its two buttons leave the window.
#include "payments/ModeloCotiz.h"

#include <QDialog>

class QComboBox;
class QLineEdit;
class QPushButton;

class FrmCotiz : public QDialog {
  Q_OBJECT

 public:
  explicit FrmCotiz(pagos::ModeloCotiz& modelo, QWidget* parent = nullptr);
  static void Mostrar(pagos::ModeloCotiz& modelo, QWidget* owner = nullptr);

  QComboBox* CmbMoneda = nullptr;
  QLineEdit* TxtCotiz = nullptr;
  QLineEdit* TxtCantidad = nullptr;
  QLineEdit* TxtImporte = nullptr;
  QPushButton* CmdOK = nullptr;
  QPushButton* CmdCancelar = nullptr;

  // Quantity times rate into the amount box.
  void ObtieneTxtImporte();
  void CmdOK_Click();
  void CmdCancelar_Click();

 protected:
  void keyPressEvent(QKeyEvent* e) override;
  // No close box: Esc does not leave either.
  void reject() override {}

 private:
  pagos::ModeloCotiz& m_;
};
