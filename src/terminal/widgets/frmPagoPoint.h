#pragma once
// "Mercado Pago Point": takes one payment on a card terminal of the cash
// box. A thin window over terminal::CobroPoint: the handlers pass the
// user's acts to it and show what it holds. The caller prepares it, shows
// it modally and reads the result (CobrarConPoint does all three).
#include "terminal/CobroPoint.h"

#include <QDialog>
#include <functional>

class QComboBox;
class QLabel;
class QPushButton;
class QTimer;

namespace terminal {

class frmPagoPoint : public QDialog {
  Q_OBJECT

 public:
  explicit frmPagoPoint(QWidget* parent = nullptr);

  void PrepararCobro(const PedidoCobroPoint& pedido);
  ResultadoCobroPoint Resultado() const { return modelo.Resultado(); }
  bool Aprobado() const { return modelo.aprobado; }

  QLabel* lblTitulo;
  QLabel* lblImporte;
  QLabel* lblEstado;
  QLabel* lblDetalle;
  QLabel* lblTerminal;
  QComboBox* cboLector;
  QPushButton* cmdCobrar;
  QPushButton* cmdReintentar;
  QPushButton* cmdCancelar;
  QTimer* tmrEstado;

  void Form_Load();
  void Form_Activate();
  void cmdCobrar_Click();
  void cmdReintentar_Click();
  void cmdCancelar_Click();
  void tmrEstado_Timer();

  ClientePoint cliente;
  CobroPoint modelo{cliente};

 protected:
  void showEvent(QShowEvent* event) override;
  bool event(QEvent* e) override;
  // The close box and Esc: a pending order is cancelled, never refused.
  void reject() override;

 private:
  // Runs a step of the charge with the window held, then shows the model.
  bool Trabajar(const std::function<void()>& paso);
  // Shows the model's state, texts, readers, buttons and timer.
  void Mostrar();
};

// Prepares the window, shows it modally and reads its result.
ResultadoCobroPoint CobrarConPoint(const PedidoCobroPoint& pedido);

}  // namespace terminal
