// The code commands beside the code and barcode boxes (the first free code
// above 10000 or above 1, the in-store EAN-13, the quick creation) and the
// focus and keys of the unit coefficient boxes.
#include "FrmMA_ArticulosSuper.h"

#include "articles_super/DatosArticuloSuper.h"
#include "articles_super/ReglasArticuloSuper.h"
#include "commandbar/widgets/UtilCor.h"
#include "data/Accesos.h"
#include "commandbar/widgets/UtilCor.h"
#include "data/widgets/AccesosVentana.h"
#include "data/Sesion.h"
#include "platform/corwprint/widgets/CamposForm.h"
#include "platform/interaction/BusyScope.h"
#include "config/EstadoConfig.h"
#include "platform/ui/ControlData.h"
#include "platform/ui/VbColor.h"
#include "platform/vb/Strings.h"

#include <QLineEdit>

namespace {
using accesos::campos;
}  // namespace

// ---- free codes --------------------------------------------------------------------------------

void FrmMA_ArticulosSuper::cmdBuscaHuecos_Click() {
  std::optional<std::int64_t> libre;
  {
    ui::BusyScope ocupado(this, QStringLiteral("Buscando Numero disponible"));
    if (!ocupado) return;
    libre = articulos_super::DatosArticuloSuper(sesion().gDB()).PrimerCodigoLibre(10000);
  }
  PonerCodigoLibre(libre);
}

void FrmMA_ArticulosSuper::cmdlibre_Click() {
  // The window is cleared first: what the user typed is lost only when they say so.
  if (!confirmaReemplazo()) return;
  Inicializa();
  std::optional<std::int64_t> libre;
  {
    ui::BusyScope ocupado(this);
    if (!ocupado) return;
    libre = articulos_super::DatosArticuloSuper(sesion().gDB()).PrimerCodigoLibre(1);
  }
  PonerCodigoLibre(libre);
}

void FrmMA_ArticulosSuper::PonerCodigoLibre(std::optional<std::int64_t> libre) {
  // No code above the bound leaves the box as it was (zero-filled all the same).
  QLineEdit* codigo = txtFields[0];
  if (libre) codigo->setText(QString::number(*libre));
  codigo->setText(articulos_super::RellenaCodigo(codigo->text(), Edicion.ajustes.rellenarCodigo, Edicion.ajustes.anchoCodigo));
  codigo->setFocus();
}

void FrmMA_ArticulosSuper::cmdDV_Click() {
  QLineEdit* barra = campo(QStringLiteral("codigobarra"));
  const QString antes = barra->text();
  barra->setText(articulos_super::CodigoBarraDV(vb::Trim(antes)));
  if (barra->text() != antes) MarcarCambio();
}

void FrmMA_ArticulosSuper::CmdBaseMaestra_Click() {
  QLineEdit* codigo = txtFields[0];
  const QString nuevo = AltaRapida ? AltaRapida(vb::Trim(codigo->text())) : QString();
  // Leaving the quick creation without an article keeps the code box as it was.
  if (!nuevo.isEmpty()) {
    if (!CargarCodigo(vb::Trim(nuevo))) return;
  }
  codigo->setFocus();
}

// ---- the coefficient boxes ----------------------------------------------------------------------

void FrmMA_ArticulosSuper::TxtCoeficiente_GotFocus(int Index) { PintaFoco(TxtCoeficiente[Index], true); }

void FrmMA_ArticulosSuper::TxtCoeficiente_LostFocus(int Index) { PintaFoco(TxtCoeficiente[Index], false); }

void FrmMA_ArticulosSuper::TxtCoeficiente_KeyDown(int Index, int& KeyCode, int) {
  QLineEdit* box = TxtCoeficiente[Index];
  if (campos().EsTeclaAvance(KeyCode)) {
    CampoValida(box);
    if (!Edicion.hayError) campos().MoverFoco(KeyCode, box);
  }
  UtilCor1->setConsultaEnabled(!vb::Trim(ui::Tag(box)).isEmpty());
}

void FrmMA_ArticulosSuper::txtCoefEAN_GotFocus(int Index) {
  QLineEdit* box = txtCoefEAN[Index];
  PintaFoco(box, true);
  UtilCor1->setConsultaEnabled(!vb::Trim(ui::Tag(box)).isEmpty());
}

void FrmMA_ArticulosSuper::txtCoefEAN_LostFocus(int Index) { PintaFoco(txtCoefEAN[Index], false); }

void FrmMA_ArticulosSuper::txtCoefEAN_KeyDown(int Index, int& KeyCode, int) {
  QLineEdit* box = txtCoefEAN[Index];
  if (!campos().EsTeclaAvance(KeyCode)) return;
  CampoValida(box);
  if (!Edicion.hayError) campos().MoverFoco(KeyCode, box);
}
