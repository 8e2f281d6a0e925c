// Construction, activation, the keyboard, the unload, the keep-values
// preference, the command bar's dispatcher and the code box's road of the
// article master window.
#include "frmMA_Articulos.h"

#include "EstadoArticulos.h"

#include "commandbar/UtilCor.h"
#include "data/DB_Dll.h"
#include "data/Sesion.h"
#include "lookup/BusquedaCodigo.h"
#include "lookup/ExisteArticulo.h"

#include "platform/ado/AdoConstants.h"
#include "platform/ado/Field.h"
#include "platform/corwprint/ArchivoIni.h"
#include "platform/corwprint/CamposForm.h"
#include "platform/corwprint/Utilidades.h"
#include "platform/ui/ControlData.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/KeyPreview.h"
#include "platform/ui/VbInput.h"
#include "platform/vb/ErrorProtocol.h"
#include "platform/vb/Strings.h"
#include "platform/vb/VbError.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QTabWidget>

namespace {

const QString kArchivoIni = QStringLiteral("KT700zm.INI");

const corwprint::Utilidades& util() { return corwprint::Utilidades::instancia(); }
const corwprint::CamposForm& campos() { return corwprint::CamposForm::instancia(); }


// Marks a flag for the length of a scope.
class Bandera {
 public:
  explicit Bandera(bool& b) : b_(b), antes_(b) { b_ = true; }
  ~Bandera() { b_ = antes_; }
  Bandera(const Bandera&) = delete;
  Bandera& operator=(const Bandera&) = delete;

 private:
  bool& b_;
  bool antes_;
};

}  // namespace

frmMA_Articulos::frmMA_Articulos(QWidget* parent) : QWidget(parent) {
  crearControles();
  ui::InstallKeyPreview(this, [this](int& keyCode, int shift) { Form_KeyDown(keyCode, shift); });
  mCategorias = QStringList{QString()};
  mDocumentos = {DocumentoRelacionado{}};
}

frmMA_Articulos::~frmMA_Articulos() {
  if (estadoArticulos().ventana == this) estadoArticulos().ventana = nullptr;
  // The boxes' focus handlers read the control arrays: the box that has the
  // focus loses it while they still exist, not when it is deleted.
  if (QWidget* f = focusWidget()) f->clearFocus();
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
  if (!marcando_ && !ocupado_) editado_ = true;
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
  if (!pLlamadaInterna || ocupado_) return;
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
  if (ocupado_) return;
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
  e.run([&] { mRsArticulo.Close(); });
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

// ---- field boxes: the key handling and the code box's road -----------------------

void frmMA_Articulos::txtFields_KeyDown(int Index, int& KeyCode, int) {
  QLineEdit* box = txtFields[Index];
  const QString dato = ui::DataField(box);
  const bool multilinea = vb::EqualsNoCase(dato, u"Observaciones") || vb::EqualsNoCase(dato, u"Notas");
  if (!multilinea && campos().EsTeclaAvance(KeyCode)) {
    const bool valido = CampoValida(box);
    if (valido && Index != 0) campos().MoverFoco(KeyCode, box);
  }
  UtilCor1->setConsultaEnabled(!vb::Trim(ui::Tag(box)).isEmpty());
}

void frmMA_Articulos::txtFields_KeyUp(int Index, int KeyCode, int) {
  if (ocupado_) return;
  QLineEdit* box = txtFields[Index];
  BusquedaCodigo1->setGConnString(sesion().gDB().gConnString);
  BusquedaCodigo1->Buscar = box->text();
  lookup::ActivarBusquedaCodigo(*BusquedaCodigo1, *box, KeyCode, QStringLiteral("0"));
}

void frmMA_Articulos::BusquedaCodigo1_CodigoSeleccionado() {
  vb::ErrorProtocol e(vb::ErrorProtocol::ignore);
  QLineEdit* box = nullptr;
  e.run([&] { box = txtFields[mIndiceCampo]; });
  e.run([&] {
    box->setText(vb::Trim(BusquedaCodigo1->codigo));
    box->setFocus();
  });
  e.run([&] {
    int k = corwprint::CamposForm::kEnter;
    txtFields_KeyDown(mIndiceCampo, k, 0);
  });
  e.run([&] { BusquedaCodigo1->setVisible(false); });
}

bool frmMA_Articulos::validaCodigo(QLineEdit* Texto) {
  CampoInvalido = false;
  QString codigo = vb::Trim(Texto->text());
  if (codigo.isEmpty()) return true;
  Bandera ocupado(ocupado_);
  Bandera marcando(marcando_);
  const bool existe = lookup::ExisteArticulo(codigo, mRsArticulo);
  if (existe) {
    mNuevo = false;
    mModificando = true;
    if (!mGrabando) AsignarDatos();
  } else {
    mNuevo = true;
    mModificando = false;
    // Numbered codes take their leading zeros up to the configured width.
    if (mRellenarCodigo && mAnchoCodigo > 0 && util().TextoEsNumerico(codigo) && codigo.size() < mAnchoCodigo)
      Texto->setText(QString(mAnchoCodigo - codigo.size(), u'0') + codigo);
    if (ChkLimpiar->isChecked())
      ui::MsgBox(QStringLiteral("Se dará de alta un nuevo articulo"), ui::vbInformation,
                 QStringLiteral("Aviso al operador..."));
    InicializaDetalle();
  }
  DetalleOn(true);
  editado_ = false;
  return true;
}

bool frmMA_Articulos::CargarCodigo(const QString& codigo) {
  if (ocupado_) return false;
  if (HayCambios() && !confirmaAbandonarEdicion()) return false;
  const int i = campos().IndiceCampo(QStringLiteral("IdArticulo"), txtFields);
  txtFields[i]->setText(codigo);
  int k = corwprint::CamposForm::kEnter;
  txtFields_KeyDown(i, k, 0);
  return true;
}

bool frmMA_Articulos::eventFilter(QObject* watched, QEvent* event) {
  const int i = txtFields.IndexOf(watched);
  if (i < 0) return false;
  switch (event->type()) {
    case QEvent::FocusIn:
      mIndiceCampo = i;
      TextoActivo = txtFields[i];
      break;
    case QEvent::KeyPress: {
      if (ocupado_) return true;
      auto* tecla = static_cast<QKeyEvent*>(event);
      int keyCode = ui::VbKeyCode(*tecla);
      txtFields_KeyDown(i, keyCode, ui::VbShift(tecla->modifiers()));
      break;
    }
    case QEvent::KeyRelease: {
      auto* tecla = static_cast<QKeyEvent*>(event);
      if (!tecla->isAutoRepeat()) txtFields_KeyUp(i, ui::VbKeyCode(*tecla), ui::VbShift(tecla->modifiers()));
      break;
    }
    default:
      break;
  }
  return false;
}
