#include "FrmPreciosLP.h"
#include "pricelists/DatosTarifario.h"
#include "data/Accesos.h"

#include "common/Formato.h"
#include "config/Cfg.h"
#include "config/widgets/EstiloFormulario.h"
#include "data/DB_Dll.h"
#include "data/Sesion.h"

#include "platform/corwprint/Utilidades.h"
#include "platform/corwprint/widgets/UtilidadesVentana.h"
#include "platform/ui/ControlData.h"
#include "platform/interaction/MsgBox.h"
#include "platform/ui/Dialogos.h"
#include "platform/ui/Twips.h"
#include "platform/ui/VbInput.h"
#include "platform/vb/Math.h"
#include "platform/vb/Strings.h"
#include "platform/vb/Variant.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>

namespace {

using accesos::util;

constexpr int kCosto = 8;  // txtFields: 0..7 the class prices, 8 the cost
constexpr int kSubCosto = 3;
constexpr int kSubMoneda = 12;
// Key codes of the key-down handlers.
constexpr int kEnter = 13;
constexpr int kRePag = 33;
constexpr int kAvPag = 34;
constexpr int kArriba = 38;
constexpr int kAbajo = 40;

const QColor kCian(0, 255, 255);
const QColor kBlanco(255, 255, 255);

QString campoPrecio(int clase) { return QStringLiteral("Precio%1").arg(clase); }

}  // namespace

FrmPreciosLP::FrmPreciosLP(QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
  setObjectName(QStringLiteral("FrmPreciosLP"));
  setWindowTitle(QStringLiteral("Lista de Precios"));
  setFixedSize(ui::TwipsToPixels(QSize(5700, 5400)));

  lblTitulo = new QLabel(this);
  lblTitulo->setObjectName(QStringLiteral("lblTitulo"));
  lblTitulo->setGeometry(ui::TwipsToPixels(QRect(120, 120, 5460, 540)));
  lblTitulo->setAlignment(Qt::AlignCenter);
  lblTitulo->setWordWrap(true);
  QFont negrita = lblTitulo->font();
  negrita.setBold(true);
  lblTitulo->setFont(negrita);

  Frame1 = new QGroupBox(QStringLiteral(" Precios "), this);
  Frame1->setObjectName(QStringLiteral("Frame1"));
  Frame1->setGeometry(ui::TwipsToPixels(QRect(120, 720, 5460, 4020)));

  // One line per field: the cost first, then the eight classes.
  const auto linea = [](int fila) { return 330 + 360 * fila; };
  Label1 = new QLabel(QStringLiteral("COSTO"), Frame1);
  Label1->setObjectName(QStringLiteral("Label1"));
  Label1->setGeometry(ui::TwipsToPixels(QRect(240, linea(0), 2040, 315)));
  for (int i = 0; i <= kCosto; ++i) {
    auto* box = txtFields.Add(i, new QLineEdit(Frame1));
    box->setObjectName(QStringLiteral("txtFields"));
    const int fila = i == kCosto ? 0 : i + 1;
    box->setGeometry(ui::TwipsToPixels(QRect(2400, linea(fila), 2880, 315)));
    box->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    ui::SetDataField(box, i == kCosto ? QStringLiteral("COSTO") : campoPrecio(i + 1));
  }
  lblPrecio[0] = nullptr;
  for (int n = 1; n <= 8; ++n) {
    lblPrecio[n] = new QLabel(QStringLiteral("Clase %1").arg(n), Frame1);
    lblPrecio[n]->setObjectName(QStringLiteral("lblPrecio%1").arg(n));
    lblPrecio[n]->setGeometry(ui::TwipsToPixels(QRect(240, linea(n), 2040, 315)));
  }
  Label7 = new QLabel(QStringLiteral("Moneda"), Frame1);
  Label7->setObjectName(QStringLiteral("Label7"));
  Label7->setGeometry(ui::TwipsToPixels(QRect(240, linea(9) + 60, 2040, 315)));
  // Any text can be shown (the row's currency before the list is filled);
  // the user only chooses from the list.
  cboMoneda = new QComboBox(Frame1);
  cboMoneda->setObjectName(QStringLiteral("cboMoneda"));
  cboMoneda->setEditable(true);
  cboMoneda->lineEdit()->setReadOnly(true);
  cboMoneda->setInsertPolicy(QComboBox::NoInsert);
  cboMoneda->setGeometry(ui::TwipsToPixels(QRect(2400, linea(9) + 30, 2880, 345)));

  cmdDatosAct = new QPushButton(QStringLiteral("&Establecer Datos Del Maestro"), this);
  cmdDatosAct->setObjectName(QStringLiteral("cmdDatosAct"));
  cmdDatosAct->setGeometry(ui::TwipsToPixels(QRect(120, 4860, 3000, 405)));
  cmdAceptar = new QPushButton(QStringLiteral("&Aceptar"), this);
  cmdAceptar->setObjectName(QStringLiteral("cmdAceptar"));
  cmdAceptar->setGeometry(ui::TwipsToPixels(QRect(3240, 4860, 1140, 405)));
  cmdAceptar->setEnabled(false);
  cmdCancelar = new QPushButton(QStringLiteral("&Cancelar"), this);
  cmdCancelar->setObjectName(QStringLiteral("cmdCancelar"));
  cmdCancelar->setGeometry(ui::TwipsToPixels(QRect(4440, 4860, 1140, 405)));

  // Tab order: cost, classes 1 to 8, currency, buttons.
  QWidget* anterior = txtFields[kCosto];
  for (int i = 0; i < kCosto; ++i) {
    setTabOrder(anterior, txtFields[i]);
    anterior = txtFields[i];
  }
  setTabOrder(anterior, cboMoneda);
  setTabOrder(cboMoneda, cmdDatosAct);
  setTabOrder(cmdDatosAct, cmdAceptar);
  setTabOrder(cmdAceptar, cmdCancelar);

  for (QLineEdit* box : txtFields) {
    box->installEventFilter(this);
    connect(box, &QLineEdit::textChanged, this, [this] { HabilitaAceptar(); });
  }
  cboMoneda->installEventFilter(this);
  connect(cboMoneda, &QComboBox::activated, this, [this] { cboMoneda_Click(); });
  connect(cmdAceptar, &QPushButton::clicked, this, [this] { cmdAceptar_Click(); });
  connect(cmdCancelar, &QPushButton::clicked, this, [this] { cmdCancelar_Click(); });
  connect(cmdDatosAct, &QPushButton::clicked, this, [this] { cmdDatosAct_Click(); });
}

FrmPreciosLP::~FrmPreciosLP() = default;

void FrmPreciosLP::Abrir(MaestroPreciosLP& maestro, const QObject* lvw, FilaListaPreciosLP& fila,
                         QWidget* propietario) {
  FrmPreciosLP dialogo(propietario);
  dialogo.TasaIVAArt = util().ValorMoneda(maestro.TextoCampo(QStringLiteral("TasaIVA")));
  dialogo.frmMA_Articulos = &maestro;
  dialogo.Lvw = lvw;
  dialogo.Item = &fila;
  dialogo.Form_Load();
  dialogo.lblTitulo->setText(QStringLiteral("Ingrese las clases de precios para la lista de precios ") +
                             fila.SubItem(1));
  ui::ShowModal(&dialogo, propietario);
}

QLineEdit* FrmPreciosLP::Campo(const QString& dataField) const { return txtFields.ByDataField(dataField); }

QString FrmPreciosLP::TipoLista() const {
  return Lvw && Lvw->objectName() == QLatin1String("LvwCompras") ? QStringLiteral("C") : QStringLiteral("V");
}

// ---- loading ---------------------------------------------------------------------

void FrmPreciosLP::Form_Load() {
  for (int n = 1; n <= 8; ++n) lblPrecio[n]->setText(frmMA_Articulos->NOM_PCLASE(n));
  const vb::Currency decimales = util().ValorMoneda(Cfg(QStringLiteral("CantidadDecimalesArticulos")));
  Decimales = static_cast<std::int16_t>(vb::Round(decimales, 0).raw() / vb::Currency::kScale);
  CargaValoresLista();
  CargaMonedas();
  HabilitaCampos();
  AplicarEstiloFormulario(this, true, -1);
  // The common style paints every box alike: a closed one must still look closed.
  for (QLineEdit* box : txtFields) {
    QPalette p = box->palette();
    p.setColor(QPalette::Disabled, QPalette::Base, p.color(QPalette::Window));
    p.setColor(QPalette::Disabled, QPalette::Text, p.color(QPalette::Disabled, QPalette::WindowText));
    box->setPalette(p);
  }
  corwprint::UbicarFormulario(this);
}

void FrmPreciosLP::CargaValoresLista() {
  Campo(QStringLiteral("COSTO"))->setText(Item->SubItem(kSubCosto));
  for (int n = 1; n <= 8; ++n) Campo(campoPrecio(n))->setText(Item->SubItem(kSubCosto + n));
  cboMoneda->setEditText(Item->SubItem(kSubMoneda));
  HabilitaAceptar();
}

void FrmPreciosLP::CargaMonedas() {
  // Filling the list keeps the text the row gave the box.
  const QString texto = cboMoneda->currentText();
  cboMoneda->addItems(frmMA_Articulos->EntradasMoneda());
  cboMoneda->setEditText(texto);
}

void FrmPreciosLP::HabilitaCampos() {
  const QString tipo = TipoLista();
  const QString lista = Item->SubItem(2);
  const QString articulo = util().FormatoCodigo(frmMA_Articulos->TextoCampo(QStringLiteral("IdArticulo")), 25);
  const QString vinculados = DatosTarifario::ColumnasVinculadas(sesion().gDB(), lista, tipo, articulo);
  // The columns linked to the article master (0 the cost, 1 to 8 the
  // classes) take its values and stay closed here as in the list's grid;
  // the cost is typed only on a purchase list.
  Campo(QStringLiteral("COSTO"))->setEnabled(tipo == QLatin1String("C") && !vinculados.contains(u'0'));
  for (int n = 1; n <= 8; ++n)
    if (vinculados.contains(QChar(u'0' + n))) Campo(campoPrecio(n))->setEnabled(false);
}

void FrmPreciosLP::HabilitaAceptar() {
  bool completo = !cboMoneda->currentText().isEmpty();
  for (QLineEdit* box : txtFields) completo = completo && !box->text().isEmpty();
  cmdAceptar->setEnabled(completo);
}

void FrmPreciosLP::Form_Activate() {
  QLineEdit* precio1 = Campo(campoPrecio(1));
  if (precio1->isEnabled()) precio1->setFocus(Qt::OtherFocusReason);
}

// ---- class 2 with VAT ---------------------------------------------------------------

void FrmPreciosLP::CampoValida(QLineEdit* texto) {
  QString aux;
  if (Cfg(QStringLiteral("Clase2ConIVA"), aux, QStringLiteral("DATOS")) != QLatin1String("SI")) return;
  const vb::Currency cero;
  const vb::Currency tasa =
      TasaIVAArt > cero ? TasaIVAArt : util().ValorMoneda(Cfg(QStringLiteral("PIVA"), aux, QStringLiteral("DATOS")));
  const vb::Currency factor = vb::Currency::fromDouble(1 + tasa.toDouble() / 100);
  const QString campo = ui::DataField(texto).toUpper();
  const vb::Currency importe = util().ValorMoneda(texto->text());
  if (importe == cero || tasa == cero) return;
  const vb::Variant decimales(Decimales);
  if (campo == QLatin1String("PRECIO2")) {
    const vb::Currency sinIva = vb::Currency::fromDouble(importe.toDouble() / factor.toDouble());
    Campo(campoPrecio(1))->setText(common::FmtMoneda(vb::Variant(sinIva), decimales, false, 0));
  } else if (campo == QLatin1String("PRECIO1")) {
    Campo(campoPrecio(2))->setText(common::FmtMoneda(vb::Variant(importe * factor), decimales, false, 0));
  }
}

// ---- buttons ----------------------------------------------------------------------

void FrmPreciosLP::cmdDatosAct_Click() {
  // Plain amounts, also into the fields that cannot be typed in.
  const auto copiar = [this](const QString& campo) {
    Campo(campo)->setText(vb::Variant(util().ValorMoneda(frmMA_Articulos->TextoCampo(campo))).toString());
  };
  copiar(QStringLiteral("Costo"));
  for (int n = 1; n <= 8; ++n) copiar(campoPrecio(n));
  cboMoneda->setEditText(frmMA_Articulos->TextoMoneda());
  HabilitaAceptar();
}

void FrmPreciosLP::cmdAceptar_Click() {
  Item->setSubItem(kSubCosto, Campo(QStringLiteral("COSTO"))->text());
  for (int n = 1; n <= 8; ++n) Item->setSubItem(kSubCosto + n, Campo(campoPrecio(n))->text());
  Item->setSubItem(kSubMoneda, cboMoneda->currentText());
  cerrar();
}

void FrmPreciosLP::cmdCancelar_Click() {
  Item->setChecked(false);
  cerrar();
}

void FrmPreciosLP::cboMoneda_Click() { HabilitaAceptar(); }

void FrmPreciosLP::cerrar() {
  cerrando_ = true;
  done(QDialog::Accepted);
}

// Neither Escape nor the window manager's close ends the dialog: only its buttons.
void FrmPreciosLP::reject() {}

void FrmPreciosLP::closeEvent(QCloseEvent* event) {
  if (cerrando_) QDialog::closeEvent(event);
  else event->ignore();
}

// ---- keys and focus -------------------------------------------------------------------

void FrmPreciosLP::txtFields_KeyDown(int Index, int& KeyCode) {
  Q_UNUSED(Index);
  if (KeyCode == kEnter || KeyCode == kAbajo || KeyCode == kAvPag) {
    focusNextPrevChild(true);
    KeyCode = 0;
  } else if (KeyCode == kArriba || KeyCode == kRePag) {
    focusNextPrevChild(false);
    KeyCode = 0;
  }
}

void FrmPreciosLP::cboMoneda_KeyDown(int& KeyCode) {
  if (KeyCode == kEnter || KeyCode == kAvPag) {
    focusNextPrevChild(true);
    KeyCode = 0;
  } else if (KeyCode == kRePag) {
    focusNextPrevChild(false);
    KeyCode = 0;
  }
}

void FrmPreciosLP::txtFields_Validate(int Index) { CampoValida(txtFields[Index]); }

void FrmPreciosLP::resaltar(QWidget* control, bool activo) {
  QPalette p = control->palette();
  for (const QPalette::ColorGroup grupo : {QPalette::Active, QPalette::Inactive})
    p.setColor(grupo, QPalette::Base, activo ? kCian : kBlanco);
  control->setPalette(p);
  if (auto* box = qobject_cast<QLineEdit*>(control)) {
    QFont f = box->font();
    f.setBold(activo);
    box->setFont(f);
    if (activo) box->selectAll();
  }
}

bool FrmPreciosLP::eventFilter(QObject* watched, QEvent* event) {
  const int i = txtFields.IndexOf(watched);
  if (i < 0 && watched != cboMoneda) return false;
  auto* control = static_cast<QWidget*>(watched);
  switch (event->type()) {
    case QEvent::FocusIn:
      resaltar(control, true);
      break;
    case QEvent::FocusOut: {
      // Another window taking the activation is no leaving of the box.
      const Qt::FocusReason motivo = static_cast<QFocusEvent*>(event)->reason();
      if (motivo == Qt::ActiveWindowFocusReason || motivo == Qt::PopupFocusReason) break;
      if (i >= 0) txtFields_Validate(i);
      resaltar(control, false);
      break;
    }
    case QEvent::KeyPress: {
      int keyCode = ui::VbKeyCode(*static_cast<QKeyEvent*>(event));
      if (i >= 0) txtFields_KeyDown(i, keyCode);
      else cboMoneda_KeyDown(keyCode);
      // A handled key, and Enter as a typed character, go no further.
      return keyCode == 0 || static_cast<QKeyEvent*>(event)->key() == Qt::Key_Return ||
             static_cast<QKeyEvent*>(event)->key() == Qt::Key_Enter;
    }
    default:
      break;
  }
  return false;
}

bool FrmPreciosLP::event(QEvent* event) {
  if (event->type() == QEvent::WindowActivate) Form_Activate();
  return QDialog::event(event);
}
