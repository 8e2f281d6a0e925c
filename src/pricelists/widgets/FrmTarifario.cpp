// Set-up, the display states, the command bar, the keyboard, the layout and
// the unload of the price-list window.
#include "FrmTarifario.h"
#include "data/Accesos.h"

#include "pricelists/ColumnasTarifario.h"
#include "pricelists/DatosTarifario.h"
#include "pricelists/EstadoTarifario.h"

#include "commandbar/widgets/UtilCor.h"
#include "common/FormatoImporte.h"
#include "config/EstadoConfig.h"
#include "config/Cfg.h"
#include "config/CfgServicios.h"
#include "config/widgets/EstadoFormulario.h"
#include "config/widgets/EstiloFormulario.h"
#include "data/DB_Dll.h"
#include "data/Sesion.h"
#include "grid/ConsultaPaginada.h"
#include "grid/widgets/CvDbGrid.h"

#include "platform/corwprint/widgets/CamposForm.h"
#include "platform/corwprint/Utilidades.h"
#include "platform/corwprint/widgets/UtilidadesVentana.h"
#include "platform/ui/FlexGrid.h"
#include "platform/interaction/MsgBox.h"
#include "platform/ui/Twips.h"
#include "platform/ui/VbInput.h"
#include "platform/vb/ErrorProtocol.h"
#include "platform/vb/Strings.h"
#include "platform/vb/VbError.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFocusEvent>
#include <QFrame>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QTabWidget>
#include <QWindow>

#include <memory>
#include <utility>
#include <vector>

namespace {

using accesos::util;

int twips(int pixels) { return ui::PixelsToTwips(pixels); }

// Mouse and key input of the window that arrives while a box is validated on
// leaving waits until that validation is over. The validation reads the
// database, which lets events through: the release of the click that moved
// the focus would otherwise reach its button before the press, and the click
// would be lost. A message box shown meanwhile takes its own input.
class EntradaEnEspera : public QObject {
 public:
  explicit EntradaEnEspera(QWidget* ventana) : ventana_(ventana) { qApp->installEventFilter(this); }
  ~EntradaEnEspera() override {
    qApp->removeEventFilter(this);
    for (auto& [destino, evento] : esperando_)
      if (destino) QCoreApplication::postEvent(destino, evento.release());
  }

 protected:
  bool eventFilter(QObject* o, QEvent* e) override {
    switch (e->type()) {
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonRelease:
      case QEvent::MouseButtonDblClick:
      case QEvent::KeyPress:
      case QEvent::KeyRelease: break;
      default: return false;
    }
    // The user's own input only, whether it is still on its way to the
    // window or already addressed to one of its controls.
    if (!e->spontaneous() || ventana_.isNull()) return false;
    const bool deLaVentana = o->isWindowType() ? o == ventana_->windowHandle()
                                               : o->isWidgetType() && static_cast<QWidget*>(o)->window() == ventana_;
    if (!deLaVentana) return false;
    esperando_.emplace_back(QPointer<QObject>(o), std::unique_ptr<QEvent>(e->clone()));
    return true;
  }

 private:
  QPointer<QWidget> ventana_;
  std::vector<std::pair<QPointer<QObject>, std::unique_ptr<QEvent>>> esperando_;
};
int pixels(int twips) { return ui::TwipsToPixels(twips); }

}  // namespace

FrmTarifario::FrmTarifario(QWidget* parent) : ui::Formulario(parent) {
  crearControles();
  resize(1400, 860);
  estadoTarifario().ventana = this;
  Cargar();
}

FrmTarifario::~FrmTarifario() = default;

std::function<int(const vb::VbError&)> FrmTarifario::tratarError(const QString& rutina) {
  return [rutina](const vb::VbError& e) { return util().TratarError(e, 18, rutina); };
}

// ---- set-up --------------------------------------------------------------------

void FrmTarifario::Form_Load() {
  vb::ErrorProtocol e(tratarError(QStringLiteral("Form_Load")));
  // The settings the window takes as it opens, in one statement.
  e.run([&] { Edicion.ajustes.LeerAlAbrir(); });
  e.run([&] { AsignaIconoFormulario(this); });
  e.run([&] {
    Edicion.tipo = vb::EqualsNoCase(sesion().gParametroAdicional, u"C") ? QStringLiteral("C") : QStringLiteral("V");
  });
  e.run([&] { AplicarEstiloFormulario(this, true, -1); });
  e.run([&] {
    if (Edicion.EsCompra()) {
      setWindowTitle(QStringLiteral("Listas de Precios de Compra"));
    } else {
      setWindowTitle(QStringLiteral("Listas de Precios de Venta"));
      QLineEdit* proveedor = txtFields[corwprint::CamposForm::instancia().IndiceCampo(
          QStringLiteral("CUENTAPROVEEDOR"), txtFields)];
      proveedor->setVisible(false);
      Label5->setVisible(false);
      lblProv->setVisible(false);
    }
  });
  e.run([&] {
    chkAct[0]->setText(QStringLiteral("COSTO"));
    for (int n = 1; n <= 8; ++n) {
      chkAct[n]->setText(Edicion.ajustes.nombreClase[n]);
      chkAct[n]->setToolTip(Edicion.ajustes.nombreClase[n]);
    }
  });
  e.run([&] { ubicarTextos(); });
  e.run([&] {
    const QString& clase = Edicion.ajustes.clasePrecioVentaConfigurada;
    // A class the grid does not have is taken as no class, and said once.
    if (Edicion.ajustes.clasePrecioVenta.isEmpty() && !clase.isEmpty() && clase != QLatin1String("0"))
      ui::MsgBox(QStringLiteral("La configuración ClasePrecioVenta tiene el valor \"") + clase +
                     QStringLiteral("\", que no es una clase de precio (1 a 8). No se calcularán precios ni utilidades "
                                    "a partir de ella hasta que se corrija."),
                 ui::vbExclamation + ui::vbOKOnly, QStringLiteral("Aviso al Operador!"));
  });
  e.run([&] { AbrirRecordset(Edicion.tabla); });
  e.run([&] { Inicializa(false); });
  e.run([&] { corwprint::UbicarFormulario(this, false); });
  e.run([&] {
    RecuperaUltimosValoresDB(this, QString(), QString());
    Mostrar = true;
  });
  e.run([&] {
    const QStringList& nombresClase = Edicion.ajustes.nombresConfigurados;
    if (!(nombresClase.size() == 8 ? ValidaNombresClasesPrecio(nombresClase) : ValidaNombresClasesPrecio()))
      ui::MsgBox(QStringLiteral("Debe corregir los nombres asignados a las clases de precios, esto puede causar mal "
                                "funcionamiento de las consultas de articulos"),
                 ui::vbCritical + ui::vbOKOnly, QStringLiteral("Aviso al Operador!"));
    Edicion.completando = false;
  });
  e.run([&] { CargaPlantillas(QStringLiteral("v_tarifario"), this); });
}

void FrmTarifario::Inicializa(bool releerAjustes) {
  vb::ErrorProtocol e(tratarError(QStringLiteral("Inicializa")));
  e.run([&] {
    Edicion.PonerModo(ModoLista::Ninguno);
    Edicion.listaMostrada.reset();
  });
  if (releerAjustes) e.run([&] { Edicion.ajustes.LeerAlLimpiar(); });
  // Amounts loaded with a page read as those a cell's edit writes.
  e.run([&] { ConsultaPaginada::fijarDecimalesImportes(common::DecimalesDeFmtMoneda(vb::Variant(Edicion.ajustes.decimalesPrecio))); });
  e.run([&] { corwprint::CamposForm::instancia().LimpiarCampos(this, 0, QString(), QStringLiteral("txtfields")); });
  e.run([&] { corwprint::CamposForm::instancia().PrepararCampos(txtFields, Edicion.tabla, sesion().gDB().gConnString); });
  e.run([&] {
    TxtResultado->setPlainText(QString());
    txtComentarios->setPlainText(QString());
    Edicion.comentariosCargados.reset();
  });
  e.run([&] { CvDbGrid1->Inicializa(); });
  e.run([&] { lblProv->setText(QStringLiteral("...")); });
  e.run([&] {
    DetalleOn(false);
    Cargando = true;
    ChkActualizaBase->setChecked(false);
    ChkActualizaBase->setText(QStringLiteral("Los precios informados afectan la lista Base."));
    Cargando = false;
  });
  e.run([&] { TxtDecimales->setText(QString::number(vb::Val(estadoConfig().gCantidadDecimales))); });
  e.run([&] {
    ChkConIVa->setChecked(false);
    chkAmpliar->setChecked(false);
  });
  e.run([&] { SSTab1->setCurrentIndex(0); });
}

void FrmTarifario::DetalleOn(bool Off) {
  FrmEnc->setEnabled(!Off);
  FrmDet->setEnabled(Off);
  CmdOpcion[4]->setEnabled(!Off);
  UtilCor1->setNuevoEnabled(!Off);
  UtilCor1->setBorrarEnabled(Off);
  UtilCor1->setGrabarEnabled(false);
  UtilCor1->setCancelarEnabled(Off);
  UtilCor1->setCerrarEnabled(!Off);
  UtilCor1->setReporteEnabled(false);
  SSTab1->setTabEnabled(1, Off);
}

void FrmTarifario::VerConfignota() {
  Edicion.ajustes.actualizaArticulos = AjustesTarifario::ActualizaArticulosAhora();
  if (Edicion.ajustes.actualizaArticulos) {
    ChkImportes->setChecked(true);
    ChkImportes->setEnabled(false);
    ChkActualizaBase->setText(QStringLiteral("IMPORTANTE: Los precios informados afectan la lista Base."));
  } else {
    ChkActualizaBase->setText(QStringLiteral("Los precios informados afectan la lista Base."));
  }
}

// ---- commands ------------------------------------------------------------------

DatosTarifario FrmTarifario::datosLista() const {
  return DatosTarifario(sesion().gDB(), codigoListaVinculo(), vb::Trim(Edicion.tipo));
}

void FrmTarifario::UtilCor1_click(QString& key) {
  vb::ErrorProtocol e([](const vb::VbError& err) {
    return err.Number == vb::errInvalidProcCall ? vb::ErrorProtocol::kIgnore : util().TratarError(err, 18, QStringLiteral("UtilCor1_click"));
  });
  const QString clave = key.toUpper();
  if (clave == u"NUEVO") {
    e.run([&] { Inicializa(); });
    e.run([&] {
      Edicion.PonerModo(ModoLista::Alta);
    });
    e.run([&] {
      // The highest code made only of digits, over both families.
      txtFields[0]->setText(
          QString::number(static_cast<qint64>(DatosTarifario::MaximoCodigoNumerico(sesion().gDB())) + 1));
    });
    e.run([&] { txtFields[0]->setFocus(); });
  } else if (clave == u"BORRAR") {
    if (ui::MsgBox(QStringLiteral("Confirma la baja de esta Lista de precios"),
                   ui::vbYesNo + ui::vbDefaultButton2 + ui::vbExclamation, QStringLiteral("Atención!")) != ui::vbYes)
      return;
    if (ui::MsgBox(QStringLiteral("ESTA OPCION BORRARA DEFINITIVAMENTE LA LISTA SELECCIONADA\r\n\r\n-ESTA SEGURO???"),
                   ui::vbYesNo + ui::vbDefaultButton2 + ui::vbCritical, QStringLiteral("ATENCION!")) != ui::vbYes)
      return;
    e.run([&] {
      Edicion.PonerModo(ModoLista::Baja);
    });
    e.run([&] { ActualizarDatos(); });
    if (!Edicion.huboError) {
      e.run([&] { Inicializa(); });
      e.run([&] { AbrirRecordset(Edicion.tabla); });
      e.run([&] { txtFields.ByDataField(QStringLiteral("IDLISTA"))->setFocus(); });
    }
  } else if (clave == u"CONSULTAR") {
    e.run([&] { CmdConsultar(); });
  } else if (clave == u"CERRAR") {
    e.run([&] { grabarDecimalesLista(); });
    e.run([&] { close(); });
  } else if (clave == u"CANCELAR") {
    e.run([&] { grabarDecimalesLista(); });
    e.run([&] { Inicializa(); });
    e.run([&] { AbrirRecordset(Edicion.tabla); });
    e.run([&] { txtFields[0]->setFocus(); });
  }
}

QString FrmTarifario::claveDecimales() const {
  return Edicion.ClaveDecimales(util().FormatoCodigo(txtFields[0]->text(), 4));
}

QString FrmTarifario::claveComentarios() const {
  return Edicion.ClaveComentarios(txtFields[0]->text());
}

void FrmTarifario::grabarDecimalesLista() {
  if (vb::Trim(txtFields[0]->text()).isEmpty()) return;
  GrabaCfg(claveDecimales(), vb::Variant(TxtDecimales->text()), QString(), false, QStringLiteral("DATOS"), true, false);
}

void FrmTarifario::Form_KeyDown(int& KeyCode, int) { UtilCor1->KeyAnalisis(KeyCode); }

void FrmTarifario::SSTab1_Click(int) {
  if (SSTab1->currentIndex() == 1) {
    if (EsAdministradorActual()) {
      txtFields.ByDataField(QStringLiteral("SQL"))->setFocus();
    } else {
      const QSignalBlocker bloqueo(SSTab1);
      SSTab1->setCurrentIndex(0);
      ui::MsgBox(QStringLiteral("Solo los administradores pueden configurar las listas de precios."), ui::vbCritical,
                 QStringLiteral("Aviso al Operador"));
    }
  }
  if (SSTab1->currentIndex() == 2) MSHFlexGrid1->setFocus();
}

// ---- layout --------------------------------------------------------------------

void FrmTarifario::chkAmpliar_Click() {
  const int alto = twips(Cuerpo->height());
  QRect tab = ui::PixelsToTwips(SSTab1->geometry());
  if (chkAmpliar->isChecked()) {
    tab.moveTop(1210);
    Frame1->setVisible(false);
  } else {
    Frame1->setVisible(true);
    tab.moveTop(2210);
  }
  tab.setHeight(alto - tab.top() - 900 + twips(UtilCor1->height()));
  SSTab1->setGeometry(ui::TwipsToPixels(tab));
  const int altoDet = tab.height() - 300;
  FrmDet->resize(FrmDet->width(), pixels(altoDet));
  const int altoPie = twips(FrmPie->height());
  CvDbGrid1->resize(CvDbGrid1->width(), pixels(altoDet - altoPie - 200));
  FrmPie->move(FrmPie->x(), pixels(altoDet - (altoPie + 50)));
  SSTab1->raise();
}

void FrmTarifario::Form_Resize() {
  // Every step goes on whatever the one before it did.
  vb::ErrorProtocol paso(vb::ErrorProtocol::ignore);
  Cuerpo->setGeometry(0, UtilCor1->height(), width(), std::max(0, height() - UtilCor1->height()));
  if (isMaximized() || !isVisible()) {
    const int ancho = twips(width());
    const int alto = twips(height());
    paso.run([&] { UtilCor1->resize(pixels(ancho - 100), UtilCor1->height()); });
    paso.run([&] { Frame4->move(Frame1->x() + Frame1->width() + pixels(40), Frame4->y()); });
    paso.run([&] {
      QRect tab = ui::PixelsToTwips(SSTab1->geometry());
      tab.setWidth(ancho - 100);
      if (!chkAmpliar->isChecked())
        tab.setHeight(alto - twips(UtilCor1->height()) - twips(Frame1->height()) - 700);
      else
        tab.setHeight(alto - tab.top() - 900 - twips(UtilCor1->height()));
      SSTab1->setGeometry(ui::TwipsToPixels(tab));
    });
    const int anchoTab = twips(SSTab1->width());
    const int altoTab = twips(SSTab1->height());
    paso.run([&] { FrmDet->resize(pixels(anchoTab - 10), pixels(altoTab - 250 - 300)); });
    const int anchoDet = twips(FrmDet->width());
    const int altoDet = twips(FrmDet->height());
    const int altoPie = twips(FrmPie->height());
    paso.run([&] { lblFormulas->resize(pixels(anchoDet - 50), lblFormulas->height()); });
    paso.run([&] {
      CvDbGrid1->setGeometry(FrmDet->x() + pixels(10) - FrmDet->x(), CvDbGrid1->y(), pixels(anchoDet - 10),
                             pixels(altoDet - (altoPie + 200)));
    });
    paso.run([&] {
      FrmPie->setGeometry(pixels(10), pixels(altoDet - (altoPie + 30)), pixels(anchoDet - 200), FrmPie->height());
    });
    paso.run([&] { chkAmpliar->move(FrmDet->width() - chkAmpliar->width() - pixels(60), chkAmpliar->y()); });
    paso.run([&] { lblOthersLists->resize(pixels(anchoTab - 50), lblOthersLists->height()); });
    paso.run([&] { FrmExt->resize(pixels(anchoTab - 100), FrmExt->height()); });
    paso.run([&] { lblExt->resize(pixels(anchoTab - 50), lblExt->height()); });
    paso.run([&] { fgd->resize(pixels(anchoTab - 300), fgd->height()); });
    paso.run([&] {
      QLineEdit* sql = txtFields.ByDataField(QStringLiteral("SQL"));
      TxtResultado->resize(pixels(anchoTab - twips(sql->width()) - 350), TxtResultado->height());
    });
    paso.run([&] { lblAct->resize(pixels(anchoTab - 50), lblAct->height()); });
    paso.run([&] { frmAct->resize(frmAct->width(), pixels(1300)); });
  }
  if (isVisible() && !isMaximized() && !isMinimized()) showMaximized();
}

void FrmTarifario::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  Form_Resize();
}

// ---- unload ----------------------------------------------------------------------

void FrmTarifario::Form_Unload(int& Cancel) {
  Q_UNUSED(Cancel);
  if (descargado_) return;
  descargado_ = true;
  vb::ErrorProtocol e(tratarError(QStringLiteral("Form_Unload")));
  e.run([&] { GuardaUltimosValoresDB(this, QString(), QString(), false); });
  e.run([&] {
    if (const auto& fin = estadoTarifario().FinalizaAplicacion) fin();
  });
  e.run([&] { hide(); });
  estadoTarifario().ventana = nullptr;
}

// ---- events of the header boxes and small controls ---------------------------------

bool FrmTarifario::eventFilter(QObject* watched, QEvent* event) {
  // Focus moves of a window not on the screen are Qt's own bookkeeping, not
  // the user's: they neither validate nor save.
  if (!isVisible()) return false;
  const int i = txtFields.IndexOf(watched);
  if (i >= 0) {
    switch (event->type()) {
      case QEvent::FocusIn:
        txtFields_GotFocus(i);
        break;
      case QEvent::FocusOut: {
        // Leaving a box validates it when its validation is pending; moving
        // into the command bar does not, as the bar's keys do not: its
        // commands take the header as it stands. Nor does the focus going to
        // another window (a message box, a look-up, a menu): that is no move
        // between this window's controls, and the box gets the focus back.
        QWidget* destino = QApplication::focusWidget();
        const Qt::FocusReason motivo = static_cast<QFocusEvent*>(event)->reason();
        const bool otraVentana = motivo == Qt::ActiveWindowFocusReason || motivo == Qt::PopupFocusReason ||
                                 (destino && destino->window() != window());
        if (!otraVentana && !(destino && (destino == UtilCor1 || UtilCor1->isAncestorOf(destino)))) {
          EntradaEnEspera espera(this);
          const QScopedValueRollback saliendo(validandoAlSalir_, txtFields[i]);
          bool cancel = false;
          txtFields_Validate(i, cancel);
        }
        txtFields_LostFocus(i);
        break;
      }
      case QEvent::KeyPress: {
        auto* tecla = static_cast<QKeyEvent*>(event);
        int keyCode = ui::VbKeyCode(*tecla);
        txtFields_KeyDown(i, keyCode, ui::VbShift(tecla->modifiers()));
        int ascii = ui::VbKeyAscii(*tecla);
        if (ascii != 0) {
          txtFields_KeyPress(i, ascii);
          if (ascii == 0) return true;
        }
        break;
      }
      case QEvent::MouseButtonPress: {
        auto* m = static_cast<QMouseEvent*>(event);
        txtFields_MouseDown(i, ui::VbButtons(m->button()), ui::VbShift(m->modifiers()),
                            float(twips(int(m->position().x()))), float(twips(int(m->position().y()))));
        break;
      }
      default:
        break;
    }
    return false;
  }
  if (watched == txtComentarios) {
    if (event->type() == QEvent::FocusIn) txtComentarios_GotFocus();
    if (event->type() == QEvent::FocusOut) {
      bool cancel = false;
      txtComentarios_Validate(cancel);
      txtComentarios_LostFocus();
    }
  } else if (watched == TxtDecimales && event->type() == QEvent::FocusOut) {
    TxtDecimales_LostFocus();
  } else if (watched == lblCerrar && event->type() == QEvent::MouseButtonRelease) {
    lblCerrar_Click();
  } else if (watched == lblCerrar && event->type() == QEvent::MouseMove) {
    lblCerrar_MouseMove();
  } else if (watched == FrmformulasHelp && event->type() == QEvent::MouseMove) {
    FrmformulasHelp_MouseMove();
  }
  return false;
}
