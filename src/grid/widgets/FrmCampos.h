#pragma once
// "Seleccionar Columnas": the grid's column chooser. The caller fills the
// public fields, shows the window modally and reads the fields after it hides
// itself ("Aplicar", "Todos" or the close picture).
#include <QDialog>
#include <QString>

class QFrame;
class QLabel;
class QListWidget;
class QPushButton;
class QToolButton;

class FrmCampos : public QDialog {
  Q_OBJECT

 public:
  explicit FrmCampos(QWidget* parent = nullptr);
  ~FrmCampos() override;

  // In: every listable column, each followed by "|" ("[A]|[B]|ID|").
  QString gCampos;
  // In: the chosen names, "," between them, the key last. Out: the checked
  // entries bracketed, joined by ", ", then ", [key]"; empty when none.
  QString gCamposSel;
  // In and out: the list positions of the checked entries, each followed by "|".
  QString gOrdinalSel;
  // Out: every entry in list order, then the key, bracketed, joined by ", ".
  QString gCamposOrden;
  // In: names to check besides the chosen ones, "," between them.
  QString gCamposCheck;
  // Out: true when the window was closed without applying.
  bool Cancelar = false;

  // Runs when the window is first shown: fills the list from the fields.
  void Form_Load();
  void CmdAplica_Click();
  void CmdAll_Click();
  void ImgSube_Click();
  void ImgBaja_Click();
  void ImgCancelar_Click();

  QLabel* lblTitulo = nullptr;
  QToolButton* ImgCancelar = nullptr;
  QFrame* Shape1 = nullptr;  // highlight behind the close picture
  QListWidget* LstLista = nullptr;
  QToolButton* ImgSube = nullptr;
  QToolButton* ImgBaja = nullptr;
  QPushButton* CmdAplica = nullptr;
  QPushButton* CmdAll = nullptr;

  // The key column, taken out of the list when it loads.
  QString ColumnaClave() const { return ColumnaClave_; }

 public slots:
  // Escape closes like the close picture.
  void reject() override;

 protected:
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QString ColumnaClave_;
  bool cargado_ = false;
};
