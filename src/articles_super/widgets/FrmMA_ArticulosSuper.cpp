// Construction, activation, the keyboard and the unload of the supermarket
// article window, and the notice for a command it was given no routine for.
#include "FrmMA_ArticulosSuper.h"

#include "articles/widgets/EstadoArticulos.h"
#include "articles_super/PreciosSuper.h"
#include "commandbar/widgets/UtilCor.h"
#include "data/Accesos.h"
#include "lookup/widgets/BusquedaCodigo.h"
#include "commandbar/widgets/UtilCor.h"
#include "data/widgets/AccesosVentana.h"
#include "lookup/widgets/BusquedaCodigo.h"

#include "platform/corwprint/widgets/CamposForm.h"
#include "platform/corwprint/Utilidades.h"
#include "platform/interaction/BusyScope.h"
#include "platform/ui/KeyPreview.h"
#include "platform/interaction/MsgBox.h"
#include "platform/vb/ErrorProtocol.h"
#include "platform/vb/Strings.h"
#include "platform/vb/VbError.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>

namespace {
using accesos::campos;
using accesos::util;
}  // namespace

FrmMA_ArticulosSuper::FrmMA_ArticulosSuper(QWidget* parent) : VentanaArticulo(parent), Edicion(sesion().gDB()) {
  crearControles();
  Edicion.categorias = QStringList{QString()};
}

FrmMA_ArticulosSuper::~FrmMA_ArticulosSuper() {
  // The focus handlers read the control arrays: the focused box loses the
  // focus while they still exist.
  if (QWidget* f = focusWidget()) f->clearFocus();
  for (QLineEdit* box : txtFields) box->removeEventFilter(this);
}

void FrmMA_ArticulosSuper::MarcarCambio() {
  if (!marcando_ && !ui::BusyScope::busy(this)) Edicion.editado = true;
}

bool FrmMA_ArticulosSuper::confirmaReemplazo() {
  if (!Edicion.editado) return true;
  return confirmaAbandonarEdicion();
}

// ---- activation ------------------------------------------------------------------------------

void FrmMA_ArticulosSuper::Form_Activate() {
  // Only the first activation of a window a caller opened loads its code.
  if (activado_) return;
  activado_ = true;
  if (!pLlamadaInterna) return;
  vb::ErrorProtocol e(vb::ErrorProtocol::ignore);
  e.run([&] {
    int k = corwprint::CamposForm::kEnter;
    txtFields_KeyDown(0, k, 0);
  });
  e.run([&] {
    if (pLlamadaPrecios) {
      SSTab2->setCurrentIndex(1);
      txtFields.ByDataField(QStringLiteral("TasaIVA"))->setFocus();
    } else {
      FrmCosto->setEnabled(true);
    }
  });
}

void FrmMA_ArticulosSuper::Form_KeyDown(int& KeyCode, int Shift) {
  if (ui::BusyScope::busy(this)) return;
  // Esc stops a running freight run at its next article.
  if (KeyCode == 27) Edicion.corridaFlete.Cancelar();
  // Escape in an open cell editor ends that edit only; the side bar's
  // CANCELAR would clear the article.
  if (KeyCode == 27 && !txtEditV->isHidden()) return;
  if (KeyCode == 13 && Shift == 1) {
    SSTab1->setCurrentIndex(0);
    SSTab2->setCurrentIndex((SSTab2->currentIndex() + 1) % SSTab2->count());
    KeyCode = 0;
    return;
  }
  if (BusquedaCodigo1->isVisible()) {
    if (KeyCode != 116) return;
    if (txtFields.Exists(mIndiceCampo)) txtFields[mIndiceCampo]->setText(BusquedaCodigo1->TextoIngresado);
  }
  UtilCor1->KeyAnalisis(KeyCode);
}

// ---- unload -----------------------------------------------------------------------------------

void FrmMA_ArticulosSuper::cierraDatos() { Edicion.columnas = {}; }

bool FrmMA_ArticulosSuper::PuedeCerrar() { return descargado_ || confirmaReemplazo(); }

// ---- the "no disponible" notice and the tool-tip box ----------------------------------------------

void FrmMA_ArticulosSuper::NoDisponible(const QString& que) {
  ui::MsgBox(que + QStringLiteral(": no disponible"), ui::vbInformation, QStringLiteral("Aviso al operador..."));
}


void FrmMA_ArticulosSuper::ImgToolTips_Click() { txtToolsTips->setVisible(!txtToolsTips->isVisible()); }
