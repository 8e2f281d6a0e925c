#pragma once
// "Filtros de Carga": the dialog that turns the user's families, brands,
// suppliers, rubros and (when the host asks for it) articles into a condition
// on V_MA_ARTICULOS. Each box holds codes separated by commas, typed or
// chosen several at a time in the look-up (F5 or "Consultar").
//
// The host sets the input fields before the first showing, shows the dialog
// modally (ui::ShowModal) and reads Where, then Cancelar. Accepting and
// cancelling hide the dialog; the instance keeps its boxes until the host
// releases it. Every code reaches the condition as a literal of the one
// literal routine, so a quote in a box cannot change the statement.
#include "platform/ui/ControlArray.h"

#include <QDialog>
#include <QString>

class QAbstractButton;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

class FrmFiltrosCarga : public QDialog {
  Q_OBJECT

 public:
  explicit FrmFiltrosCarga(QWidget* parent = nullptr);
  ~FrmFiltrosCarga() override;

  // ---- the dialog's interface ---------------------------------------------------

  // The condition of the last accept: empty, or beginning with " where ".
  QString Where;
  // In: offer "Proponer Familias". Out: the dialog was closed with it.
  bool FiltrosFamilias = false;
  // Show the special box and put its condition first (on the column EspecialName).
  bool FiltroEspecial = false;
  QString EspecialName;
  // The user cancelled (or closed the window).
  bool Cancelar = false;
  // Leave out the articles on loan.
  bool SinComodato = false;
  // Show the articles row and add its condition at accept.
  bool FiltroArticulos = false;

  // ---- controls -------------------------------------------------------------------

  // 0 families, 1 brands, 2 suppliers, 3 rubros, 4 the special box, 5 articles.
  ui::ControlArray<QLineEdit> txtFields;
  QLabel* Label1;
  QLabel* Label2;
  QLabel* Label3;
  QLabel* Label4;
  QLabel* lblArt;
  QLabel* lblEspecial;
  QGroupBox* FrmEspecial;
  QToolButton* cmdAceptar;
  QToolButton* cmdConsultar;
  QToolButton* cmdCancelar;
  QPushButton* cmdFiltrosFlias;

  // ---- handlers -------------------------------------------------------------------

  void Form_Load();
  void Form_KeyDown(int& KeyCode, int Shift);
  void txtFields_GotFocus(int Index);
  void txtFields_KeyDown(int Index, int& KeyCode, int Shift);
  void cmdAceptar_Click();
  void cmdFiltrosFlias_Click();
  void cmdCancelar_Click();
  void cmdConsultar_Click();

  // The box the look-up acts on: the one that got the focus last.
  QLineEdit* campoActual() const { return CampoActual; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void showEvent(QShowEvent* event) override;
  // The close box counts as "Cancelar".
  void reject() override;

 private:
  void ArmaWhere(bool ConArticulos);

  QLineEdit* CampoActual = nullptr;
  bool ProponerFamilias = false;
  bool cargado_ = false;
};
