#pragma once
// A host's voucher line grid as the engine reaches it: its size, the
// headers of row 0, column widths (twips) and alignments, and the typed
// lines it shows below the headers. The widget side adapts a FlexGrid to it
// (vouchers/widgets/GrillaFlex.h); the engine's members never see a widget.
#include "voucher_lines/Lineas.h"

#include <QString>

namespace comprobantes {

class GrillaComprobante {
 public:
  virtual ~GrillaComprobante() = default;

  // The lines shown from row 1 on; Rows is always their number plus one.
  virtual lineas::TablaLineas& tabla() = 0;
  const lineas::TablaLineas& tabla() const { return const_cast<GrillaComprobante*>(this)->tabla(); }
  // The typed lines, when the grid shows lines of that kind.
  template <class T>
  T* lineasComo() {
    return dynamic_cast<T*>(&tabla());
  }

  virtual QString Name() const = 0;
  // Empties every cell, the headers included; sizes stay.
  virtual void Clear() = 0;
  virtual int Rows() const = 0;
  virtual void setRows(int rows) = 0;
  virtual int Cols() const = 0;
  virtual void setCols(int cols) = 0;
  // The header of a column: its cell in row 0.
  virtual QString titulo(int columna) const = 0;
  virtual void setTitulo(int columna, const QString& texto) = 0;
  // A column outside the grid raises the grid's error.
  virtual int ColWidth(int columna) const = 0;
  virtual void setColWidth(int columna, int twips) = 0;
  virtual int ColAlignment(int columna) const = 0;
  virtual void setColAlignment(int columna, int alineacion) = 0;
  virtual void setFillStyle(int estilo) = 0;
  virtual void setCellAlignment(int alineacion) = 0;
  virtual void setFontSize(double puntos) = 0;
  // The current cell and the selection's other corner (row 0: the headers).
  virtual int Row() const = 0;
  virtual void setRow(int fila) = 0;
  virtual int Col() const = 0;
  virtual void setCol(int columna) = 0;
  virtual void setRowSel(int fila) = 0;
  virtual void setColSel(int columna) = 0;
  // Colours of the current cell, or of the selection with FillStyle 1
  // (&H00BBGGRR numbers; 0 the grid's own).
  virtual long CellBackColor() const = 0;
  virtual void setCellBackColor(long color) = 0;
  virtual long CellForeColor() const = 0;
  virtual void setCellForeColor(long color) = 0;
  virtual int Width() const = 0;
  virtual void setRedraw(bool on) = 0;
  virtual void Refresh() = 0;
  // The width of a text in the grid's font, in twips.
  virtual int anchoTexto(const QString& texto) const = 0;
};

}  // namespace comprobantes
