// The header boxes (txtFields): focus colours, validation on an advance key
// or on leaving, the key filter and the right-button look-up; the group of
// the list's rows; the list's comment and decimals settings.
//
// A box's validation is pending (its property "CausesValidation") from the
// moment it gets the focus until an advance key has validated it, so that
// leaving it afterwards does not validate it twice.
#include "FrmTarifario.h"
#include "data/widgets/AccesosVentana.h"

#include "pricelists/DatosTarifario.h"

#include "common/widgets/Dll_Display.h"
#include "config/Cfg.h"
#include "data/DB_Dll.h"
#include "data/Sesion.h"

#include "platform/corwprint/widgets/CamposForm.h"
#include "platform/corwprint/Utilidades.h"
#include "platform/ui/ControlData.h"
#include "platform/interaction/MsgBox.h"
#include "platform/vb/Strings.h"

#include <QLineEdit>
#include <QPalette>
#include <QPlainTextEdit>

namespace {

using accesos::util;
using accesos::campos;
using accesos::db;

const char* const kPendiente = "CausesValidation";

// Fixed colours: the window does not use the configured focus colours.
void fondo(QWidget* w, const QColor& color) {
  QPalette p = w->palette();
  p.setColor(QPalette::Base, color);
  w->setPalette(p);
}
const QColor kCian(0, 255, 255);
const QColor kBlanco(255, 255, 255);

}  // namespace

void FrmTarifario::txtFields_GotFocus(int Index) {
  QLineEdit* box = txtFields[Index];
  box->setProperty(kPendiente, true);
  CampoActivo = box;
  fondo(box, kCian);
}

void FrmTarifario::txtFields_LostFocus(int Index) { fondo(txtFields[Index], kBlanco); }

void FrmTarifario::txtFields_KeyDown(int Index, int& KeyCode, int) {
  QLineEdit* box = txtFields[Index];
  // The expert statement never validates or moves on a key.
  if (!campos().EsTeclaAvance(KeyCode) || vb::EqualsNoCase(ui::DataField(box), u"sql")) return;
  CampoValida(box);
  box->setProperty(kPendiente, false);
  if (!Edicion.huboError) campos().MoverFoco(KeyCode, box);
}

void FrmTarifario::txtFields_KeyPress(int Index, int& KeyAscii) {
  QLineEdit* box = txtFields[Index];
  if (!vb::EqualsNoCase(vb::Left(vb::Trim(ui::DataField(box)), 3), u"OBS")) campos().FiltrarTecla(box, KeyAscii);
  if (KeyAscii == 13) KeyAscii = 0;
}

void FrmTarifario::txtFields_MouseDown(int Index, int Button, int, float, float) {
  CampoActivo = txtFields[Index];
  if (Button == 2) CmdConsultar();
}

void FrmTarifario::txtFields_Validate(int Index, bool& Cancel) {
  Q_UNUSED(Cancel);
  QLineEdit* box = txtFields[Index];
  if (!vb::EqualsNoCase(ui::DataField(box), u"GRUPO")) {
    if (box->property(kPendiente).toBool()) CampoValida(box);
    return;
  }

  // The group box moves every row of the list to the group typed.
  const DatosTarifario datos(db(), util().FormatoCodigo(txtFields.ByDataField(QStringLiteral("IdLista"))->text(), 4),
                             Edicion.tipo);
  const QString actual = datos.Grupo(txtFields.ByDataField(QStringLiteral("IdLista"))->text());
  const QString nuevo = vb::Trim(box->text());
  if (vb::EqualsNoCase(nuevo, actual)) return;
  if (ui::MsgBox(QStringLiteral("Todos los artículos de esta lista de precios pasarán a formar parte del grupo ") +
                     box->text() + QStringLiteral(".\r\n¿Confirma?"),
                 ui::vbYesNo + ui::vbQuestion, QStringLiteral("ATENCIÓN")) != ui::vbYes) {
    box->setText(actual);
    return;
  }
  common::Dll_Display& aviso = common::gDisplay();
  aviso.CartelInicio(QStringLiteral("ACTUALIZANDO BASE DE DATOS"), false);
  bool cancelado = false;
  aviso.CartelMostrar(cancelado, vb::Variant(QStringLiteral("Espere un momento")), vb::Variant(QStringLiteral("...")));
  const DatosTarifario::Escritura r = datos.CambiarGrupo(nuevo);
  aviso.CartelCerrar();
  if (!r.ok) {
    // The rows keep their group, and so does the box.
    box->setText(actual);
    ui::MsgBox(r.error, ui::vbCritical, QStringLiteral("Aviso al operador..."));
  }
}

void FrmTarifario::txtComentarios_GotFocus() { fondo(txtComentarios, kCian); }

void FrmTarifario::txtComentarios_LostFocus() { fondo(txtComentarios, kBlanco); }

void FrmTarifario::txtComentarios_Validate(bool& Cancel) {
  Q_UNUSED(Cancel);
  if (Edicion.comentariosCargados && *Edicion.comentariosCargados == txtComentarios->toPlainText()) return;
  GrabaCfg(claveComentarios(), vb::Variant(txtComentarios->toPlainText()), QString(), false, QStringLiteral("DATOS"),
           true, false);
  Edicion.comentariosCargados = txtComentarios->toPlainText();
}

void FrmTarifario::TxtDecimales_LostFocus() { grabarDecimalesLista(); }
