#pragma once
// The caller's article lines as the price service reaches them: the typed
// lines its voucher grid shows and the grid row of the line being priced
// (row 0 holds the headers, row r shows line r - 1). The service reads and
// writes the line's values; TextMatrix is the hosts' text view of the same
// lines, as their grid shows them.
#include "voucher_lines/Lineas.h"

#include "platform/vb/Variant.h"

#include <QString>

class GrillaLineas {
 public:
  explicit GrillaLineas(lineas::LineasArticulos& lineas, int row = 1) : lineas_(lineas), row_(row) {}

  int Row() const { return row_; }
  void setRow(int row) { row_ = row; }
  lineas::LineasArticulos& lineas() { return lineas_; }
  // The current line; an empty one when the row holds no line.
  const lineas::LineaArticulo& linea() const;
  // A value into a cell of the current line.
  void poner(int columna, vb::Variant valor) { lineas_.poner(row_ - 1, columna, std::move(valor)); }

  QString TextMatrix(int fila, int columna) const { return lineas_.texto(fila - 1, columna); }
  void setTextMatrix(int fila, int columna, const QString& texto) { lineas_.ponerTexto(fila - 1, columna, texto); }

 private:
  lineas::LineasArticulos& lineas_;
  int row_;
};
