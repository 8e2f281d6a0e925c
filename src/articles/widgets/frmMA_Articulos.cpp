// Construction, activation, the keyboard, the unload, the keep-values
// preference, the command bar's dispatcher and the code box's road of the
// article master window.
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

const QString kArchivoIni = QStringLiteral("KT700zm.INI");

using accesos::util;
using accesos::campos;


}  // namespace

frmMA_Articulos::frmMA_Articulos(QWidget* parent) : QWidget(parent), Edicion(accesos::db()) {
  crearControles();
  conectarValidacion();
  ui::InstallKeyPreview(this, [this](int& keyCode, int shift) { Form_KeyDown(keyCode, shift); });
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

std::function<int(const vb::VbError&)> frmMA_Articulos::tratarError(const QString& rutina) {
  return [rutina](const vb::VbError& e) { return util().TratarError(e, 18, rutina); };
}

QString& frmMA_Articulos::NombreClase(int n) {
  QString* nombres[] = {&NOM_PCLASE1, &NOM_PCLASE2, &NOM_PCLASE3, &NOM_PCLASE4,
                        &NOM_PCLASE5, &NOM_PCLASE6, &NOM_PCLASE7, &NOM_PCLASE8};
  if (n < 1 || n > 8) vb::Raise(vb::errSubscriptOutOfRange);
  return *nombres[n - 1];
}

QLineEdit* frmMA_Articulos::campoPorDato(const QString& dato) const { return txtFields.ByDataField(dato); }

void frmMA_Articulos::MarcarCambio() {
  if (!marcando_ && !ui::BusyScope::busy(this)) editado_ = true;
}

// ---- load and activation ------------------------------------------------------------

void frmMA_Articulos::Cargar() {
  if (cargado_ || cargando_) return;
  cargando_ = true;
  Form_Load();
  cargando_ = false;
  cargado_ = true;
}

void frmMA_Articulos::showEvent(QShowEvent* event) {
  Cargar();
  QWidget::showEvent(event);
}

bool frmMA_Articulos::event(QEvent* e) {
  const bool r = QWidget::event(e);
  if (e->type() == QEvent::WindowActivate && cargado_) Form_Activate();
  return r;
}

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

void frmMA_Articulos::Form_Unload(int&) {
  QApplication::restoreOverrideCursor();
  unsetCursor();
  if (pLlamadaInterna) {
    hide();
    return;
  }
  if (descargado_) return;
  descargado_ = true;
  vb::ErrorProtocol e(vb::ErrorProtocol::ignore);
  e.run([&] {
    if (const auto& fin = estadoArticulos().FinalizaAplicacion) fin();
  });
  e.run([&] { Edicion.Registro().Close(); });
  // The program ends with its last window: the program's window is closed
  // and discarded (it deletes itself on close).
  hide();
}

void frmMA_Articulos::closeEvent(QCloseEvent* event) {
  if (!pLlamadaInterna && !descargado_ && HayCambios() && !confirmaAbandonarEdicion()) {
    event->ignore();
    return;
  }
  int cancel = 0;
  Form_Unload(cancel);
  event->accept();
}

// ---- keep-values, similar articles, quick creation -------------------------------

void frmMA_Articulos::ChkLimpiar_Click() {
  const QString clave = estadoArticulos().ClaveEstacion ? estadoArticulos().ClaveEstacion() : QString();
  corwprint::ArchivoIni::instancia().GrabarValorIni(kArchivoIni, clave + QStringLiteral("LimpiarPantallaDeArticulos"),
                                                    QStringLiteral("Valor"),
                                                    ChkLimpiar->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
}

// ---- the command bar (its commands are in saving/Comandos.cpp) -------------------------

bool frmMA_Articulos::confirmaAbandonarEdicion() {
  return ui::MsgBox(QStringLiteral("El articulo tiene cambios sin grabar.\r\n¿Desea descartarlos?"),
                    ui::vbYesNo + ui::vbQuestion + ui::vbDefaultButton2, QStringLiteral("Atención!")) == ui::vbYes;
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

bool frmMA_Articulos::eventFilter(QObject* watched, QEvent* event) { return FiltrarEventoCampo(watched, event); }
