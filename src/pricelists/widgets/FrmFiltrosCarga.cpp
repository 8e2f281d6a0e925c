#include "FrmFiltrosCarga.h"
#include "data/widgets/AccesosVentana.h"

#include "pricelists/DatosTarifarioConsultas.h"

#include "config/widgets/EstiloFormulario.h"
#include "data/DB_Dll.h"
#include "data/Sesion.h"

#include "platform/corwprint/widgets/CamposForm.h"
#include "platform/corwprint/DialogoConsulta.h"
#include "platform/ui/ControlData.h"
#include "platform/ui/Twips.h"
#include "platform/ui/VbInput.h"
#include "platform/vb/Strings.h"

#include <QApplication>
#include <QEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QToolButton>

namespace {

using accesos::campos;

constexpr int kF5 = 116;

bool lleno(const QLineEdit* box) { return !vb::Trim(box->text()).isEmpty(); }

struct Fila {
  int indice;
  const char* control;
  const char* etiqueta;
  const char* tag;
  const char* campo;
  int top;
};

const Fila kFilas[] = {
    {0, "Label1", " Familia:", "FAMILIAS", "Familias", 135},
    {1, "Label2", " Marca:", "MARCAS", "Marcas", 540},
    {2, "Label3", " Proveedor:", "PROVEEDORES", "Proveedores", 945},
    {3, "Label4", " Rubro:", "RUBROS", "Rubros", 1320},
    {5, "lblArt", " Artículos:", "ARTICULOS", "Articulos", 1695},
};

// The look-ups by the box's tag; what each lists is the gateway's.
struct Consulta {
  const char* tag;
  const char* clave;
  bool familias;
};

const Consulta kConsultas[] = {
    {"FAMILIAS", "IDFAMILIA", true},       {"MARCAS", "IdTipo", false},     {"PROVEEDORES", "CODIGO", false},
    {"RUBROS", "IdRubro", false},          {"V_MV_FORMPEDIDOS", "IDFORMPEDIDO", false},
    {"ARTICULOS", "IdArticulo", false},
};

QToolButton* botonGrafico(QWidget* padre, const char* nombre, const QString& texto, QStyle::StandardPixmap imagen,
                          int left) {
  auto* b = new QToolButton(padre);
  b->setObjectName(QLatin1String(nombre));
  b->setText(texto);
  b->setIcon(padre->style()->standardIcon(imagen));
  b->setIconSize(QSize(32, 32));
  b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
  b->setGeometry(ui::TwipsToPixels(QRect(left, 2025, 1230, 885)));
  b->setFocusPolicy(Qt::StrongFocus);
  return b;
}

}  // namespace

FrmFiltrosCarga::FrmFiltrosCarga(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                          Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
  setObjectName(QStringLiteral("FrmFiltrosCarga"));
  setWindowTitle(QStringLiteral("Filtros de Carga"));
  setFixedSize(ui::TwipsToPixels(QSize(3810, 2910)));

  QLabel* etiquetas[6] = {};
  for (const Fila& f : kFilas) {
    auto* etiqueta = new QLabel(QString::fromUtf8(f.etiqueta), this);
    etiqueta->setObjectName(QLatin1String(f.control));
    etiqueta->setFrameShape(QFrame::Box);
    etiqueta->setGeometry(ui::TwipsToPixels(QRect(45, f.top, 900, 315)));
    etiquetas[f.indice] = etiqueta;
    auto* box = txtFields.Add(f.indice, new QLineEdit(this));
    box->setObjectName(QStringLiteral("txtFields"));
    box->setGeometry(ui::TwipsToPixels(QRect(960, f.top, 2790, 315)));
    ui::SetDataField(box, QLatin1String(f.campo));
    ui::SetTag(box, QLatin1String(f.tag));
  }
  Label1 = etiquetas[0];
  Label2 = etiquetas[1];
  Label3 = etiquetas[2];
  Label4 = etiquetas[3];
  lblArt = etiquetas[5];

  FrmEspecial = new QGroupBox(QStringLiteral("Filtros de Carga"), this);
  FrmEspecial->setObjectName(QStringLiteral("FrmEspecial"));
  FrmEspecial->setGeometry(ui::TwipsToPixels(QRect(15, 30, 3795, 945)));
  FrmEspecial->setAutoFillBackground(true);
  lblEspecial = new QLabel(QStringLiteral("IdForm Toma de Stock:"), FrmEspecial);
  lblEspecial->setObjectName(QStringLiteral("lblEspecial"));
  lblEspecial->setGeometry(ui::TwipsToPixels(QRect(150, 345, 2940, 285)));
  auto* especial = txtFields.Add(4, new QLineEdit(FrmEspecial));
  especial->setObjectName(QStringLiteral("txtFields"));
  especial->setGeometry(ui::TwipsToPixels(QRect(150, 585, 3480, 285)));
  ui::SetDataField(especial, QStringLiteral("Especial"));
  FrmEspecial->hide();

  cmdAceptar = botonGrafico(this, "cmdAceptar", QStringLiteral("&Aceptar"), QStyle::SP_DialogApplyButton, 75);
  cmdConsultar =
      botonGrafico(this, "cmdConsultar", QStringLiteral("&Consultar"), QStyle::SP_FileDialogContentsView, 1290);
  cmdCancelar = botonGrafico(this, "cmdCancelar", QStringLiteral("&Cancelar"), QStyle::SP_DialogCancelButton, 2505);
  cmdFiltrosFlias = new QPushButton(QStringLiteral("&Proponer Familias"), this);
  cmdFiltrosFlias->setObjectName(QStringLiteral("cmdFiltrosFlias"));
  cmdFiltrosFlias->setGeometry(ui::TwipsToPixels(QRect(75, 2940, 3660, 285)));
  // Enter moves between the boxes: no button is the default one.
  cmdFiltrosFlias->setAutoDefault(false);
  cmdFiltrosFlias->setDefault(false);
  cmdFiltrosFlias->hide();
  lblArt->hide();
  txtFields[5]->hide();

  // The tab order of the boxes and buttons; the special box comes last
  // unless its filter is on (Form_Load).
  QWidget* orden[] = {txtFields[0], txtFields[1], txtFields[2], txtFields[3], txtFields[5],
                      cmdAceptar,   cmdConsultar, cmdCancelar,  cmdFiltrosFlias, txtFields[4]};
  for (size_t i = 1; i < std::size(orden); ++i) setTabOrder(orden[i - 1], orden[i]);

  for (QLineEdit* box : txtFields) box->installEventFilter(this);
  for (QWidget* w : {static_cast<QWidget*>(cmdAceptar), static_cast<QWidget*>(cmdConsultar),
                     static_cast<QWidget*>(cmdCancelar), static_cast<QWidget*>(cmdFiltrosFlias)})
    w->installEventFilter(this);
  connect(cmdAceptar, &QToolButton::clicked, this, [this] { cmdAceptar_Click(); });
  connect(cmdConsultar, &QToolButton::clicked, this, [this] { cmdConsultar_Click(); });
  connect(cmdCancelar, &QToolButton::clicked, this, [this] { cmdCancelar_Click(); });
  connect(cmdFiltrosFlias, &QPushButton::clicked, this, [this] { cmdFiltrosFlias_Click(); });
}

FrmFiltrosCarga::~FrmFiltrosCarga() = default;

void FrmFiltrosCarga::Form_Load() {
  // Each step runs even when the one before it failed: none of them raises.
  AsignaIconoFormulario(this);
  if (FiltrosFamilias) {
    cmdFiltrosFlias->setVisible(true);
    setFixedHeight(ui::TwipsToPixels(3615));
  }
  if (FiltroEspecial) {
    FrmEspecial->setVisible(true);
    FrmEspecial->resize(FrmEspecial->width(), ui::TwipsToPixels(1635));
    FrmEspecial->raise();
    setTabOrder(txtFields[4], txtFields[0]);
  }
  lblArt->setVisible(FiltroArticulos);
  txtFields[5]->setVisible(FiltroArticulos);
  AplicarEstiloFormulario(this, true, -1);
  if (const QScreen* pantalla = QGuiApplication::primaryScreen()) {
    const QRect area = pantalla->availableGeometry();
    move(area.x() + (area.width() - width()) / 2, area.y() + (area.height() - height()) / 2);
  }
}

void FrmFiltrosCarga::showEvent(QShowEvent* event) {
  if (!cargado_) {
    cargado_ = true;
    Form_Load();
  }
  QDialog::showEvent(event);
  // The first box in the tab order takes the focus: the look-up has a box
  // to act on from the start.
  if (!CampoActual) {
    const int primera = FiltroEspecial ? 4 : 0;
    txtFields[primera]->setFocus();
    txtFields_GotFocus(primera);
  }
}

bool FrmFiltrosCarga::eventFilter(QObject* watched, QEvent* event) {
  auto* box = qobject_cast<QLineEdit*>(watched);
  const int indice = box ? txtFields.IndexOf(box) : -1;
  if (event->type() == QEvent::FocusIn && indice >= 0) {
    txtFields_GotFocus(indice);
  } else if (event->type() == QEvent::KeyPress) {
    const auto* tecla = static_cast<QKeyEvent*>(event);
    int codigo = ui::VbKeyCode(*tecla);
    const int shift = ui::VbShift(tecla->modifiers());
    // The window sees every key first.
    Form_KeyDown(codigo, shift);
    if (indice >= 0 && codigo != 0) {
      txtFields_KeyDown(indice, codigo, shift);
      if (codigo == 0) return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

void FrmFiltrosCarga::keyPressEvent(QKeyEvent* event) {
  // No button is the cancel button: Esc does nothing.
  if (event->key() == Qt::Key_Escape) {
    event->accept();
    return;
  }
  QDialog::keyPressEvent(event);
}

void FrmFiltrosCarga::reject() { cmdCancelar_Click(); }

void FrmFiltrosCarga::Form_KeyDown(int& KeyCode, int Shift) {
  Q_UNUSED(Shift);
  if (KeyCode == kF5) cmdConsultar_Click();
}

void FrmFiltrosCarga::txtFields_GotFocus(int Index) { CampoActual = txtFields[Index]; }

void FrmFiltrosCarga::txtFields_KeyDown(int Index, int& KeyCode, int Shift) {
  Q_UNUSED(Shift);
  // Enter, Down and Up move between the boxes; the key is then used up.
  if (!campos().MoverFoco(KeyCode, txtFields[Index])) return;
  KeyCode = 0;
  // The box reached is the current one even before the window is active.
  const int siguiente = txtFields.IndexOf(qobject_cast<QLineEdit*>(focusWidget()));
  if (siguiente >= 0) txtFields_GotFocus(siguiente);
}

void FrmFiltrosCarga::cmdAceptar_Click() {
  ArmaWhere(true);
  hide();
}

void FrmFiltrosCarga::cmdFiltrosFlias_Click() {
  FiltrosFamilias = true;
  ProponerFamilias = true;
  cmdAceptar_Click();
}

void FrmFiltrosCarga::cmdCancelar_Click() {
  Cancelar = true;
  Where.clear();
  FiltrosFamilias = false;
  FiltroEspecial = false;
  ProponerFamilias = false;
  hide();
}

void FrmFiltrosCarga::ArmaWhere(bool ConArticulos) {
  Cancelar = false;
  const auto caja = [this](const char* campo) {
    return txtFields[campos().IndiceCampo(QLatin1String(campo), txtFields)];
  };
  DatosTarifarioConsultas::FiltrosDeCarga f;
  if (FiltroEspecial) {
    f.especial = caja("Especial")->text();
    f.columnaEspecial = EspecialName;
  }
  QLineEdit* familias = caja("Familias");
  if (lleno(familias)) familias->setText(QString(familias->text()).remove(u' '));
  f.familias = familias->text();
  f.marcas = caja("Marcas")->text();
  f.proveedores = caja("Proveedores")->text();
  f.rubros = caja("Rubros")->text();
  f.articulos = caja("Articulos")->text();
  f.conArticulos = ConArticulos && FiltroArticulos;
  f.sinComodato = SinComodato;
  Where = DatosTarifarioConsultas::WhereDeCarga(sesion().gDB(), f);
  if (!ProponerFamilias) FiltrosFamilias = false;
}

void FrmFiltrosCarga::cmdConsultar_Click() {
  QLineEdit* box = CampoActual;
  if (!box) return;
  const QString tag = ui::Tag(box);
  if (tag.isEmpty()) return;

  for (const Consulta& c : kConsultas) {
    if (!vb::EqualsNoCase(tag, QString::fromLatin1(c.tag))) continue;
    auto& dc = corwprint::DialogoConsulta::instancia();
    dc.SeleccionMultiple = true;
    dc.CampoClave = QLatin1String(c.clave);
    // The articles box lists the articles that pass the other boxes.
    if (vb::EqualsNoCase(tag, u"ARTICULOS")) ArmaWhere(false);
    const QString origen = DatosTarifarioConsultas::OrigenDeCarga(QString::fromLatin1(c.tag), Where);
    if (dc.MostrarConsulta(origen, nullptr, {}, {}, {}, {}, c.familias ? -1 : 0, box->text(), this)) {
      QStringList claves;
      for (const vb::Variant& v : dc.FilaElegida) claves << vb::Trim(v.isNull() ? QString() : v.toString());
      box->setText(claves.join(u','));
    }
    break;
  }

  // Whatever was chosen, the focus comes back and moves on as after an Enter.
  box->setFocus();
  int enter = corwprint::CamposForm::kEnter;
  txtFields_KeyDown(txtFields.IndexOf(box), enter, 0);
}
