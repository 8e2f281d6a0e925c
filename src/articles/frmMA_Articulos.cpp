// Construction, activation, the keyboard, the unload, the keep-values
// preference, the command bar's dispatcher and the code box's road of the
// article master window.
#include "frmMA_Articulos.h"

#include "EstadoArticulos.h"

#include "commandbar/UtilCor.h"
#include "data/DB_Dll.h"
#include "data/Sesion.h"

#include "platform/ado/AdoConstants.h"
#include "platform/ado/Field.h"
#include "platform/corwprint/ArchivoIni.h"
#include "platform/corwprint/CamposForm.h"
#include "platform/corwprint/Utilidades.h"
#include "platform/ui/MsgBox.h"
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

const corwprint::Utilidades& util() { return corwprint::Utilidades::instancia(); }
const corwprint::CamposForm& campos() { return corwprint::CamposForm::instancia(); }


}  // namespace

frmMA_Articulos::frmMA_Articulos(QWidget* parent) : QWidget(parent) {
  crearControles();
  conectarValidacion();
  ui::InstallKeyPreview(this, [this](int& keyCode, int shift) { Form_KeyDown(keyCode, shift); });
  mCategorias = QStringList{QString()};
  mDocumentos = {DocumentoRelacionado{}};
}

frmMA_Articulos::~frmMA_Articulos() {
  if (estadoArticulos().ventana == this) estadoArticulos().ventana = nullptr;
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

// ---- the command bar --------------------------------------------------------------

namespace {

// The highest numbered code (first character a blank) by its numeric value,
// in one statement: among codes of digits, the longest ones hold the highest
// number, and among codes of one length the text order is the number order.
// Empty when there is none.
QString mayorCodigoNumerado(DB_Dll& db) {
  ado::Recordset rs;
  db.AbrirRecordset(
      QStringLiteral("SELECT MAX(LTRIM(IDARTICULO)) AS MAYOR FROM V_MA_ARTICULOS WHERE IDARTICULO LIKE ' %' AND "
                     "LEN(LTRIM(IDARTICULO)) = (SELECT MAX(LEN(LTRIM(IDARTICULO))) FROM V_MA_ARTICULOS WHERE "
                     "IDARTICULO LIKE ' %')"),
      rs, {}, ado::adOpenForwardOnly, ado::adLockReadOnly, -1, true);
  QString mayor;
  if (rs.State() != ado::adStateClosed && !rs.Eof()) mayor = vb::Trim(util().SinNulo(rs(0).Value()).toString());
  db.CierraRecordset(rs);
  return mayor;
}

}  // namespace

bool frmMA_Articulos::confirmaAbandonarEdicion() {
  return ui::MsgBox(QStringLiteral("El articulo tiene cambios sin grabar.\r\n¿Desea descartarlos?"),
                    ui::vbYesNo + ui::vbQuestion + ui::vbDefaultButton2, QStringLiteral("Atención!")) == ui::vbYes;
}

void frmMA_Articulos::UtilCor1_click(QString& key) {
  // While an article loads, a command would act on half a window.
  if (ocupado_) return;
  vb::ErrorProtocol e(tratarError(QStringLiteral("UtilCor1_click")));
  pCancelar = false;
  pAceptar = false;
  const QString clave = key.toUpper();
  if (clave == u"NUEVO") {
    if (HayCambios() && !confirmaAbandonarEdicion()) return;
    e.run([&] { Inicializa(); });
    e.run([&] {
      mNuevo = true;
      mBorrando = false;
      mModificando = false;
    });
    e.run([&] {
      const QString mayor = mayorCodigoNumerado(sesion().gDB());
      const QString propuesta = QString::number(static_cast<qint64>(vb::Val(mayor)) + 1);
      QLineEdit* codigo = txtFields[0];
      codigo->setText(propuesta);
      // A highest code longer than its successor (leading zeros) hides the
      // real order: the free numbers are searched instead.
      if (mayor.size() > propuesta.size()) BuscaNumeroDisponible();
    });
    e.run([&] {
      QLineEdit* codigo = txtFields[0];
      codigo->setFocus();
      codigo->selectAll();
    });
  } else if (clave == u"BORRAR") {
    // The item follows the price right; a key or a call does too.
    if (!mModificaPrecio) return;
    if (ui::MsgBox(QStringLiteral("Confirma la baja de este registro?"),
                   ui::vbYesNo + ui::vbQuestion + ui::vbDefaultButton2, QStringLiteral("Atención!")) != ui::vbYes)
      return;
    mNuevo = false;
    mBorrando = true;
    mModificando = false;
    e.run([&] { ActualizarDatos(); });
    mBorrando = false;
    if (!CampoInvalido) e.run([&] { Inicializa(); });
  } else if (clave == u"GRABAR") {
    mGrabando = true;
    bool valido = false;
    e.run([&] { valido = DatosValidos(); });
    if (valido) e.run([&] { ActualizarDatos(); });
    if (valido && !CampoInvalido) {
      if (pLlamadaInterna) {
        QString cerrar = QStringLiteral("CERRAR");
        UtilCor1_click(cerrar);
      } else {
        e.run([&] { Inicializa(); });
        pAceptar = true;
      }
    }
    mGrabando = false;
    SSTab1->setCurrentIndex(0);
  } else if (clave == u"CANCELAR") {
    if (ui::MsgBox(QStringLiteral("¿Realmente desea abandonar la carga de datos?"),
                   ui::vbYesNo + ui::vbQuestion + ui::vbDefaultButton2, QStringLiteral("Atención!")) != ui::vbYes)
      return;
    if (pLlamadaInterna) {
      MarcarSinCambios();
      QString cerrar = QStringLiteral("CERRAR");
      UtilCor1_click(cerrar);
    } else {
      e.run([&] { Inicializa(); });
    }
  } else if (clave == u"CERRAR") {
    // Closing runs the unload handling (and asks first over unsaved edits).
    bool cerrada = false;
    e.run([&] { cerrada = close(); });
    if (cerrada) pCancelar = true;
  } else if (clave == u"CONSULTAR") {
    e.run([&] { ConsultarCampo(); });
  } else if (clave == u"CARGARAPIDA") {
    e.run([&] { CmdBaseMaestra_Click(); });
  }
}

// ---- the code box ------------------------------------------------------------------

bool frmMA_Articulos::CargarCodigo(const QString& codigo) {
  if (ocupado_) return false;
  if (HayCambios() && !confirmaAbandonarEdicion()) return false;
  const int i = campos().IndiceCampo(QStringLiteral("IdArticulo"), txtFields);
  txtFields[i]->setText(codigo);
  int k = corwprint::CamposForm::kEnter;
  txtFields_KeyDown(i, k, 0);
  return true;
}

bool frmMA_Articulos::eventFilter(QObject* watched, QEvent* event) { return FiltrarEventoCampo(watched, event); }
