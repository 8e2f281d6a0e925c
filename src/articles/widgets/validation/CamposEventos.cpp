// The events of the field boxes: focus bookkeeping, keys, typed-character
// filters, validation when a box is left, the code-search pop-up, the flag
// check boxes and the days-to-expiry box.
//
// Qt has no validate-on-leave event: a box's focus-out stands in for it. The
// box's marker (property "CausesValidation") is set when it gets the focus
// and cleared once it was validated; a box left for a control whose marker
// is cleared (the check-digit button, the code-search pop-up, a box that was
// validated and not entered since) is not validated. Focus moves that a
// running validation makes (a message box, the focus put back, a box locked)
// validate nothing.
#include "articles/widgets/frmMA_Articulos.h"
#include "data/Accesos.h"
#include "articles/widgets/frmMA_Articulos.h"
#include "data/widgets/AccesosVentana.h"

#include "config/EstadoConfig.h"
#include "data/DB_Dll.h"
#include "data/Sesion.h"
#include "lookup/widgets/BusquedaCodigo.h"
#include "articles/widgets/validation/BusquedaEnCaja.h"
#include "lookup/widgets/BusquedaCodigo.h"
#include "articles/widgets/validation/BusquedaEnCaja.h"

#include "platform/corwprint/widgets/CamposForm.h"
#include "platform/interaction/BusyScope.h"
#include "platform/ui/ControlData.h"
#include "platform/ui/VbColor.h"
#include "platform/ui/VbInput.h"
#include "platform/vb/ErrorProtocol.h"
#include "platform/vb/Strings.h"

#include "articles/validation/ReglasArticulo.h"

#include <QApplication>
#include <QCheckBox>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

#include <memory>

namespace {

using accesos::campos;

const char* const kMarca = "CausesValidation";

bool esMultilinea(const QWidget* box) {
  const QString dato = ui::DataField(box);
  return vb::EqualsNoCase(dato, u"Observaciones") || vb::EqualsNoCase(dato, u"Notas");
}

const QColor kGrisDias(64, 64, 64);

}  // namespace

void frmMA_Articulos::conectarValidacion() {
  cmdDV->setProperty(kMarca, false);
  BusquedaCodigo1->setProperty(kMarca, false);
  for (QLineEdit* box : txtFields) {
    const int i = box->property("Index").toInt();
    connect(box, &QLineEdit::textChanged, this, [this, i] { txtFields_Change(i); });
  }
  for (QCheckBox* box : ChkFields) {
    const int i = box->property("Index").toInt();
    connect(box, &QCheckBox::toggled, this, [this, i] { ChkFields_Click(i); });
  }
  // Shown in grey while the box is empty, as the clearing of the window leaves it.
  TxtDiasCaducidad->setPlaceholderText(QStringLiteral("Dias Vencim."));
  QPalette p = TxtDiasCaducidad->palette();
  p.setColor(QPalette::Text, kGrisDias);
  TxtDiasCaducidad->setPalette(p);
  TxtDiasCaducidad->installEventFilter(this);
  // The pop-up is left when the focus goes to a control outside it: the box
  // it was opened from is the current one again.
  articulos::AlDejarBusqueda(*this, *BusquedaCodigo1, [this](QWidget* desde, QWidget* ahora) {
    const int i = txtFields.IndexOf(desde);
    if (i >= 0) mIndiceCampo = i;
    // A click on another control goes there: the pop-up only closes, and
    // the box it was opened from keeps what was typed (checked on save).
    if (ahora == txtFields[mIndiceCampo])
      BusquedaCodigo1_LostFocus();
    else
      BusquedaCodigo1->setVisible(false);
  });
}

void frmMA_Articulos::SaleDeCampo(int Index, QEvent* event) {
  const auto razon = static_cast<QFocusEvent*>(event)->reason();
  if (ValidaAlSalir(Index, QApplication::focusWidget(), razon)) {
    bool cancel = false;
    txtFields_Validate(Index, cancel);
  }
}

bool frmMA_Articulos::TeclaEnCampo(int Index, QKeyEvent& tecla) {
  int keyCode = ui::VbKeyCode(tecla);
  txtFields_KeyDown(Index, keyCode, ui::VbShift(tecla.modifiers()));
  return TeclaTipeada(txtFields[Index], tecla, [&](int& ascii) { txtFields_KeyPress(Index, ascii); });
}

bool frmMA_Articulos::ValidaAlSalir(int Index, QWidget* destino, int razon) const {
  // Another window taking the focus (a message box, the pop-up's list) is not
  // a leave of the box.
  if (razon == Qt::ActiveWindowFocusReason || razon == Qt::PopupFocusReason) return false;
  if (ValidacionesEnCurso > 0 || ui::BusyScope::busy(this) || !isVisible()) return false;
  const QLineEdit* box = txtFields[Index];
  // A box locked or hidden while it had the focus is not being left by the user.
  if (!box->isEnabled() || !box->isVisible()) return false;
  if (!destino || !isAncestorOf(destino)) return false;
  for (const QWidget* w = destino; w && w != this; w = w->parentWidget()) {
    const QVariant marca = w->property(kMarca);
    if (marca.isValid() && !marca.toBool()) return false;
  }
  return true;
}

void frmMA_Articulos::txtFields_GotFocus(int Index) {
  QLineEdit* box = txtFields[Index];
  box->setProperty(kMarca, true);
  mIndiceCampo = Index;
  TextoActivo = box;
  PintaFoco(box, true);
  ConsultaSegunCampo(box);
  const QString dato = ui::DataField(box);
  if (vb::EqualsNoCase(dato, u"Costo")) {
    const bool bloqueado = chkCosto->isChecked();
    box->setReadOnly(bloqueado);
    if (bloqueado) box->setToolTip(QStringLiteral("El Costo se Calcula Automáticamente!!!"));
  }
  const QString clase = vb::Trim(Edicion.ajustes.clasePrecioVenta);
  if (!clase.isEmpty() && vb::EqualsNoCase(dato, QStringLiteral("PRECIO") + clase)) Edicion.precioVentaAlEntrar = box->text();
}

void frmMA_Articulos::txtFields_LostFocus(int Index) { PintaFoco(txtFields[Index], false); }

void frmMA_Articulos::txtFields_KeyDown(int Index, int& KeyCode, int) {
  QLineEdit* box = txtFields[Index];
  BusquedaCodigo1->CodigoAnt = box->text();
  if (esMultilinea(box)) return;
  if (campos().EsTeclaAvance(KeyCode)) {
    CampoValida(box);
    box->setProperty(kMarca, false);
    // On the code box the focus stays where the code's validation left it.
    if (!Edicion.campoInvalido && !vb::EqualsNoCase(ui::DataField(box), u"idarticulo")) campos().MoverFoco(KeyCode, box);
  }
  ConsultaSegunCampo(box);
}

void frmMA_Articulos::txtFields_KeyPress(int Index, int& KeyAscii) {
  if (esMultilinea(txtFields[Index])) return;
  VentanaArticulo::txtFields_KeyPress(Index, KeyAscii);
}

void frmMA_Articulos::txtFields_Change(int Index) {
  if (Index != 1) return;
  lbltitulo->setText(vb::Trim(txtFields[0]->text()) + QStringLiteral(" \u00A6 ") + txtFields[1]->text());
  AjustaTitulo();
}

void frmMA_Articulos::AjustaTitulo() {
  // The title's own size while it fits; a long description is shown whole
  // in a smaller type, down to the window's.
  const int normal = font().pointSize();
  QFont letra = lbltitulo->font();
  for (int puntos = normal + 3; puntos >= normal; --puntos) {
    letra.setPointSize(puntos);
    const QRect ocupado = QFontMetrics(letra).boundingRect(QRect(0, 0, lbltitulo->width(), 100000),
                                                           Qt::TextWordWrap | lbltitulo->alignment(), lbltitulo->text());
    if (ocupado.height() <= lbltitulo->height() && ocupado.width() <= lbltitulo->width()) break;
  }
  lbltitulo->setFont(letra);
}

void frmMA_Articulos::txtFields_Validate(int Index, bool&) {
  QLineEdit* box = txtFields[Index];
  if (esMultilinea(box) || !box->property(kMarca).toBool()) return;
  // Cleared first: a refusal that puts the focus back sets it again, so the
  // box is checked once more when it is left.
  box->setProperty(kMarca, false);
  CampoValida(box);
}

void frmMA_Articulos::EnfocaProveedor() {
  vb::ErrorProtocol e(vb::ErrorProtocol::ignore);
  e.run([&] { VolverFoco(txtFields[campos().IndiceCampo(QStringLiteral("cuentaproveedor"), txtFields)]); });
}

void frmMA_Articulos::VolverFoco(QWidget* caja) {
  // A box left for another one is validated once the focus has gone there:
  // the box the user went to keeps it.
  const QWidget* foco = QApplication::focusWidget();
  if (foco && foco != caja && isAncestorOf(foco)) return;
  if (caja->isEnabled() && caja->isVisible()) caja->setFocus();
}

// ---- flag boxes and the days to expiry -----------------------------------------------

void frmMA_Articulos::ChkFields_Click(int Index) {
  vb::ErrorProtocol e(vb::ErrorProtocol::ignore);
  auto marca = [this](const char* dato) { return ChkFields.ByDataField(QLatin1String(dato)); };
  e.run([&] {
    SSTab3->setTabEnabled(1, marca("UsaTalle")->isChecked());
    SSTab3->setTabEnabled(2, marca("PideMedidas")->isChecked());
  });
  e.run([&] {
    QCheckBox* box = ChkFields[Index];
    if (!box->isChecked()) {
      SSTab3->setCurrentIndex(0);
      return;
    }
    // Unticking an excluded flag runs this handler for it.
    const QString dato = ui::DataField(box);
    for (const QString& d : articulos::ReglasArticulo::MarcasExcluidas(dato)) ChkFields.ByDataField(d)->setChecked(false);
    if (vb::EqualsNoCase(dato, u"UsaTalle")) SSTab3->setCurrentIndex(1);
    if (vb::EqualsNoCase(dato, u"PideMedidas")) SSTab3->setCurrentIndex(2);
  });
  // A perishable article keeps its days to expiry where measures keep the
  // length: the two exclude each other.
  e.run([&] {
    const bool medidas = marca("PideMedidas")->isChecked();
    marca("Perecedero")->setVisible(!medidas);
    TxtDiasCaducidad->setVisible(!medidas);
  });
}

void frmMA_Articulos::TxtDiasCaducidad_GotFocus() {
  if (vb::Val(TxtDiasCaducidad->text()) != 0) return;
  TxtDiasCaducidad->clear();
  QPalette p = TxtDiasCaducidad->palette();
  p.setColor(QPalette::Text, Qt::black);
  TxtDiasCaducidad->setPalette(p);
}

void frmMA_Articulos::TxtDiasCaducidad_LostFocus() {
  if (vb::Val(TxtDiasCaducidad->text()) != 0) return;
  TxtDiasCaducidad->clear();
  QPalette p = TxtDiasCaducidad->palette();
  p.setColor(QPalette::Text, kGrisDias);
  TxtDiasCaducidad->setPalette(p);
}
