#pragma once
// The serial and lot dialog: entry of the line's serial numbers, lots or
// size-colour codes, or the pick of quantities from the depot's stock rows.
// A thin view over its model, which the opener prepared.
#include "vouchers/lotes/CargaLotesSeries.h"
#include "vouchers/lotes/widgets/DialogoGrillaLotes.h"

namespace lotes {

class FrmCargaLotesySeries : public DialogoGrillaLotes {
 public:
  explicit FrmCargaLotesySeries(CargaLotesSeries& modelo, QWidget* parent = nullptr);
  CargaLotesSeries& modelo() { return m_; }

 protected:
  int filas() const override { return int(m_.filas.size()); }
  int columnas() const override { return m_.Cols(); }
  int columnasFijas() const override { return m_.FixedCols(); }
  QString titulo(int col) const override { return m_.titulo(col); }
  int anchoEnX(int col) const override { return m_.anchoEnX(col); }
  QString textoCelda(int fila, int col) const override { return m_.texto(fila, col); }
  bool editable(int col) const override { return m_.editable(col); }
  bool esCantidad(int col) const override { return m_.esCantidad(col); }
  bool validar(int fila, int col, const QString& texto) override { return m_.CampoValida(fila, col, texto); }
  void guardar(int fila, int col, const QString& texto) override { m_.poner(fila, col, texto); }
  bool aceptar() override;
  void boton(int numero, int fila, int col) override;
  void avanzar() override;

 private:
  CargaLotesSeries& m_;
};

}  // namespace lotes
