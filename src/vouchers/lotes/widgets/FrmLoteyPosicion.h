#pragma once
// The positions dialog: the positions (and lots) of a depot the line's
// quantity is taken from. A thin view over its model, which the opener
// prepared.
#include "vouchers/lotes/LotesPosiciones.h"
#include "vouchers/lotes/widgets/DialogoGrillaLotes.h"

namespace lotes {

class FrmLoteyPosicion : public DialogoGrillaLotes {
 public:
  explicit FrmLoteyPosicion(LotesPosiciones& modelo, QWidget* parent = nullptr);
  LotesPosiciones& modelo() { return m_; }

 protected:
  int filas() const override { return int(m_.filas.size()); }
  int columnas() const override { return LotesPosiciones::kCols; }
  int columnasFijas() const override { return 1; }
  QString titulo(int col) const override { return m_.titulo(col); }
  int anchoEnX(int col) const override { return m_.columnaOculta(col) ? 0 : 12; }
  QString textoCelda(int fila, int col) const override { return m_.texto(fila, col); }
  bool editable(int col) const override { return col == LotesPosiciones::kCantidad; }
  bool esCantidad(int col) const override { return col == LotesPosiciones::kCantidad; }
  bool validar(int fila, int, const QString& texto) override { return m_.CampoValida(fila, texto); }
  void guardar(int fila, int, const QString& texto) override { m_.poner(fila, texto); }
  bool aceptar() override;
  void boton(int numero, int fila, int col) override;
  void avanzar() override;

 private:
  void alUltimo();
  LotesPosiciones& m_;
};

}  // namespace lotes
