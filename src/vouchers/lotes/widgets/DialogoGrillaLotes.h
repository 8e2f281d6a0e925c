#pragma once
// The grid-entry machinery the lot and position dialogs share: a tool bar
// (fill down, blank down, and a third button where the dialog has one), the
// article label, the grid and a borderless editor laid over the current
// cell, "Aceptar" (also F2) and "Cancelar" (also Esc). A dialog says what
// its cells show, which columns take input, how a typed value is checked
// and stored, and what its acceptance does; the rows live in its model.
#include "platform/ui/FlexGrid.h"

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolBar>

namespace lotes {

class DialogoGrillaLotes : public QDialog {
 public:
  QToolBar* Toolbar1;
  QLabel* lblArticulo;
  ui::FlexGrid* MSFlexGrid1;
  QLineEdit* TxtEdit;
  QPushButton* CmdAceptar;
  QPushButton* CmdCancelar;

  // Opens the editor over the current cell with the key typed (0 to 32:
  // the cell's text, the caret at its end).
  void MsflexGridEdt(int KeyAscii);
  // The editor's value checked and, when accepted, stored and the editor
  // hidden. False when refused (the editor stays open).
  bool CierraEditor();
  void CmdCancelar_Click();
  // Acceptance: a value still in the editor is checked and kept first.
  void CmdAceptar_Click();
  void Toolbar1_ButtonClick(int boton);

 protected:
  DialogoGrillaLotes(const QString& nombre, const QString& textoAceptar, const QString& colorEtiqueta, int botones,
                     QWidget* parent);

  virtual int filas() const = 0;
  virtual int columnas() const = 0;
  virtual int columnasFijas() const = 0;
  virtual QString titulo(int col) const = 0;
  // Width at layout, in capital X of the dialog's font; 0 hides the column.
  virtual int anchoEnX(int col) const = 0;
  virtual QString textoCelda(int fila, int col) const = 0;
  virtual bool editable(int col) const = 0;
  // A quantity column: numbers only, no length limit.
  virtual bool esCantidad(int col) const = 0;
  virtual bool validar(int fila, int col, const QString& texto) = 0;
  virtual void guardar(int fila, int col, const QString& texto) = 0;
  // True when the dialog hides.
  virtual bool aceptar() = 0;
  virtual void boton(int numero, int fila, int col) = 0;
  // Where Enter goes after an accepted value.
  virtual void avanzar();

  // Grid from the model: sizes, headers, texts and the columns' widths.
  void Refrescar();
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void EditKeyCode(int KeyCode);
  void AjustaAnchoColumnas();
  int filaEditor_ = 0;
  int colEditor_ = 0;
};

}  // namespace lotes
