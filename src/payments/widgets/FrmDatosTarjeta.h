#pragma once
// "Datos Tarjeta de Crédito": the card coupon prompt, a thin view over
// ModeloDatosTarjeta; a card swiped through a reader types into the
// card-number box.
#include "payments/ModeloDatosTarjeta.h"

#include <QDialog>
#include <QList>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

class FrmDatosTarjeta : public QDialog {
  Q_OBJECT

 public:
  explicit FrmDatosTarjeta(pagos::ModeloDatosTarjeta& modelo, QWidget* parent = nullptr);
  // Shows the prompt modally; true when accepted (PideDatosTarjetaCredito's `mostrar`).
  static bool Mostrar(pagos::ModeloDatosTarjeta& modelo, QWidget* owner = nullptr);
  // Shows the prompt again over another model, as a new one would show it
  // (a window asking row after row builds it once); `soltar` after the show.
  void cargar(pagos::ModeloDatosTarjeta& modelo);
  void soltar() { m_ = nullptr; }

  QLabel* lblTarjeta = nullptr;
  // SOCIO, CUPONNRO, CUOTAS, AUTORIZACION; the notes apart.
  QList<QLineEdit*> TxtFields;
  QPlainTextEdit* TxtObservaciones = nullptr;
  QPushButton* CmdAceptar = nullptr;
  QPushButton* CmdCancelar = nullptr;

  void CmdAceptar_Click();
  void CmdCancelar_Click();
  bool aceptado() const { return aceptado_; }

 protected:
  void keyPressEvent(QKeyEvent* e) override;
  void reject() override { CmdCancelar_Click(); }

 private:
  void tomar();
  void mostrar();
  pagos::ModeloDatosTarjeta* m_ = nullptr;
  bool aceptado_ = false;
};
