#include "vouchers/lotes/widgets/FrmCargaLotesySeries.h"

namespace lotes {

FrmCargaLotesySeries::FrmCargaLotesySeries(CargaLotesSeries& modelo, QWidget* parent)
    : DialogoGrillaLotes(QStringLiteral("FrmCargaLotesySeries"), QStringLiteral("F2 &Aceptar"),
                         QStringLiteral("palette(shadow)"), 2, parent),
      m_(modelo) {
  setWindowTitle(m_.Caption);
  lblArticulo->setText(m_.lblArticulo);
  Refrescar();
  // The editing starts on the first cell that takes input.
  if (MSFlexGrid1->Rows() > 1) {
    MSFlexGrid1->setRow(1);
    for (int c = 0; c < m_.Cols(); ++c)
      if (m_.editable(c)) {
        MSFlexGrid1->setCol(c);
        break;
      }
  }
}

bool FrmCargaLotesySeries::aceptar() {
  return m_.CmdAceptar_Click() == CargaLotesSeries::Aceptacion::Aceptada;
}

// Enter after an accepted value: down the entry column (with serials and
// lots, from the lot to the serial of the row first); in a pick, down the
// quantities only when neither serials nor both are asked for.
void FrmCargaLotesySeries::avanzar() {
  ui::FlexGrid* g = MSFlexGrid1;
  if (m_.EsConsultaDeSerieLote) {
    if (!m_.EsSerie && !m_.EsSerieYLote) DialogoGrillaLotes::avanzar();
    return;
  }
  const bool ultima = g->Col() >= m_.Cols() - 1;
  if (m_.EsSerieYLote && !ultima) {
    g->setCol(g->Col() + 1);
    return;
  }
  DialogoGrillaLotes::avanzar();
  if (m_.EsSerieYLote) g->setCol(1);
}

void FrmCargaLotesySeries::boton(int numero, int fila, int col) {
  if (numero == 1) m_.LlenarAbajo(fila, col);
  if (numero == 2) m_.BlanquearAbajo(fila, col);
}

}  // namespace lotes
