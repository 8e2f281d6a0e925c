#include "vouchers/lotes/widgets/DialogosLotes.h"

#include "vouchers/lotes/PresentadorLotes.h"
#include "vouchers/lotes/widgets/FrmCargaLotesySeries.h"
#include "vouchers/lotes/widgets/FrmLoteyPosicion.h"

#include "platform/ui/Dialogos.h"

#include <QApplication>

namespace lotes {

void RegistrarDialogosLotes() {
  PresentadorLotes p;
  p.cargaLotesSeries = [](CargaLotesSeries& m) {
    FrmCargaLotesySeries f(m, QApplication::activeWindow());
    ui::ShowModal(&f);
  };
  p.lotesPosiciones = [](LotesPosiciones& m) {
    FrmLoteyPosicion f(m, QApplication::activeWindow());
    ui::ShowModal(&f);
  };
  setPresentador(std::move(p));
}

}  // namespace lotes
