#include "FrmMvVentasTotales.h"

#include "common/Formato.h"
#include "config/EstadoConfig.h"
#include "data/Accesos.h"
#include "data/DB_Dll.h"
#include "data/Sesion.h"
#include "common/FormatoImporte.h"

#include "platform/interaction/MsgBox.h"
#include "platform/ui/ControlData.h"
#include "platform/ui/Dialogos.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Twips.h"
#include "platform/ui/VbColor.h"
#include "platform/vb/App.h"
#include "platform/vb/Strings.h"
#include "platform/vb/ErrorProtocol.h"
#include "platform/vb/Variant.h"

#include <QApplication>
#include <QCheckBox>
#include <QEvent>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

using vb::Currency;

constexpr int kF2 = 113, kF5 = 116, kEsc = 27, kEnter = 13, kShift = 1;

// The labels of the boxes that have one, by the box's index.
struct Rotulo {
  int indice;
  const char* texto;
};
constexpr std::array<Rotulo, 16> kRotulos = {
    Rotulo{0, "Parcial"},
    {1, "Descuento %"},
    {3, "Alicuota IVA %"},
    {5, "Alicuota IVA Recargo (R.No Insc.)  % "},
    {7, "Percepción IVA"},
    {8, "Percepción Ingresos Brutos"},
    {9, "Impuestos Internos"},
    {10, "Neto Gravado"},
    {11, "Neto No Gravado"},
    {12, "TOTAL"},
    {14, "Servicios"},
    {15, "Articulos"},
    {16, "Otros Conceptos"},
    {27, "Alicuota IVA Adicional%"},
    {35, "Alicuota IVA Adicional%"},
    {37, "ITC"}};

// The label a focused box highlights: by the box's index, the data field
// of the box whose label it is.
const QHash<int, QString>& etiquetaResaltada() {
  static const QHash<int, QString> t = {
      {0, QStringLiteral("PARCIAL")},          {4, QStringLiteral("ALICIVA")},
      {6, QStringLiteral("ALICIVAREC")},       {7, QStringLiteral("PERCEPIVA")},
      {8, QStringLiteral("PERCEPIB")},         {9, QStringLiteral("IMPUESTOINT")},
      {10, QStringLiteral("NETOGRAVADO")},     {11, QStringLiteral("NETONOGRAVADO")},
      {13, QStringLiteral("PORCENTDESCUENTO")}, {14, QStringLiteral("SUBSERVICIOS")},
      {29, QStringLiteral("SUBSERVICIOS")},    {32, QStringLiteral("SUBSERVICIOS")},
      {15, QStringLiteral("SUBARTICULOS")},    {30, QStringLiteral("SUBARTICULOS")},
      {33, QStringLiteral("SUBARTICULOS")},    {16, QStringLiteral("SUBOTROSCONCEPTOS")},
      {31, QStringLiteral("SUBOTROSCONCEPTOS")}, {34, QStringLiteral("SUBOTROSCONCEPTOS")},
      {28, QStringLiteral("ALICIVA2")},        {36, QStringLiteral("ALICIVA3")}};
  return t;
}

bool amarillo(int indice) { return indice == 12 || (indice >= 14 && indice <= 16); }

QString tipoPropio(const QString& texto) {
  QString r = vb::Trim(texto).toLower();
  for (int i = 0; i < r.size(); ++i)
    if (i == 0 || r[i - 1] == QLatin1Char(' ')) r[i] = r[i].toUpper();
  return r;
}


}  // namespace

FrmMvVentasTotales::FrmMvVentasTotales(EdicionComprobante& sesion, ServiciosPago* servicios, QWidget* parent)
    : ui::Formulario(parent),
      s_(std::make_unique<SesionTotales>(sesion, accesos::cn(), servicios, vb::App::EXEName())) {
  s_->estado.mediosPagoDefault = [this] { MediosPagoDefault(); };
  crearServicios();
  nuevoFlujo();
  disenar();
}

FrmMvVentasTotales::~FrmMvVentasTotales() = default;

// The payment cells' rules depend on the voucher's side, known at the load.
void FrmMvVentasTotales::nuevoFlujo() { s_->nuevoFlujo(*this, estadoConfig().gCondIvaEmpresa); }

void FrmMvVentasTotales::disenar() {
  setObjectName(QStringLiteral("FrmMvVentasTotales"));
  setWindowTitle(QStringLiteral("Totales"));
  setWindowFlag(Qt::Window);
  SSTab1 = ui::Nombrar(new QTabWidget, "SSTab1");

  // Totals tab: a label column and the boxes beside it, row by row.
  auto* totales = new QWidget;
  auto* g = new QGridLayout(totales);
  for (int i = 0; i < 38; ++i) {
    auto* c = new QLineEdit(QStringLiteral("0.00"));
    c->setObjectName(QStringLiteral("TxtFields_%1").arg(i));
    ui::SetDataField(c, kCamposTotales[std::size_t(i)]);
    c->setAlignment(Qt::AlignRight);
    c->installEventFilter(this);
    TxtFields[std::size_t(i)] = c;
  }
  const auto rotulo = [&](int indice) -> QLabel* {
    for (const Rotulo& r : kRotulos)
      if (r.indice == indice) {
        auto* l = new QLabel(QString::fromUtf8(r.texto));
        lblTotales.insert(kCamposTotales[std::size_t(indice)].toUpper(), l);
        return l;
      }
    return nullptr;
  };
  // Rows: the box indices of each row, the first one's label on the left.
  const std::vector<std::vector<int>> filas = {{14, 29, 32}, {15, 30, 33}, {16, 31, 34}, {0},      {1, 2, 13},
                                               {3, 4},       {5, 6},       {27, 28},     {35, 36}, {7},
                                               {8},          {9, 37},      {10},         {11},     {12}};
  int fila = 0;
  for (const std::vector<int>& f : filas) {
    QLabel* l = rotulo(f[0]);
    if (f[0] == 14) l = lbldescServicios = ui::Nombrar(l, "lbldescServicios");
    if (f[0] == 15) l = lbldescArticulos = ui::Nombrar(l, "lbldescArticulos");
    if (f[0] == 16) l = LblOtrosConceptos = ui::Nombrar(l, "LblOtrosConceptos");
    if (l) g->addWidget(l, fila, 0);
    for (std::size_t k = 0; k < f.size(); ++k) g->addWidget(TxtFields[std::size_t(f[k])], fila, int(k) + 1);
    ++fila;
  }
  lblAnticipo = ui::Nombrar(new QLabel, "lblAnticipo");
  g->addWidget(lblAnticipo, fila++, 0, 1, 4);
  auto* multiples = ui::Nombrar(new QGroupBox(QStringLiteral("Descuentos Múltiples")), "Frame1");
  auto* gm = new QGridLayout(multiples);
  for (int n = 0; n < 5; ++n) {
    gm->addWidget(new QLabel(QStringLiteral("% Dto %1").arg(n + 1)), n, 0);
    gm->addWidget(TxtFields[std::size_t(22 + n)], n, 1);
    gm->addWidget(new QLabel(QStringLiteral("Subtotal")), n, 2);
    gm->addWidget(TxtFields[std::size_t(17 + n)], n, 3);
  }
  g->addWidget(multiples, 0, 4, 8, 1);
  CmdCargaPercepciones = ui::Nombrar(new QPushButton(QStringLiteral("<<< Detalle por  provincias")), "CmdCargaPercepciones");
  CmdCargaPercepciones->setToolTip(QStringLiteral("Carga de Percepciones"));
  g->addWidget(CmdCargaPercepciones, 9, 4);
  ChkNoPasarACosto = ui::Nombrar(new QCheckBox(QStringLiteral("** sin uso aqui ** No trasladar el Dto Total a Costos")),
                                 "ChkNoPasarACosto");
  g->addWidget(ChkNoPasarACosto, 10, 4);
  SSTab1->addTab(totales, QStringLiteral("&Totales"));

  // Payments tab.
  auto* pagos = new QWidget;
  disenarPagos(pagos);
  SSTab1->addTab(pagos, QStringLiteral("Carga de &Medios de pago"));

  // Button row.
  auto* fila2 = new QHBoxLayout;
  LBLTOTAL = ui::Nombrar(new QLabel(QStringLiteral("Total   0.00")), "LBLTOTAL");
  fila2->addWidget(LBLTOTAL, 1);
  Command2 = ui::Nombrar(new QPushButton(QStringLiteral("Aceptar e imprimir")), "Command2");
  Command1 = ui::Nombrar(new QPushButton(QStringLiteral("Aceptar / enviar e-mail")), "Command1");
  CmdAceptar = ui::Nombrar(new QPushButton(QStringLiteral("Aceptar")), "CmdAceptar");
  CmdConsulta = ui::Nombrar(new QPushButton(QStringLiteral("Consultar")), "CmdConsulta");
  CmdCancelar = ui::Nombrar(new QPushButton(QStringLiteral("Cancelar")), "CmdCancelar");
  for (QPushButton* b : {Command2, Command1, CmdAceptar, CmdConsulta, CmdCancelar}) fila2->addWidget(b);
  connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
  connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
  connect(CmdAceptar, &QPushButton::clicked, this, [this] { CmdAceptar_Click(); });
  connect(CmdCancelar, &QPushButton::clicked, this, [this] { cmdCancelar_Click(); });
  connect(CmdConsulta, &QPushButton::clicked, this, [this] { CmdConsultar(); });
  connect(CmdCargaPercepciones, &QPushButton::clicked, this, [this] { CmdCargaPercepciones_Click(); });
  conectarPagos();

  auto* todo = new QVBoxLayout(this);
  todo->addWidget(SSTab1, 1);
  todo->addLayout(fila2);
  // Wide enough for the payments grid's shown columns.
  resize(ui::TwipsToPixels(15600), ui::TwipsToPixels(8400));
  connect(SSTab1, &QTabWidget::currentChanged, this, [this] { SSTab1_Click(); });
}

QLineEdit* FrmMvVentasTotales::caja(const QString& campo) const {
  const int i = IndiceCampo(campo);
  return i < 0 ? nullptr : TxtFields[std::size_t(i)];
}

int FrmMvVentasTotales::IndiceCampo(const QString& campo) {
  for (std::size_t i = 0; i < kCamposTotales.size(); ++i)
    if (kCamposTotales[i].compare(vb::Trim(campo), Qt::CaseInsensitive) == 0) return int(i);
  return -1;
}

void FrmMvVentasTotales::mostrar() {
  for (std::size_t i = 0; i < TxtFields.size(); ++i) {
    QLineEdit* c = TxtFields[i];
    const QString t = s_->estado.texto(kCamposTotales[i]);
    if (c->text() != t) c->setText(t.isEmpty() ? QStringLiteral("0.00") : t);
    c->setReadOnly(s_->estado.bloqueados.contains(kCamposTotales[i].toUpper()));
    if (s_->estado.deshabilitados.contains(kCamposTotales[i].toUpper())) c->setEnabled(false);
  }
  for (QLineEdit* c : {TxtTot_Debitos, TxtTot_Cobrado, TxtTot_Creditos, TxtTot_Descuentos, TxtAnticipo, TxtImporteRecargo})
    c->setText(s_->estado.texto(c->objectName()));
  lblAnticipo->setText(s_->estado.texto(QStringLiteral("lblAnticipo")));
  // The amount to pay: the total and the card surcharge of the payments.
  LBLTOTAL->setText(
      QStringLiteral("Total :   ") +
      common::FmtMoneda(
          vb::Variant(accesos::util().ValorMoneda(s_->estado.texto(QStringLiteral("total"))) + pestana().totales.Recargo), 2,
          true));
}

void FrmMvVentasTotales::tomar(int Index) {
  s_->estado.setTexto(kCamposTotales[std::size_t(Index)], TxtFields[std::size_t(Index)]->text());
}

void FrmMvVentasTotales::enfocar(const QString& campo) {
  // A box on a tab that is not shown cannot take the focus: it stays where it went.
  if (QLineEdit* c = caja(campo); c && c->isVisible()) {
    c->setFocus();
    c->selectAll();
  }
}

void FrmMvVentasTotales::mostrarResultado(const ResultadoCampo& r) {
  mostrar();
  if (!r.aviso.isEmpty()) ui::MsgBox(r.aviso, ui::vbInformation);
  if (r.valido) return;
  if (!r.mensaje.isEmpty()) ui::MsgBox(r.mensaje, ui::vbExclamation, QStringLiteral("Aviso al operador!!"));
  enfocar(r.foco);
}

void FrmMvVentasTotales::mostrarResultado(const ResultadoAceptar& r) {
  mostrarGrilla();
  mostrar();
  switch (r.estado) {
    case ResultadoAceptar::Cerrada:
      hide();
      return;
    case ResultadoAceptar::EnPagos:
    case ResultadoAceptar::EnCurso:
      return;
    case ResultadoAceptar::Rechazada:
      if (!r.mensaje.isEmpty())
        ui::MsgBox(r.mensaje, r.fila < 0 && r.titulo == QLatin1String("Aviso al Usuario") ? ui::vbInformation
                                                                                      : ui::vbExclamation,
                   r.titulo);
      if (r.fila >= 0) {
        SSTab1->setCurrentIndex(1);
        pestana().filaActual = r.fila;
        haciaGrilla();
        MSFlexGrid2->setFocus();
      } else {
        enfocar(r.foco);
      }
      return;
  }
}

// ---- Set-up ----

// Every step runs under the error treatment: an invalid call (a hidden
// control's focus) is passed over, any other error asks to retry, ignore or
// leave the load where it is.
void FrmMvVentasTotales::Form_Load() {
  vb::ErrorProtocol e([](const vb::VbError& err) {
    if (err.Number == 5) return int(vb::ErrorProtocol::kIgnore);
    return int(sesion().gDB().TratamientoErrores(err, 18, QStringLiteral("Form_Load")));
  });
  const AjustesTotales* a = nullptr;
  e.run([&] { a = &s_->datos.ajustes(); });
  if (!a) return;
  e.run([&] {
    nuevoFlujo();
    s_->edicion.totales.yaPaso = false;
    CmdCargaPercepciones->setVisible(s_->edicion.cabecera.esProveedores);
    ChkNoPasarACosto->setVisible(s_->edicion.cabecera.esProveedores);
    ChkNoPasarACosto->setChecked(false);
  });
  e.run([&] {
    pestana() = pagos::PestanaPagos{};
    pestana().mMedioPagoContado = a->MedioDePagoContado;
    pestana().pEsProveedores = s_->edicion.cabecera.esProveedores;
    pestana().pEsFacturaContado = s_->edicion.cabecera.esFacturaContado;
    pestana().decimales = common::DecimalesDeFmtMoneda(-1);
    s_->percepcionesProvincia.reset();
  });
  e.run([&] {
    s_->estado.gMaxDto = estadoConfig().gMaxDto;
    s_->estado.cargar(estadoConfig().gCondIvaEmpresa);
  });
  e.run([&] {
    if (s_->edicion.cabecera.esProveedores) return;
    for (int i : {27, 28}) TxtFields[std::size_t(i)]->setVisible(s_->edicion.totales.importeIVA2 != Currency());
    for (int i : {35, 36}) TxtFields[std::size_t(i)]->setVisible(s_->edicion.totales.importeIVA3 != Currency());
    lblTotales.value(QStringLiteral("ALICIVA2"))->setVisible(s_->edicion.totales.importeIVA2 != Currency());
    lblTotales.value(QStringLiteral("ALICIVA3"))->setVisible(s_->edicion.totales.importeIVA3 != Currency());
  });
  e.run([&] {
    lbldescServicios->setText(tipoPropio(a->SolapaServicios));
    lbldescArticulos->setText(tipoPropio(a->SolapaArticulos));
    LblOtrosConceptos->setText(tipoPropio(a->SolapaOConceptos));
  });
  e.run([&] {
    SSTab1->setTabVisible(1, !s_->edicion.totales.noHabilitarMediosDePago);
    if (!s_->edicion.totales.noHabilitarMediosDePago) SSTab1->setCurrentIndex(1);
  });
  e.run([&] {
    // The quick buttons: the code in the image's tag and its label.
    const std::array<BotonMedioPago, 10> b = BotonesMediosDePago(s_->datos);
    for (std::size_t i = 0; i < b.size(); ++i) {
      ui::SetTag(ImgMP[i], b[i].codigo);
      LblCod[i]->setText(b[i].etiqueta);
      LblMPDesc[i]->setText(b[i].descripcion);
    }
  });
  e.run([&] { InicializaGrids(); });
  e.run([&] { SSTab1_Click(); });
  e.run([&] {
    s_->edicion.totales.tienePagos = false;
    caja(QStringLiteral("AlicIva"))->setVisible(!s_->edicion.totales.tieneTasaIVADiferencial);
    caja(QStringLiteral("AlicIVARec"))->setVisible(!s_->edicion.totales.tieneTasaIVADiferencial);
    s_->estado.fijarBloqueos();
    const bool porSolapa = !s_->edicion.cabecera.esProveedores && a->DescuentoPorSolapa;
    for (int i = 29; i <= 34; ++i) TxtFields[std::size_t(i)]->setVisible(porSolapa);
    caja(QStringLiteral("Parcial"))->setEnabled(s_->edicion.cabecera.esProveedores);
    if (!SSTab1->isTabVisible(1) && SSTab1->currentIndex() == 1) SSTab1->setCurrentIndex(0);
  });
  e.run([&] {
    if (SSTab1->isTabVisible(1) || s_->edicion.cabecera.esFacturaContado) {
      MediosPagoDefault();
      TxtAux1->setFocus();
    }
  });
  e.run([&] { s_->estado.RecalculaPercepcion(false); });
  e.run([&] {
    const bool cotizada = s_->edicion.totales.cotizacion > Currency::fromInt(1);
    Label2->setText(cotizada ? QStringLiteral("Medios de Pago - Cotizacion Moneda: ") +
                                   vb::Variant(s_->edicion.totales.cotizacion).toString()
                             : QStringLiteral("Medios de Pago"));
    QPalette p = Label2->palette();
    p.setColor(QPalette::Window, cotizada ? Qt::red : Qt::cyan);
    Label2->setPalette(p);
    s_->aceptarAlMostrar = s_->aceptarAlCargar;
  });
  mostrar();
}

void FrmMvVentasTotales::Form_Activate() {
  // "SubArticulos" takes the focus only where it can (the totals tab shown).
  if (s_->edicion.totales.totalManual && SSTab1->currentIndex() == 0) caja(QStringLiteral("SubArticulos"))->setFocus();
  if (s_->aceptarAlActivar) {
    int tecla = kF2;
    Form_KeyDown(tecla, 0);
  }
}

// ---- Keys and tabs ----

void FrmMvVentasTotales::Form_KeyDown(int& KeyCode, int Shift) {
  if (KeyCode == kF5) CmdConsultar();
  if (KeyCode == kEsc) cmdCancelar_Click();
  if (KeyCode == kF2) CmdAceptar_Click();
  if (KeyCode == kEnter && Shift == kShift) {
    // A hidden tab is not switched to.
    const int siguiente = SSTab1->currentIndex() >= SSTab1->count() - 1 ? 0 : SSTab1->currentIndex() + 1;
    if (SSTab1->isTabVisible(siguiente)) SSTab1->setCurrentIndex(siguiente);
    KeyCode = 0;
  }
}

void FrmMvVentasTotales::SSTab1_Click() {
  if (!s_->edicion.cabecera.esProveedores) findChild<QGroupBox*>(QStringLiteral("Frame1"))->setVisible(false);
  if (SSTab1->currentIndex() == 0) {
    setWindowTitle(QStringLiteral("Totales"));
    mostrar();
    if (QLineEdit* c = caja(QStringLiteral("PorcentDescuento")); c && isVisible()) c->setFocus();
    return;
  }
  setWindowTitle(QStringLiteral("Totales - Carga de Medios de Pago"));
  mostrar();
  if (s_->edicion.totales.cotizacion > Currency::fromInt(1)) {
    s_->edicion.totales.totalCobrarComanda = s_->edicion.totales.total * s_->edicion.totales.cotizacion;
    LBLTOTAL->setText(QStringLiteral("Total :   ") + common::FmtMoneda(vb::Variant(s_->edicion.totales.totalCobrarComanda), 2, true));
  }
  if (isVisible()) TxtAux1->setFocus();
  MuestraVuelto();
}

bool FrmMvVentasTotales::eventFilter(QObject* watched, QEvent* event) {
  if (filtroPagos(watched, event)) return true;
  for (std::size_t i = 0; i < TxtFields.size(); ++i) {
    if (watched != TxtFields[i]) continue;
    const int indice = int(i);
    if (event->type() == QEvent::FocusIn) {
      txtFields_GotFocus(indice);
    } else if (event->type() == QEvent::FocusOut) {
      const auto razon = static_cast<QFocusEvent*>(event)->reason();
      // A message box or another window taking the focus is no leaving;
      // neither is the way to "Cancelar".
      if (razon != Qt::ActiveWindowFocusReason && razon != Qt::PopupFocusReason &&
          QApplication::focusWidget() != CmdCancelar)
        txtFields_Validate(indice);
      txtFields_LostFocus(indice);
    } else if (event->type() == QEvent::KeyPress) {
      const auto* k = static_cast<QKeyEvent*>(event);
      const int shift = (k->modifiers() & Qt::ShiftModifier ? 1 : 0) | (k->modifiers() & Qt::ControlModifier ? 2 : 0);
      if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) && shift == 0) {
        TxtFields_KeyDown(indice, kEnter, shift);
        return true;
      }
    }
    break;
  }
  return ui::Formulario::eventFilter(watched, event);
}

void FrmMvVentasTotales::txtFields_GotFocus(int Index) {
  s_->flujo->mUltimoCampo = kCamposTotales[std::size_t(Index)];
  QLineEdit* c = TxtFields[std::size_t(Index)];
  QPalette p = c->palette();
  p.setColor(QPalette::Base, ui::ColorFromVb(estadoConfig().gColorFondo));
  p.setColor(QPalette::Text, ui::ColorFromVb(estadoConfig().gColorLetra));
  c->setPalette(p);
  c->selectAll();
  Resalta(Index, true);
}

void FrmMvVentasTotales::txtFields_Validate(int Index) {
  if (s_->validando || s_->flujo->aceptando() || !isVisible()) return;
  s_->validando = true;
  tomar(Index);
  const ResultadoCampo r = s_->estado.CampoValida(kCamposTotales[std::size_t(Index)]);
  s_->validando = false;
  mostrarResultado(r);
}

void FrmMvVentasTotales::txtFields_LostFocus(int Index) {
  QLineEdit* c = TxtFields[std::size_t(Index)];
  QPalette p = c->palette();
  p.setColor(QPalette::Base, ui::ColorFromVb(amarillo(Index) ? 0xC0FFFF : 0xFFFFFF));
  p.setColor(QPalette::Text, Qt::black);
  c->setPalette(p);
  Resalta(Index, false);
}

void FrmMvVentasTotales::TxtFields_KeyDown(int Index, int KeyCode, int Shift) {
  if (KeyCode != kEnter || Shift != 0) return;
  const QString campo = kCamposTotales[std::size_t(Index)];
  s_->validando = true;
  tomar(Index);
  const ResultadoCampo r = s_->estado.CampoValida(campo);
  s_->validando = false;
  mostrarResultado(r);
  if (r.valido) {
    if (Index == 8 && !TxtFields[8]->isReadOnly()) {
      caja(QStringLiteral("TOTAL"))->setFocus();
    } else if (Index == 12) {
      CmdAceptar->setFocus();
    } else {
      focusNextChild();
    }
  }
  // A total typed by hand: the taxable amount follows it.
  if (Index == 12 && !TxtFields[12]->isReadOnly()) {
    tomar(Index);
    s_->estado.netoDesdeTotal();
    mostrar();
  }
}

void FrmMvVentasTotales::Resalta(int lIndex, bool Resaltado) {
  if (s_->flujo->aceptando()) return;
  const auto it = etiquetaResaltada().find(lIndex);
  if (it == etiquetaResaltada().end()) return;
  if (QLabel* l = lblTotales.value(*it)) {
    QFont f = l->font();
    f.setBold(Resaltado);
    l->setFont(f);
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, Resaltado ? QColor(0, 0, 255) : QColor(Qt::black));
    l->setPalette(p);
  }
  tomar(lIndex);
  s_->estado.alResaltar(kCamposTotales[std::size_t(lIndex)]);
  mostrar();
}

// ---- Accept and cancel ----

void FrmMvVentasTotales::CmdAceptar_Click() {
  // The box being typed in holds the latest text.
  if (QLineEdit* c = qobject_cast<QLineEdit*>(QApplication::focusWidget()))
    if (const int i = IndiceCampo(ui::DataField(c)); i >= 0 && TxtFields[std::size_t(i)] == c) tomar(i);
  // A card charge or the quick entry accepting while the accept runs: the
  // running accept finishes alone.
  if (pestana().mAceptando) {
    s_->flujo->CmdAceptar_Click();
    return;
  }
  pestana().mAceptando = true;
  s_->ultimoAceptar = s_->flujo->CmdAceptar_Click();
  pestana().mAceptando = false;
  mostrarResultado(s_->ultimoAceptar);
}

void FrmMvVentasTotales::cmdCancelar_Click() {
  s_->flujo->cmdCancelar_Click();
  hide();
}

// The voucher's host decides what its pressed print (1) or mail (5)
// button means; a toolbar without the button is passed over.
void FrmMvVentasTotales::Command1_Click() {
  s_->edicion.barraImpresion.presionar(5);
  s_->flujo->gEnviarPorEmail = true;
  CmdAceptar_Click();
}

void FrmMvVentasTotales::Command2_Click() {
  s_->edicion.barraImpresion.presionar(1);
  CmdAceptar_Click();
}

bool FrmMvVentasTotales::PuedeCerrar() {
  // Closing the window is a cancel.
  s_->flujo->cmdCancelar_Click();
  return true;
}

// ---- VentanaTotales ----

void FrmMvVentasTotales::CalcularTotales(bool CalcularIVA, bool ReCalcularNeto) {
  Cargar();
  s_->estado.CalcularTotales(CalcularIVA, ReCalcularNeto);
  mostrar();
}

void FrmMvVentasTotales::ObtieneTotales(bool Mostrar) {
  Cargar();
  ObtieneTotales();
  if (Mostrar) show();
}

void FrmMvVentasTotales::MostrarModal() {
  Cargar();
  // Accepting at the load is the user's F2 before anything else; a window
  // it closed is not shown.
  if (s_->aceptarAlMostrar) {
    s_->aceptarAlMostrar = false;
    CmdAceptar_Click();
    if (s_->ultimoAceptar.estado == ResultadoAceptar::Cerrada) return;
  }
  ui::ShowModal(this);
}

void FrmMvVentasTotales::Ocultar() { hide(); }

void FrmMvVentasTotales::setTabTotalesVisible(bool visible) {
  Cargar();
  SSTab1->setTabVisible(0, visible);
}

void FrmMvVentasTotales::habilitarDescuentos(bool habilitar) {
  Cargar();
  for (const char* campo : {"PorcentDescuento", "ImpDescuento", "AlicIva", "AlicIvaRec", "AlicIva2"})
    caja(QString::fromLatin1(campo))->setEnabled(habilitar);
}

void FrmMvVentasTotales::setTextoAlicIva(const QString& t) {
  Cargar();
  s_->estado.setTexto(QStringLiteral("AlicIva"), t);
  mostrar();
}

// A box is read from the loaded window: the card pass, which never shows
// it, reads back the totals its load computes.
QString FrmMvVentasTotales::texto(const QString& campo) {
  Cargar();
  return s_->estado.texto(campo);
}

void FrmMvVentasTotales::setTexto(const QString& campo, const QString& t) {
  Cargar();
  s_->estado.setTexto(campo, t);
  mostrar();
}

int FrmMvVentasTotales::noPasarACosto() {
  Cargar();
  return ChkNoPasarACosto->isChecked() ? 1 : 0;
}

bool FrmMvVentasTotales::tabPagosVisible() const { return SSTab1->isTabVisible(1); }
int FrmMvVentasTotales::tabActual() const { return SSTab1->currentIndex(); }
void FrmMvVentasTotales::seleccionarTab(int tab) { SSTab1->setCurrentIndex(tab); }
bool FrmMvVentasTotales::imprimeRecibo() const { return ChkImprimeCobranza->isChecked(); }

// The card surcharge becomes a line of the voucher's host, which this
// program's hosts do not add.
void FrmMvVentasTotales::agregarRecargo(const Currency& /*recargo*/) {}

void FrmMvVentasTotales::AsignarNumeroComprobante() {
  s_->proponerNumero(sesion().gDB());
}
