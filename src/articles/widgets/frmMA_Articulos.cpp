// Construction, activation, the keyboard, what the unload closes and the
// code box's road of the article master window.
#include "articles/widgets/frmMA_Articulos.h"
#include "data/Accesos.h"
#include "frmMA_Articulos.h"
#include "data/widgets/AccesosVentana.h"

#include "articles/widgets/EstadoArticulos.h"

#include "commandbar/widgets/UtilCor.h"
#include "data/DB_Dll.h"
#include "data/Sesion.h"

#include "platform/ado/AdoConstants.h"
#include "platform/ado/Field.h"
#include "platform/corwprint/ArchivoIni.h"
#include "platform/corwprint/widgets/CamposForm.h"
#include "platform/corwprint/Utilidades.h"
#include "platform/interaction/BusyScope.h"
#include "platform/interaction/MsgBox.h"
#include "platform/ui/KeyPreview.h"
#include "platform/vb/ErrorProtocol.h"
#include "platform/vb/Strings.h"
#include "platform/vb/VbError.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QLineEdit>
#include <QTabWidget>

namespace {

using accesos::util;
using accesos::campos;


}  // namespace

frmMA_Articulos::frmMA_Articulos(QWidget* parent) : VentanaArticulo(parent), Edicion(accesos::db()) {
  crearControles();
  conectarValidacion();
  Edicion.Limpiar();
  Edicion.documentos = {articulos::DocumentoArticulo{}};
}

frmMA_Articulos::~frmMA_Articulos() {
  if (estadoArticulos().ventana == this) estadoArticulos().ventana = nullptr;
  // The boxes' focus handlers read the control arrays: the box that has the
  // focus loses it while they still exist, not when it is deleted.
  if (QWidget* f = focusWidget()) f->clearFocus();
  // Closing the window below (in QWidget's destructor) still sends its boxes
  // events, after this window's members are gone: the filter that reads the
  // control arrays must go first.
  delete findChild<QObject*>(QStringLiteral("EventosDetalle"), Qt::FindDirectChildrenOnly);
}

QLineEdit* frmMA_Articulos::campoPorDato(const QString& dato) const { return txtFields.ByDataField(dato); }

void frmMA_Articulos::MarcarCambio() {
  if (!marcando_ && !ui::BusyScope::busy(this)) Edicion.editado = true;
}

// ---- activation ----------------------------------------------------------------------

void frmMA_Articulos::Form_Activate() {
  vb::ErrorProtocol e(vb::ErrorProtocol::ignore);
  if (!pLlamadaInterna || ui::BusyScope::busy(this)) return;
  // A return to the window never throws away what the user typed.
  if (HayCambios()) return;
  e.run([&] {
    const int i = campos().IndiceCampo(QStringLiteral("IDARTICULO"), txtFields);
    int k = corwprint::CamposForm::kEnter;
    txtFields_KeyDown(i, k, 0);
  });
  e.run([&] {
    if (pLlamadaPrecios) SSTab2->setCurrentIndex(1);
  });
}

void frmMA_Articulos::Form_KeyDown(int& KeyCode, int) {
  if (ui::BusyScope::busy(this)) return;
  UtilCor1->KeyAnalisis(KeyCode);
  if (KeyCode == 123) {  // F12: the prices
    SSTab1->setCurrentIndex(0);
    SSTab2->setCurrentIndex(1);
  }
}

// ---- unload ----------------------------------------------------------------------


bool frmMA_Articulos::PuedeCerrar() {
  return pLlamadaInterna || descargado_ || !HayCambios() || confirmaAbandonarEdicion();
}

// ---- the code box ------------------------------------------------------------------

bool frmMA_Articulos::CargarCodigo(const QString& codigo) {
  if (ui::BusyScope::busy(this)) return false;
  if (HayCambios() && !confirmaAbandonarEdicion()) return false;
  const int i = campos().IndiceCampo(QStringLiteral("IdArticulo"), txtFields);
  txtFields[i]->setText(codigo);
  int k = corwprint::CamposForm::kEnter;
  txtFields_KeyDown(i, k, 0);
  return true;
}

bool frmMA_Articulos::eventFilter(QObject* watched, QEvent* event) { return filtraCampo(watched, event); }
