#pragma once
// A grid cell is never typed into: a borderless box, the grid's editor, is
// laid over the current cell, takes the keys, is validated like any data
// field of the window under a data field given per column, and its text goes
// back into the cell. One EditorCelda drives one grid and its own editor;
// what differs between grids (which cells open, where Enter goes, the data
// field of each column, whether rows are added and removed by keys) comes in
// its Reglas. The window's validation is a callback; without one an edit is
// accepted as typed.
#include "articles_super/PropiedadesColumna.h"

#include <QObject>
#include <QString>
#include <functional>
#include <optional>

class QLineEdit;

namespace ui {
class FlexGrid;
}

namespace articulos_super {

class EditorCelda : public QObject {
  Q_OBJECT

 public:
  // Whether the current cell may be edited.
  enum class Acceso {
    Editar,  // the editor opens
    Pasar,   // the cell is passed over: the current cell moves on
    Nada,    // nothing happens
  };
  // Where Enter goes from a column: a column of the same row, or one of these.
  static constexpr int kProximaFila = -1;  // the next row's column 0 (a row is added after the last)
  static constexpr int kQuieto = -2;       // the current cell stays
  static constexpr int kFilaAbajo = -3;    // one row down, same column; the last row stays

  struct Reglas {
    // The editor's data field, tag and length for a column; none: the editor
    // keeps what it had.
    std::function<std::optional<PropiedadesColumna>(int columna)> propiedades;
    // Whether a cell may be edited; none: every cell.
    std::function<Acceso(int fila, int columna)> acceso;
    // Where Enter goes from a column (the grid's last entry column goes to
    // the next row); none: the next row.
    std::function<int(int fila, int columna)> trasEnter;
    // Runs after Enter wrote the cell back and before the cell moves (the
    // sales grid recomputes its prices there).
    std::function<void(int fila, int columna)> antesDeMover;
    // The text a cell shows and takes; none: the grid's own texts.
    std::function<QString(int fila, int columna)> leer;
    std::function<void(int fila, int columna, const QString& texto)> escribir;
    // An advance key validates the editor (the attributes' editor does not).
    bool validaAlAvanzar = true;
    // Leaving the editor for another control validates it too.
    bool validaAlSalir = false;
    // Insert, Delete and End act on the grid's rows.
    bool teclasDeFila = true;
    // The column Down goes to (the attributes grid keeps its value column).
    int columnaAlBajar = 0;
    // Entering a cell makes the look-up command available (components).
    bool consultaAlEntrar = false;
    // The editor's own filter of a typed character (0 drops it); none: a
    // decimal point outside column 0 becomes the system's separator.
    std::function<void(int& KeyAscii)> teclear;
  };

  // Both are the caller's; the editor is hidden and laid over the grid's
  // cells, so it must share the grid's parent.
  EditorCelda(ui::FlexGrid* grilla, QLineEdit* editor, Reglas reglas, QObject* parent = nullptr);

  ui::FlexGrid* Grilla() const { return grilla_; }
  QLineEdit* Editor() const { return editor_; }

  // The window's validation of a cell: given the editor (its data field
  // names the case), true when the value was accepted. None: accepted as typed.
  void setValidacion(std::function<bool(QLineEdit* editor)> valida) { valida_ = std::move(valida); }
  // The window's failure flag, for the editor that does not validate: an
  // earlier refusal still set keeps it open. None: never set.
  void setHayError(std::function<bool()> hayError) { hayError_ = std::move(hayError); }

  // The tasks editor writes its text into the current cell at every change
  // while this is set.
  bool Reflejar() const { return reflejar_; }
  void setReflejar(bool on) { reflejar_ = on; }

  // Opens the editor over the current cell for a key typed on the grid (32
  // for a double click or the blank: the cell's text, caret at its end; any
  // other character replaces it), or moves on from a cell that may not be
  // edited.
  void MsflexGridEdt(int KeyAscii);
  // The editor's data field, tag and length for a column.
  void TextPropiedades(int Columna);
  // Ends an edit on a key (Enter writes and moves, Escape drops the text,
  // Up and Down write and move) and keeps the cell in view.
  void EditKeyCode(int KeyCode, int Shift = 0);
  // Insert, Delete and End on the grid.
  void MsflexKey(int& KeyCode);
  // Writes a visible editor's text into the current cell and hides it; false
  // when no edit was under way.
  bool Devolver();
  // Hides the editor and drops its text; a write-through editor's cell gets
  // back the text it had when the edit began.
  void Cancelar();
  // Empties the hidden editor without writing through (the grid entered a cell).
  void VaciarOculto();

 signals:
  // The editor became the window's current field (mCampoActual).
  void campoActual(QLineEdit* editor);
  // The look-up command is available or not (the command bar's ConsultaEnabled).
  void consultaDisponible(bool disponible);
  // An advance key ended an accepted edit (the components recount their shares).
  void celdaAceptada(int fila, int columna);
  // Rows keys changed the grid: a row inserted at, or removed from, `fila`.
  void filaInsertada(int fila);
  void filaQuitada(int fila);
  // Enter on the last row added one at the end.
  void filaAgregada(int fila);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void conectar();
  QString leer(int fila, int columna) const;
  void escribir(int fila, int columna, const QString& texto);
  bool validar();
  void alaGrilla();
  void proximaFila();
  void pasarDeCelda();
  void mantenerEnVista();
  void editorKeyDown(int& KeyCode, int Shift);
  void editorKeyPress(int& KeyAscii);

  ui::FlexGrid* grilla_;
  QLineEdit* editor_;
  Reglas reglas_;
  std::function<bool(QLineEdit*)> valida_;
  std::function<bool()> hayError_;
  bool reflejar_ = false;
  bool vaciando_ = false;
  bool validado_ = false;   // the text in the editor passed its validation already
  bool rechazado_ = false;  // leaving the editor was refused: it stays open
  QString original_;        // the cell's text when the edit began
};

}  // namespace articulos_super
