#include "GrillaFlex.h"

#include "platform/ui/FlexGrid.h"
#include "platform/ui/Twips.h"

#include <QFontMetrics>

namespace comprobantes {

GrillaFlex::GrillaFlex(ui::FlexGrid& grilla, std::unique_ptr<lineas::TablaLineas> tabla)
    : grilla_(grilla), tabla_(std::move(tabla)) {
  tabla_->ajustar(grilla_.Rows() - 1);
  tabla_->alCambiarCelda = [this](int linea, int columna) {
    if (columna < grilla_.Cols() && linea + 1 < grilla_.Rows())
      grilla_.setTextMatrix(linea + 1, columna, tabla_->texto(linea, columna));
  };
  tabla_->alCambiarLineas = [this](int desde) { mostrarDesde(desde); };
  mostrarDesde(0);
}

GrillaFlex::~GrillaFlex() {
  tabla_->alCambiarCelda = nullptr;
  tabla_->alCambiarLineas = nullptr;
}

void GrillaFlex::mostrarDesde(int desde) {
  const int filas = tabla_->cantidad() + 1;
  const bool antes = grilla_.Redraw();
  grilla_.setRedraw(false);
  if (grilla_.Rows() != filas) grilla_.setRows(filas);
  const int columnas = grilla_.Cols();
  for (int l = desde; l < tabla_->cantidad(); ++l)
    for (int c = 0; c < columnas; ++c) grilla_.setTextMatrix(l + 1, c, tabla_->texto(l, c));
  grilla_.setRedraw(antes);
}

QString GrillaFlex::Name() const { return grilla_.objectName(); }

void GrillaFlex::Clear() {
  grilla_.Clear();
  tabla_->limpiar();
}

int GrillaFlex::Rows() const { return grilla_.Rows(); }
void GrillaFlex::setRows(int rows) { tabla_->ajustar(rows - 1); }
int GrillaFlex::Cols() const { return grilla_.Cols(); }

void GrillaFlex::setCols(int cols) {
  grilla_.setCols(cols);
  mostrarDesde(0);
}

QString GrillaFlex::titulo(int columna) const { return grilla_.TextMatrix(0, columna); }
void GrillaFlex::setTitulo(int columna, const QString& texto) { grilla_.setTextMatrix(0, columna, texto); }
int GrillaFlex::ColWidth(int columna) const { return grilla_.ColWidth(columna); }
void GrillaFlex::setColWidth(int columna, int twips) { grilla_.setColWidth(columna, twips); }
int GrillaFlex::ColAlignment(int columna) const { return grilla_.ColAlignment(columna); }
void GrillaFlex::setColAlignment(int columna, int alineacion) { grilla_.setColAlignment(columna, alineacion); }
void GrillaFlex::setFillStyle(int estilo) { grilla_.setFillStyle(estilo); }
void GrillaFlex::setCellAlignment(int alineacion) { grilla_.setCellAlignment(alineacion); }
void GrillaFlex::setFontSize(double puntos) { grilla_.setFontSize(puntos); }
int GrillaFlex::Row() const { return grilla_.Row(); }
void GrillaFlex::setRow(int fila) { grilla_.setRow(fila); }
int GrillaFlex::Col() const { return grilla_.Col(); }
void GrillaFlex::setCol(int columna) { grilla_.setCol(columna); }
void GrillaFlex::setRowSel(int fila) { grilla_.setRowSel(fila); }
void GrillaFlex::setColSel(int columna) { grilla_.setColSel(columna); }
long GrillaFlex::CellBackColor() const { return grilla_.CellBackColor(); }
void GrillaFlex::setCellBackColor(long color) { grilla_.setCellBackColor(color); }
long GrillaFlex::CellForeColor() const { return grilla_.CellForeColor(); }
void GrillaFlex::setCellForeColor(long color) { grilla_.setCellForeColor(color); }
int GrillaFlex::Width() const { return grilla_.Width(); }
void GrillaFlex::setRedraw(bool on) { grilla_.setRedraw(on); }
void GrillaFlex::Refresh() { grilla_.Refresh(); }

int GrillaFlex::anchoTexto(const QString& texto) const {
  if (texto.isEmpty()) return 0;
  return ui::PixelsToTwips(QFontMetrics(grilla_.font()).horizontalAdvance(texto));
}

}  // namespace comprobantes
