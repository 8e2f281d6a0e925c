#pragma once
// The caller's line grid as the price service reaches it: the current row
// and the text of a cell, read and written. A window adapts its own grid
// (a ui::FlexGrid, a voucher's line grid) to it.
#include <QString>

class GrillaLineas {
 public:
  virtual ~GrillaLineas() = default;
  virtual int Row() const = 0;
  virtual QString TextMatrix(int fila, int columna) const = 0;
  virtual void setTextMatrix(int fila, int columna, const QString& texto) = 0;
};
