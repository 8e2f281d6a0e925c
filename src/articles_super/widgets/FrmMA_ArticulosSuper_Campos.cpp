// The events of the bound boxes and their companions: focus colouring and
// bookkeeping, the typed-character filter, the code-search pop-up, the flag
// boxes, the days-to-expiry box, and the look-up of the control that last
// had the focus.
#include "FrmMA_ArticulosSuper.h"

#include "articles/widgets/validation/BusquedaEnCaja.h"
#include "articles/validation/ConsultasValidacion.h"
#include "articles/validation/ReglasArticulo.h"
#include "articles_super/widgets/GrillasSuper.h"
#include "commandbar/widgets/UtilCor.h"
#include "config/EstadoConfig.h"
#include "data/widgets/AccesosVentana.h"
#include "data/Sesion.h"
#include "lookup/widgets/BusquedaCodigo.h"

#include "platform/corwprint/widgets/CamposForm.h"
#include "platform/corwprint/DialogoConsulta.h"
#include "platform/corwprint/Utilidades.h"
#include "platform/corwprint/widgets/UtilidadesVentana.h"
#include "platform/interaction/BusyScope.h"
#include "platform/ui/ControlData.h"
#include "platform/ui/VbColor.h"
#include "platform/ui/VbInput.h"
#include "platform/vb/ErrorProtocol.h"
#include "platform/vb/Strings.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

namespace {

using accesos::campos;
using accesos::util;

// The box's design gives its text colour by style sheet: the colour goes there too.
void camposTextoDias(QLineEdit* box, const QColor& color) {
  box->setStyleSheet(QStringLiteral("color: %1;").arg(color.name()));
}

const QColor kCamposGrisDias(64, 64, 64);

}  // namespace

void FrmMA_ArticulosSuper::conectarCampos() {
  for (QCheckBox* box : ChkFields) {
    const int i = box->property("Index").toInt();
    // Code that changes a flag runs its handling as a click would, and only
    // when the state really changes.
    connect(box, &QCheckBox::toggled, this, [this, i] { ChkFields_Click(i); });
  }
  connect(txtFields[1], &QLineEdit::textChanged, this, [this] { txtFields_Change(1); });
  TxtDiasCaducidad->installEventFilter(this);
  connect(BusquedaCodigo1, &lookup::BusquedaCodigo::CodigoSeleccionado, this,
          [this] { BusquedaCodigo1_CodigoSeleccionado(); });
  // The pop-up is left when the focus goes to another control of the window.
  articulos::AlDejarBusqueda(*this, *BusquedaCodigo1, [this](QWidget*, QWidget* ahora) {
    // A click on another control goes there: the pop-up only closes.
    if (txtFields.Exists(mIndiceCampo) && ahora == txtFields[mIndiceCampo]) {
      BusquedaCodigo1_LostFocus();
      return;
    }
    BusquedaCodigo1->setVisible(false);
    // The box the pop-up was typing for is left now: what it holds is validated.
    if (txtFields.Exists(mIndiceCampo) && mIndiceCampo > 0) {
      QLineEdit* box = txtFields[mIndiceCampo];
      QMetaObject::invokeMethod(this, [this, box] { validaAlSalir(box); }, Qt::QueuedConnection);
    }
  });
}

bool FrmMA_ArticulosSuper::TeclaEnCampo(int Index, QKeyEvent& tecla) {
  QLineEdit* box = txtFields[Index];
  // What every key does on the way down; Enter itself is the key-down's.
  BusquedaCodigo1->CodigoAnt = box->text();
  UtilCor1->setConsultaEnabled(!vb::Trim(ui::Tag(box)).isEmpty());
  if (ui::VbKeyAscii(tecla) == 13) return false;
  bool reemplazada = false;
  const bool tomada = TeclaTipeada(box, tecla, [&](int& ascii) { txtFields_KeyPress(Index, ascii); }, &reemplazada);
  if (reemplazada) {
    // The decimal separator of the user's settings in place of the key typed.
    sinValidar_.insert(box);
    MarcarCambio();
  }
  return tomada;
}

// ---- the bound boxes -----------------------------------------------------------------------------

void FrmMA_ArticulosSuper::txtFields_GotFocus(int Index) {
  QLineEdit* box = txtFields[Index];
  mIndiceCampo = Index;
  mEnGrillaVentas = false;
  mCampoActual = box;
  PintaFoco(box, true);
  UtilCor1->setConsultaEnabled(!vb::Trim(ui::Tag(box)).isEmpty());
  if (vb::EqualsNoCase(ui::DataField(box), u"Costo")) {
    // The cost is built in the cost frame, never typed.
    box->setReadOnly(true);
    if (chkCosto->isChecked()) box->setToolTip(QStringLiteral("El Costo se Calcula Automáticamente segun insumos!!!"));
  }
  box->raise();
}

void FrmMA_ArticulosSuper::txtFields_LostFocus(int Index) { PintaFoco(txtFields[Index], false); }

void FrmMA_ArticulosSuper::txtFields_Change(int Index) {
  if (Index != 1) return;
  lbltitulo->setText(vb::Trim(txtFields[0]->text()) + QStringLiteral(" \u2013 ") + txtFields[1]->text());
}

// ---- flag boxes and the days to expiry ---------------------------------------------------------------

void FrmMA_ArticulosSuper::ChkFields_Click(int Index) {
  if (!ChkFields.Exists(Index)) return;
  vb::ErrorProtocol e(vb::ErrorProtocol::ignore);
  QCheckBox* box = ChkFields[Index];
  const QString dato = ui::DataField(box);
  e.run([&] {
    if (box->isChecked()) {
      // At most one of perishable, lots and sizes; unticking one runs its own click.
      for (const QString& d : articulos::ReglasArticulo::MarcasExcluidas(dato))
        if (QCheckBox* otra = ChkFields.ByDataField(d)) otra->setChecked(false);
      if (vb::EqualsNoCase(dato, u"Exento")) campo(QStringLiteral("TasaIVA"))->setText(QStringLiteral("0"));
    }
    if (vb::EqualsNoCase(dato, u"Pesable")) campo(QStringLiteral("IdUnidad"))->setEnabled(true);
  });
  e.run([&] {
    const QCheckBox* talle = ChkFields.ByDataField(QStringLiteral("UsaTalle"));
    FrmTalleColorSexo->setVisible(talle && talle->isChecked());
  });
}

void FrmMA_ArticulosSuper::TxtDiasCaducidad_GotFocus() {
  if (vb::Val(TxtDiasCaducidad->text()) != 0) return;
  TxtDiasCaducidad->clear();
  camposTextoDias(TxtDiasCaducidad, Qt::black);
}

void FrmMA_ArticulosSuper::TxtDiasCaducidad_LostFocus() {
  if (vb::Val(TxtDiasCaducidad->text()) != 0) return;
  TxtDiasCaducidad->clear();
  camposTextoDias(TxtDiasCaducidad, kCamposGrisDias);
}

// ---- the look-up -----------------------------------------------------------------------------------------

void FrmMA_ArticulosSuper::ConsultarCampo() {
  vb::ErrorProtocol e(tratarError(QStringLiteral("ConsultarCampo")));
  e.run([&] {
    BusquedaCodigo1->setVisible(false);
    BusquedaCodigo2->setVisible(false);
  });
  QLineEdit* control = mCampoActual;
  if (!control) return;
  const QString tag = vb::Trim(ui::Tag(control));
  if (tag.isEmpty()) return;
  const int indice = txtFields.IndexOf(control);
  const auto replayEnter = [&] {
    int k = corwprint::CamposForm::kEnter;
    if (indice >= 0) txtFields_KeyDown(indice, k, 0);
  };
  corwprint::DialogoConsulta& d = corwprint::DialogoConsulta::instancia();
  QString elegido;
  bool fecha = false;
  if (vb::EqualsNoCase(tag, u"FECHA")) {
    fecha = true;
    e.run([&] {
      QString f;
      if (corwprint::ElegirFecha(f, this)) elegido = f;
    });
  } else if (vb::EqualsNoCase(tag, u"V_TA_FAMILIAS")) {
    e.run([&] {
      d.CampoClave = QStringLiteral("IDFAMILIA");
      d.MostrarConsulta(articulos::ConsultasValidacion::ConsultaFamilias(), nullptr, {}, {}, {}, {}, -1, {}, this);
    });
    const QString clave = d.ValorElegido;
    if (e.left() || vb::Trim(clave).isEmpty()) return;
    control->setText(clave);
    e.run(replayEnter);
    return;
  } else if (vb::EqualsNoCase(tag, u"V_TA_CATEGORIAarticulo")) {
    e.run([&] {
      const QLineEdit* categorias = campo(QStringLiteral("IdCategoria"));
      const auto elegidas =
          articulos::ElegirCategorias(sesion().gDB(), categorias ? categorias->text() : QString(), this);
      if (!elegidas) return;
      txtFields[mIndiceCampo]->setText(elegidas->texto);
      Edicion.categorias = elegidas->claves;
      MarcarCambio();
    });
    // Chosen or not, the box is confirmed.
    e.run(replayEnter);
    return;
  } else if (vb::EqualsNoCase(tag, u"V_TA_TARIFAFLETE")) {
    e.run([&] {
      d.CampoClave = QStringLiteral("IDTARIFAFLETE");
      d.MostrarConsulta(QStringLiteral("V_TA_TARIFAFLETE"), nullptr, {}, {}, {}, {}, 0, {}, this);
      elegido = d.ValorElegido;
    });
  } else {
    e.run([&] { elegido = ConsultaGeneral(tag, control, Edicion.ajustes.consultaPorCodigo); });
  }
  if (e.left() || vb::Trim(elegido).isEmpty()) return;
  // An article chosen for the code box opens as a typed code does, asking
  // first when edits of the shown one would be lost.
  if (indice == 0) {
    CargarCodigo(vb::Trim(elegido));
    return;
  }
  control->setText(fecha ? elegido : vb::Trim(elegido));
  if (indice >= 0) {
    MarcarCambio();
    e.run(replayEnter);
    return;
  }
  // A detail grid's editor takes the code as if typed and Enter on it.
  articulos_super::GrillaDetalleSuper* grilla = nullptr;
  if (control == TxtEdit2) grilla = Insumos->Insumos;
  if (control == txtEdit3) grilla = Insumos->Tareas;
  if (!grilla) return;  // the freight frame's boxes and the other editors keep the value only
  e.run([&] {
    control->setVisible(true);
    control->setFocus();
    grilla->Editor().EditKeyCode(corwprint::CamposForm::kEnter);
  });
}
