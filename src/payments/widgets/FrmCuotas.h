#pragma once
// "Cobranzas con Tarjetas de Crédito. ": the card instalments dialog, a
// thin view over ModeloCuotas. The plans stand in 24 slots; the typed
// fields are checked by the model when their entry ends.
#include "payments/ModeloCuotas.h"

#include <QDialog>
#include <QList>

class QLabel;
class QLineEdit;
class QPushButton;

class FrmCuotas : public QDialog {
  Q_OBJECT

 public:
  explicit FrmCuotas(pagos::ModeloCuotas& modelo, QWidget* parent = nullptr);

  // Shows the dialog modally over `owner` (VerCuotas's `mostrar`).
  static void Mostrar(pagos::ModeloCuotas& modelo, QWidget* owner = nullptr);
  // Shows the dialog again over another model, as a new one would show it
  // (a window asking row after row builds it once); `soltar` after the show.
  void cargar(pagos::ModeloCuotas& modelo);
  void soltar() { m_ = nullptr; }

  // By index as the dialog numbers them: 0 CUOTAS, 1 IMPORTE, 2 RECARGO,
  // 3 TOTAL, 4 SOCIO, 5 CUPONNRO, 6 AUTORIZACION, 7 PERCEPCIONES.
  QList<QLineEdit*> txtFields;
  QList<QLineEdit*> TxtBilletes, TxtCantidad;
  QLabel* LBLTARJETA = nullptr;
  QPushButton* CmdAceptar = nullptr;
  QPushButton* CmdCancelar = nullptr;

  // The field's entry ended (Enter or Tab): the model's check, its message.
  void CampoValida(int indice);
  void CmdAceptar_Click();
  void cmdCancelar_Click();

 protected:
  void keyPressEvent(QKeyEvent* e) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void reject() override { cmdCancelar_Click(); }

 private:
  void mostrarModelo();
  pagos::ModeloCuotas* m_ = nullptr;
  bool validando_ = false;  // a message box takes the focus while a field is checked
};
