#include "vouchers/lotes/widgets/FrmLoteyPosicion.h"

namespace lotes {

FrmLoteyPosicion::FrmLoteyPosicion(LotesPosiciones& modelo, QWidget* parent)
    : DialogoGrillaLotes(QStringLiteral("FrmLoteyPosicion"), QStringLiteral("&Aceptar"), QStringLiteral("#C0FFC0"), 3,
                         parent),
      m_(modelo) {
  setWindowTitle(m_.Caption);
  lblArticulo->setText(m_.lblArticulo);
  Refrescar();
  alUltimo();
}

void FrmLoteyPosicion::alUltimo() {
  if (MSFlexGrid1->Rows() < 2) return;
  MSFlexGrid1->setRow(MSFlexGrid1->Rows() - 1);
  MSFlexGrid1->setCol(LotesPosiciones::kCantidad);
}

bool FrmLoteyPosicion::aceptar() { return m_.CmdAceptar_Click() == LotesPosiciones::Aceptacion::Aceptada; }

void FrmLoteyPosicion::boton(int numero, int fila, int col) {
  if (numero == 3) {
    m_.Toolbar1_ButtonClick(3, fila);
    Refrescar();
    alUltimo();
    return;
  }
  if (col == LotesPosiciones::kCantidad) m_.Toolbar1_ButtonClick(numero, fila);
}

void FrmLoteyPosicion::avanzar() {
  if (MSFlexGrid1->Row() < MSFlexGrid1->Rows() - 1) {
    MSFlexGrid1->setRow(MSFlexGrid1->Row() + 1);
    MSFlexGrid1->setCol(LotesPosiciones::kCantidad);
  } else {
    CmdAceptar->setFocus();
  }
}

}  // namespace lotes
