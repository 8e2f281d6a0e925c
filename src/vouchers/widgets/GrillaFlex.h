#pragma once
// A host's FlexGrid as the voucher engine's line grid: row 0 holds the
// headers, row r > 0 shows line r - 1 of the typed lines the adapter owns.
// Every change of the lines is shown at once; the grid's cells are only
// their text, never read back.
#include "vouchers/GrillaComprobante.h"

#include <memory>

namespace ui {
class FlexGrid;
}

namespace comprobantes {

class GrillaFlex : public GrillaComprobante {
 public:
  GrillaFlex(ui::FlexGrid& grilla, std::unique_ptr<lineas::TablaLineas> tabla);
  ~GrillaFlex() override;

  ui::FlexGrid& flex() { return grilla_; }

  lineas::TablaLineas& tabla() override { return *tabla_; }
  QString Name() const override;
  void Clear() override;
  int Rows() const override;
  void setRows(int rows) override;
  int Cols() const override;
  void setCols(int cols) override;
  QString titulo(int columna) const override;
  void setTitulo(int columna, const QString& texto) override;
  int ColWidth(int columna) const override;
  void setColWidth(int columna, int twips) override;
  int ColAlignment(int columna) const override;
  void setColAlignment(int columna, int alineacion) override;
  void setFillStyle(int estilo) override;
  void setCellAlignment(int alineacion) override;
  void setFontSize(double puntos) override;
  int Row() const override;
  void setRow(int fila) override;
  int Col() const override;
  void setCol(int columna) override;
  void setRowSel(int fila) override;
  void setColSel(int columna) override;
  long CellBackColor() const override;
  void setCellBackColor(long color) override;
  long CellForeColor() const override;
  void setCellForeColor(long color) override;
  int Width() const override;
  void setRedraw(bool on) override;
  void Refresh() override;
  int anchoTexto(const QString& texto) const override;

 private:
  void mostrarDesde(int desde);

  ui::FlexGrid& grilla_;
  std::unique_ptr<lineas::TablaLineas> tabla_;
};

// The four grids of a voucher with their kinds of lines.
template <class L>
class GrillaDe : public GrillaFlex {
 public:
  explicit GrillaDe(ui::FlexGrid& grilla) : GrillaFlex(grilla, std::make_unique<L>()) {}
  L& lineas() { return static_cast<L&>(tabla()); }
  const L& lineas() const { return static_cast<const L&>(const_cast<GrillaDe*>(this)->tabla()); }
};
using GrillaTareas = GrillaDe<lineas::LineasTareas>;
using GrillaArticulos = GrillaDe<lineas::LineasArticulos>;
using GrillaOtrosConceptos = GrillaDe<lineas::LineasOtrosConceptos>;
using GrillaItems = GrillaDe<lineas::LineasItems>;

}  // namespace comprobantes
