// The payments tab of the totals window: the grid of payment rows with its
// floating editor, the quick entry, the quick buttons, the totals frame and
// the change display. The rows are pagos::PestanaPagos's typed rows; the
// handlers move the cursor and the focus, call the payments' rules and
// show what they leave.
#include "FrmMvVentasTotales.h"

#include "payments/ChequesCartera.h"
#include "payments/GrillaPagos.h"
#include "payments/ModeloPercepciones.h"
#include "payments/widgets/FrmCargaPercepciones.h"
#include "payments/widgets/ServiciosPagoVentanas.h"
#include "terminal/ServiciosPagoPoint.h"
#include "terminal/widgets/frmPagoPoint.h"

#include "common/Formato.h"
#include "common/FormatoImporte.h"
#include "config/EstadoConfig.h"
#include "data/Accesos.h"
#include "data/DB_Dll.h"
#include "data/Sesion.h"

#include "platform/interaction/MsgBox.h"
#include "platform/ui/ControlData.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Twips.h"
#include "platform/ui/VbColor.h"
#include "platform/ui/VbInput.h"
#include "platform/vb/ErrorProtocol.h"
#include "platform/vb/Strings.h"
#include "platform/vb/Variant.h"

#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QToolButton>
#include <QVBoxLayout>

namespace pestanapagos {

using vb::Currency;

constexpr int kTEnter = 13, kTEsc = 27, kArriba = 38, kAbajo = 40, kInsertar = 45, kSuprimir = 46;

// The keys that end an entry.
bool teclaAvance(int k) { return k == kTEnter || k == kAbajo || k == kArriba; }

Currency importe(const QString& texto) { return accesos::util().ValorMoneda(texto); }
QString enCaja(const Currency& c) { return common::FmtMoneda(vb::Variant(c)); }

void colores(QWidget* w, long fondo, long letra) {
  QPalette p = w->palette();
  p.setColor(QPalette::Base, ui::ColorFromVb(fondo));
  p.setColor(QPalette::Window, ui::ColorFromVb(fondo));
  p.setColor(QPalette::Text, ui::ColorFromVb(letra));
  p.setColor(QPalette::WindowText, ui::ColorFromVb(letra));
  w->setPalette(p);
}

QLineEdit* cajaDelMarco(const char* nombre) {
  auto* c = ui::Nombrar(new QLineEdit, nombre);
  c->setReadOnly(true);
  c->setAlignment(Qt::AlignRight);
  c->setMinimumWidth(ui::TwipsToPixels(1500));
  return c;
}

QLabel* encabezado(const char* texto) {
  auto* l = new QLabel(QString::fromLatin1(texto));
  l->setAutoFillBackground(true);
  colores(l, 0x400000, 0xFFFFFF);
  QFont f(QStringLiteral("Arial"));
  f.setPointSizeF(8.25);
  f.setBold(true);
  l->setFont(f);
  return l;
}

}  // namespace pestanapagos

using namespace pestanapagos;

// ---- design -----------------------------------------------------------------

void FrmMvVentasTotales::disenarPagos(QWidget* pagos) {
  auto* vp = new QVBoxLayout(pagos);
  Label2 = ui::Nombrar(new QLabel(QStringLiteral("Medios de Pago")), "Label2");
  Label2->setAutoFillBackground(true);
  vp->addWidget(Label2);
  lblVuelto = ui::Nombrar(new QLabel, "lblVuelto");
  lblVuelto->setAlignment(Qt::AlignCenter);
  lblVuelto->setAutoFillBackground(true);
  QFont grande = lblVuelto->font();
  grande.setPointSize(16);
  grande.setBold(true);
  lblVuelto->setFont(grande);
  colores(lblVuelto, 0, 0xFFFFFF);
  vp->addWidget(lblVuelto);

  // The quick entry: code, the account's description, amount.
  auto* rapida = new QGridLayout;
  rapida->setSpacing(1);
  rapida->addWidget(encabezado("CODIGO"), 0, 0);
  rapida->addWidget(encabezado("DETALLE"), 0, 1);
  rapida->addWidget(encabezado("IMPORTE"), 0, 2);
  QFont doce(QStringLiteral("Arial"));
  doce.setPointSize(12);
  doce.setBold(true);
  TxtAux1 = ui::Nombrar(new QLineEdit, "TxtAux1");
  LblDescAux = ui::Nombrar(new QLabel(QStringLiteral("...")), "LblDescAux");
  LblDescAux->setFrameShape(QFrame::Box);
  TxtAux2 = ui::Nombrar(new QLineEdit, "TxtAux2");
  TxtAux2->setAlignment(Qt::AlignRight);
  for (QWidget* w : std::initializer_list<QWidget*>{TxtAux1, LblDescAux, TxtAux2}) w->setFont(doce);
  TxtAux1->setMaximumWidth(ui::TwipsToPixels(1000));
  rapida->addWidget(TxtAux1, 1, 0);
  rapida->addWidget(LblDescAux, 1, 1);
  rapida->addWidget(TxtAux2, 1, 2);
  rapida->setColumnStretch(1, 1);
  vp->addLayout(rapida);

  // The quick buttons down the left, the grid beside them.
  auto* cuerpo = new QHBoxLayout;
  auto* botones = new QVBoxLayout;
  botones->setSpacing(2);
  QFont nueve(QStringLiteral("Arial"));
  nueve.setPointSize(9);
  nueve.setBold(true);
  for (int i = 0; i < 10; ++i) {
    const std::size_t k = std::size_t(i);
    ImgMP[k] = new QToolButton;
    ImgMP[k]->setObjectName(QStringLiteral("ImgMP_%1").arg(i));
    ImgMP[k]->setAutoRaise(true);  // flat, raised under the pointer
    ImgMP[k]->setMinimumSize(ui::TwipsToPixels(2200), ui::TwipsToPixels(420));
    auto* dentro = new QHBoxLayout(ImgMP[k]);
    dentro->setContentsMargins(3, 1, 3, 1);
    LblCod[k] = new QLabel;
    LblCod[k]->setObjectName(QStringLiteral("LblCod_%1").arg(i));
    LblCod[k]->setFont(nueve);
    LblMPDesc[k] = new QLabel;
    LblMPDesc[k]->setObjectName(QStringLiteral("LblMPDesc_%1").arg(i));
    LblMPDesc[k]->setWordWrap(true);
    dentro->addWidget(LblCod[k]);
    dentro->addWidget(LblMPDesc[k], 1);
    botones->addWidget(ImgMP[k]);
  }
  botones->addStretch();
  cuerpo->addLayout(botones);
  MSFlexGrid2 = ui::Nombrar(new ui::FlexGrid(pagos), "MSFlexGrid2");
  QFont arial(QStringLiteral("Arial"));
  arial.setPointSizeF(8.25);
  arial.setBold(true);
  MSFlexGrid2->setFont(arial);
  MSFlexGrid2->setMinimumSize(ui::TwipsToPixels(7095), ui::TwipsToPixels(1815));
  cuerpo->addWidget(MSFlexGrid2, 1);
  vp->addLayout(cuerpo, 1);
  // The cell editor floats over the grid's current cell.
  TxtEdit2 = ui::Nombrar(new QLineEdit(pagos), "TxtEdit2");
  TxtEdit2->setFrame(false);
  TxtEdit2->hide();

  auto* pie = new QHBoxLayout;
  auto* marco = ui::Nombrar(new QGroupBox(QStringLiteral("TOTALES")), "FrmTotales");
  auto* gt = new QGridLayout(marco);
  TxtTot_Debitos = cajaDelMarco("TxtTot_Debitos");
  TxtTot_Cobrado = cajaDelMarco("TxtTot_Cobrado");
  TxtTot_Creditos = cajaDelMarco("TxtTot_Creditos");
  TxtTot_Descuentos = cajaDelMarco("TxtTot_Descuentos");
  TxtTot_Descuentos->setReadOnly(false);  // the one the user may type
  TxtAnticipo = cajaDelMarco("TxtAnticipo");
  TxtImporteRecargo = cajaDelMarco("TxtImporteRecargo");
  TxtImporteRecargo->setEnabled(false);
  int r = 0;
  for (auto [caja, titulo] : {std::pair{TxtTot_Debitos, "Comprobantes"}, std::pair{TxtTot_Cobrado, "Total Medios de Pago"},
                              std::pair{TxtTot_Creditos, "Anticipos/N.Creditos Aplicados"},
                              std::pair{TxtTot_Descuentos, "Importe Descuentos Otorgados"},
                              std::pair{TxtAnticipo, "Anticipo a Generar"}, std::pair{TxtImporteRecargo, "Importe Recargo "}}) {
    gt->addWidget(new QLabel(QString::fromLatin1(titulo)), r / 2, (r % 2) * 2);
    gt->addWidget(caja, r / 2, (r % 2) * 2 + 1);
    ++r;
  }
  pie->addWidget(marco, 1);
  ChkImprimeCobranza = ui::Nombrar(new QCheckBox(QStringLiteral("&Imprimir Recibo")), "ChkImprimeCobranza");
  ChkImprimeCobranza->setTristate(true);
  pie->addWidget(ChkImprimeCobranza);
  vp->addLayout(pie);
}

void FrmMvVentasTotales::conectarPagos() {
  connect(MSFlexGrid2, &ui::FlexGrid::GotFocus, this, [this] { MSFlexGrid2_GotFocus(); });
  connect(MSFlexGrid2, &ui::FlexGrid::LeaveCell, this, [this] { MSFlexGrid2_LeaveCell(); });
  connect(MSFlexGrid2, &ui::FlexGrid::EnterCell, this, [this] { MSFlexGrid2_EnterCell(); });
  connect(MSFlexGrid2, &ui::FlexGrid::KeyDown, this, [this](int& k, int s) { MSFlexGrid2_KeyDown(k, s); });
  connect(MSFlexGrid2, &ui::FlexGrid::KeyPress, this, [this](int& k) { MSFlexGrid2_KeyPress(k); });
  connect(MSFlexGrid2, &ui::FlexGrid::DblClick, this, [this] { MSFlexGrid2_DblClick(); });
  for (QWidget* w : std::initializer_list<QWidget*>{TxtEdit2, TxtAux1, TxtAux2, TxtTot_Descuentos}) w->installEventFilter(this);
  for (int i = 0; i < 10; ++i) {
    connect(ImgMP[std::size_t(i)], &QToolButton::clicked, this, [this, i] { ImgMP_Click(i); });
    LblCod[std::size_t(i)]->installEventFilter(this);
    LblMPDesc[std::size_t(i)]->installEventFilter(this);
  }
}

bool FrmMvVentasTotales::filtroPagos(QObject* watched, QEvent* event) {
  const QEvent::Type tipo = event->type();
  if (tipo == QEvent::MouseButtonPress) {
    for (int i = 0; i < 10; ++i)
      if (watched == LblCod[std::size_t(i)] || watched == LblMPDesc[std::size_t(i)]) {
        ImgMP_Click(i);
        return true;
      }
    return false;
  }
  const auto* tecla = tipo == QEvent::KeyPress ? static_cast<QKeyEvent*>(event) : nullptr;
  const int codigo = tecla ? ui::VbKeyCode(*tecla) : 0;
  const int shift = tecla ? ui::VbShift(tecla->modifiers()) : 0;
  if (watched == TxtEdit2) {
    if (tipo == QEvent::FocusIn) TxtEdit2_GotFocus();
    if (tipo == QEvent::FocusOut) TxtEdit2_LostFocus();
    if (tecla && shift == 0 && (teclaAvance(codigo) || codigo == kTEsc)) {
      int k = codigo;
      TxtEdit2_KeyDown(k, 0);
      return true;
    }
  } else if (watched == TxtAux1) {
    if (tipo == QEvent::FocusIn) TxtAux1_GotFocus();
    if (tipo == QEvent::FocusOut) colores(TxtAux1, 0xFFFFFF, 0);
    if (tecla) {
      TxtAux1_KeyDown(codigo, shift);
      if (codigo == kTEnter && shift == 0) {
        int k = kTEnter;
        TxtAux1_KeyPress(k);
        return true;
      }
    }
  } else if (watched == TxtAux2) {
    if (tipo == QEvent::FocusIn) TxtAux2_GotFocus();
    if (tipo == QEvent::FocusOut) colores(TxtAux2, 0xFFFFFF, 0);
    if (tecla && codigo == kTEnter && shift == 0) {
      int k = kTEnter;
      TxtAux2_KeyPress(k);
      return true;
    }
  } else if (watched == TxtTot_Descuentos) {
    // The discounts granted count as collected.
    const bool enter = tecla && codigo == kTEnter && shift == 0;
    if (tipo == QEvent::FocusOut || enter) {
      s_->estado.setTexto(QStringLiteral("TxtTot_Descuentos"), TxtTot_Descuentos->text());
      MuestraVuelto();
      if (enter) return true;
    }
  }
  return false;
}

// ---- set-up -------------------------------------------------------------------

bool FrmMvVentasTotales::paso(const char* rutina, const std::function<void()>& f) {
  vb::ErrorProtocol e([rutina](const vb::VbError& err) {
    if (err.Number == 5) return int(vb::ErrorProtocol::kIgnore);
    return int(sesion().gDB().TratamientoErrores(err, 18, QString::fromLatin1(rutina)));
  });
  return e.run(f);
}

void FrmMvVentasTotales::InicializaGrids() {
  int nroErr = 0;
  vb::ErrorProtocol e([&nroErr](const vb::VbError& err) {
    return int(sesion().gDB().TratamientoErrores(err, 18, QStringLiteral("InicializaGridsMP NroErr% = ") +
                                                              QString::number(nroErr)));
  });
  const bool ancha = MSFlexGrid2->Width() > pagos::kGrillaAngosta;
  e.run([&] {
    MSFlexGrid2->Clear();
    MSFlexGrid2->setFixedCols(0);
    MSFlexGrid2->setRows(2);
    MSFlexGrid2->setCols(pagos::kColumnas);
    nroErr = 1;
  });
  const QFontMetrics fm(font());
  for (int c : pagos::kOrdenColumnas) {
    if (!e.run([&] {
          const pagos::ColumnaGrilla& col = pagos::ColumnasGrilla()[std::size_t(c)];
          const int x = ancha ? col.ancho : col.angosto;
          MSFlexGrid2->setColWidth(c, ui::PixelsToTwips(fm.horizontalAdvance(QString(x, u'X'))));
          MSFlexGrid2->setTextMatrix(0, c, col.titulo);
          ++nroErr;
        }))
      break;
  }
  pestana().filas = {pagos::FilaMedioPago{}};
  pestana().filaActual = pestana().colActual = 0;
  mostrado_.filas.clear();
  mostrado_.fondos.clear();
  vb::ErrorProtocol pasos(vb::ErrorProtocol::ignore, QStringLiteral("InicializaGrids"));
  pasos.run([&] { MSFlexGrid2->setRedraw(true); });
  pasos.run([&] { TxtEdit2->hide(); });
  pasos.run([&] {
    // 0 unchecked, 1 checked, 2 greyed; any other value leaves the box.
    const int recibo = s_->datos.ajustes().ImprimeRecibo;
    if (recibo >= 0 && recibo <= 2) ChkImprimeCobranza->setCheckState(Qt::CheckState(recibo));
  });
  mostrarGrilla();
}

void FrmMvVentasTotales::TextPropiedades(QLineEdit* Texto, long Columna) {
  if (!Texto || !pagos::EsCajaDePago(Texto->objectName())) return;
  const pagos::PropiedadesEditor p = pagos::PropiedadesColumna(int(Columna));
  ui::SetTextBoxData(Texto, {p.DataField, p.Tag, p.MaxLength});
}

// ---- rows -------------------------------------------------------------------------

pagos::PestanaPagos& FrmMvVentasTotales::pestana() { return s_->edicion.pagos; }

void FrmMvVentasTotales::mostrarGrilla() {
  if (sincronizando_) return;
  sincronizando_ = true;
  const int filas = int(pestana().filas.size());
  {
    const QSignalBlocker bloqueo(MSFlexGrid2);
    if (MSFlexGrid2->Rows() != filas + 1) MSFlexGrid2->setRows(filas + 1);
    if (mostrado_.decimales != pestana().decimales) mostrado_.filas.clear();
    for (int r = 0; r < filas; ++r) {
      // A row as the grid shows it already needs no texts.
      if (r < mostrado_.filas.size() && mostrado_.filas[r] == pestana().filas[r]) continue;
      const pagos::Celdas c = pestana().filas[r].celdas(pestana().decimales);
      for (int k = 0; k < pagos::kColumnas; ++k)
        if (MSFlexGrid2->textMatrixRef(r + 1, k) != c[std::size_t(k)])
          MSFlexGrid2->setTextMatrix(r + 1, k, c[std::size_t(k)]);
    }
    mostrado_.filas = pestana().filas;
    mostrado_.decimales = pestana().decimales;
  }
  PintarImportes();
  sincronizando_ = false;
  haciaGrilla();
}

void FrmMvVentasTotales::desdeGrilla() {
  if (sincronizando_) return;
  const int filas = int(pestana().filas.size());
  pestana().filaActual = std::clamp(MSFlexGrid2->Row() - 1, 0, filas - 1);
  pestana().colActual = std::clamp(MSFlexGrid2->Col(), 0, pagos::kColumnas - 1);
}

void FrmMvVentasTotales::haciaGrilla() {
  if (sincronizando_) return;
  sincronizando_ = true;
  if (MSFlexGrid2->Row() != pestana().filaActual + 1) MSFlexGrid2->setRow(pestana().filaActual + 1);
  if (MSFlexGrid2->Col() != pestana().colActual) MSFlexGrid2->setCol(pestana().colActual);
  sincronizando_ = false;
  MSFlexGrid2_EnterCell();
}

// Paints the amount cells (negative red on white text); the current cell
// stays. Painting a cell takes the cursor there and back: only a row whose
// colours changed since it was painted is visited.
void FrmMvVentasTotales::PintarImportes() {
  const QSignalBlocker bloqueo(MSFlexGrid2);
  const int fila = MSFlexGrid2->Row(), col = MSFlexGrid2->Col();
  mostrado_.fondos.resize(std::size_t(MSFlexGrid2->Rows()), -1);
  bool movido = false;
  for (int r = 1; r < MSFlexGrid2->Rows(); ++r) {
    const pagos::ColoresCelda c = pagos::ColorImporte(pestana().filas.value(r - 1).Importe);
    if (mostrado_.fondos[std::size_t(r)] == c.fondo) continue;
    MSFlexGrid2->setRow(r);
    MSFlexGrid2->setCol(pagos::Importe);
    if (MSFlexGrid2->CellBackColor() != c.fondo) MSFlexGrid2->setCellBackColor(c.fondo);
    if (MSFlexGrid2->CellForeColor() != c.texto) MSFlexGrid2->setCellForeColor(c.texto);
    mostrado_.fondos[std::size_t(r)] = c.fondo;
    movido = true;
  }
  if (!movido) return;
  MSFlexGrid2->setRow(fila);
  MSFlexGrid2->setCol(col);
}

// ---- totals and change ------------------------------------------------------------

void FrmMvVentasTotales::tomarFiguras() {
  pestana().Debitos = importe(s_->estado.texto(QStringLiteral("TxtTot_Debitos")));
  pestana().Descuentos = importe(s_->estado.texto(QStringLiteral("TxtTot_Descuentos")));
  pestana().TotalCampo = importe(s_->estado.texto(QStringLiteral("TOTAL")));
  pestana().pTotalCobrarComanda = s_->edicion.totales.totalCobrarComanda;
  pestana().YaPaso = s_->edicion.totales.yaPaso;
  pestana().pEsProveedores = s_->edicion.cabecera.esProveedores;
  pestana().pEsFacturaContado = s_->edicion.cabecera.esFacturaContado;
}

void FrmMvVentasTotales::mostrarFiguras() {
  const pagos::TotalesPago& t = pestana().totales;
  s_->estado.setTexto(QStringLiteral("TxtTot_Cobrado"), enCaja(t.Cobrado));
  s_->estado.setTexto(QStringLiteral("TxtTot_Creditos"), enCaja(t.Creditos));
  s_->estado.setTexto(QStringLiteral("TxtImporteRecargo"), enCaja(t.Recargo));
  s_->estado.setTexto(QStringLiteral("TxtAnticipo"), enCaja(t.Anticipo));
  s_->edicion.totales.totalRetIVA = t.RetIVA;
  s_->edicion.totales.totalRetIB = t.RetIB;
  s_->edicion.totales.totalRetGan = t.RetGan;
  mostrar();
}

void FrmMvVentasTotales::mostrarVuelto() {
  lblVuelto->setText(pestana().lblVuelto);
  colores(lblVuelto, pestana().colorVuelto, pagos::kBlanco);
}

void FrmMvVentasTotales::mostrarAvisos() {
  const QStringList avisos = pestana().avisos;
  pestana().avisos.clear();
  for (const QString& a : avisos) {
    if (a == pagos::kMensajeDuplicados)
      ui::MsgBox(a, ui::vbCritical, QStringLiteral("Aviso"));
    else
      ui::MsgBox(a);
  }
}

bool FrmMvVentasTotales::ObtieneTotales() {
  tomarFiguras();
  const bool lerror = pestana().recalcular();
  mostrarFiguras();
  mostrarGrilla();
  mostrarAvisos();
  return lerror;
}

bool FrmMvVentasTotales::CargoMediosDePago() {
  return pagos::CargoMediosDePago(pestana().filas);
}

void FrmMvVentasTotales::MediosPagoDefault() {
  if (pestana().mAceptando) return;
  tomarFiguras();
  pestana().mErrorValidacion = false;
  pagos::MediosPagoDefault(pestana(), *s_->datosPagos);
  if (pestana().pTotalCobrarComanda > Currency() && !pestana().YaPaso)
    s_->estado.setTexto(QStringLiteral("TxtTot_Debitos"), vb::Variant(pestana().Debitos).toString());
  if (pestana().propuesta) {
    TxtAux1->setText(pestana().propuesta->codigo);
    if (!pestana().propuesta->descripcion.isEmpty() || !pestana().propuesta->importe.isEmpty()) {
      LblDescAux->setText(pestana().propuesta->descripcion);
      TxtAux2->setText(pestana().propuesta->importe);
    }
    pestana().propuesta.reset();
  }
  if (pestana().mErrorValidacion) s_->errorValidacion = true;
  mostrarFiguras();
  mostrarGrilla();
  mostrarVuelto();
  mostrarAvisos();
}

void FrmMvVentasTotales::MuestraVuelto() {
  tomarFiguras();
  pagos::MuestraVuelto(pestana());
  mostrarFiguras();
  mostrarVuelto();
  mostrarAvisos();
}

void FrmMvVentasTotales::PagoCpteMPVaciaLinea(int Enfila) {
  pagos::PagoCpteMPVaciaLinea(pestana().filas, Enfila - 1);
  pestana().filaActual = std::clamp(pestana().filaActual, 0, int(pestana().filas.size()) - 1);
  ObtieneTotales();
}

// ---- the cell check -------------------------------------------------------------

ResultadoCampo FrmMvVentasTotales::validarPago(QLineEdit* caja) {
  return validarPago(ui::DataField(caja), caja->text());
}

ResultadoCampo FrmMvVentasTotales::validarPago(const QString& campo, const QString& texto) {
  s_->errorValidacion = false;
  if (vb::Trim(campo).isEmpty()) return {};
  if (s_->reglas->leerComunes()) s_->datosPagos->leerComunes(s_->reglas->fechaServidor());
  const ResultadoCampo r = pagos::ValidarCelda(pestana().filas, pestana().filaActual, *s_->reglas, campo, texto);
  s_->errorValidacion = !r.valido;
  mostrarRechazo(r);
  return r;
}

void FrmMvVentasTotales::mostrarRechazo(const ResultadoCampo& r) {
  if (!r.aviso.isEmpty()) ui::MsgBox(r.aviso, ui::vbInformation);
  if (!r.valido && !r.mensaje.isEmpty()) ui::MsgBox(r.mensaje, ui::vbCritical, QStringLiteral("Aviso al operador!!"));
}

// ---- the grid's editing -----------------------------------------------------------

void FrmMvVentasTotales::ubicarEditor() {
  TxtEdit2->setGeometry(ui::TwipsToPixels(MSFlexGrid2->Left() + MSFlexGrid2->CellLeft()),
                        ui::TwipsToPixels(MSFlexGrid2->Top() + MSFlexGrid2->CellTop()),
                        ui::TwipsToPixels(MSFlexGrid2->CellWidth()), ui::TwipsToPixels(MSFlexGrid2->CellHeight()));
}

void FrmMvVentasTotales::MsflexGridEdt(ui::FlexGrid* MsFlexGrid, QLineEdit* Edt, int& KeyAscii) {
  paso("MSFLEXGRIDEDT", [&] {
    desdeGrilla();
    const pagos::ClaseFila clase = pagos::ClaseDeFila(*s_->datosPagos, pestana().filas[pestana().filaActual]);
    switch (pagos::AbrirCelda(clase, pestana().colActual, s_->edicion.cabecera.esProveedores)) {
      case pagos::Apertura::Cerrada:
        return;
      case pagos::Apertura::SiguienteFila:
        pagos::PasoSiguienteFila(pestana());
        mostrarGrilla();
        if (!s_->edicion.cabecera.esProveedores && s_->edicion.cabecera.esFacturaContado) MediosPagoDefault();
        return;
      case pagos::Apertura::Abrir:
        break;
    }
    ubicarEditor();
    Edt->show();
    Edt->raise();
    TextPropiedades(Edt, MsFlexGrid->Col());
    if (KeyAscii >= 0 && KeyAscii <= 32)
      Edt->setText(MsFlexGrid->TextMatrix(MsFlexGrid->Row(), MsFlexGrid->Col()));
    else
      Edt->setText(QString(QChar(KeyAscii)));
    Edt->setCursorPosition(int(Edt->text().size()));
    if (MsFlexGrid->CellTop() + MsFlexGrid->CellHeight() > MsFlexGrid->Height()) {
      MsFlexGrid->setTopRow(MsFlexGrid->TopRow() + 1);
      ubicarEditor();
    }
    Edt->setFocus();
  });
}

void FrmMvVentasTotales::EditKeyCode(ui::FlexGrid* MsFlexGrid, QLineEdit* Edt, int& KeyCode, int) {
  const auto guardar = [&] {
    MsFlexGrid->setFocus();
    // The grid's focus entry stores the text; without the focus (a window
    // not active) it is stored here.
    if (Edt->isVisible()) MSFlexGrid2_GotFocus();
  };
  paso("EditKeyCode", [&] {
    switch (KeyCode) {
      case kTEnter: {
        guardar();
        if (pestana().colActual == pagos::Clearing) {
          pagos::PasoSiguienteFila(pestana());
        } else {
          const pagos::ClaseFila clase = pagos::ClaseDeFila(*s_->datosPagos, pestana().filas[pestana().filaActual]);
          const int siguiente = pagos::ColumnaTrasEnter(clase, pestana().colActual);
          if (siguiente < 0) {
            pagos::PasoSiguienteFila(pestana());
          } else {
            // The grid refuses a column beyond its last (invalid index).
            if (siguiente >= MsFlexGrid->Cols()) vb::Raise(381);
            pestana().colActual = siguiente;
          }
        }
        mostrarGrilla();
        break;
      }
      case kTEsc:
        Edt->hide();
        MsFlexGrid->setFocus();
        break;
      case kArriba:
        guardar();
        pagos::FilaArriba(pestana());
        mostrarGrilla();
        break;
      case kAbajo:
        guardar();
        pagos::FilaAbajo(pestana());
        mostrarGrilla();
        break;
      default:
        break;
    }
  });
  paso("EditKeyCode", [&] {
    if (MsFlexGrid->CellTop() + MsFlexGrid->CellHeight() > MsFlexGrid->Height())
      MsFlexGrid->setTopRow(MsFlexGrid->TopRow() + 1);
  });
}

void FrmMvVentasTotales::MsflexKey(ui::FlexGrid*, int& KeyCode) {
  paso("MsflexKey", [&] {
    if (KeyCode == kSuprimir) {
      PagoCpteMPVaciaLinea(pestana().filaActual + 1);
    } else if (KeyCode == kInsertar) {
      pagos::InsertarFila(pestana());
      mostrarGrilla();
    }
  });
}

void FrmMvVentasTotales::MSFlexGrid2_GotFocus() {
  if (sincronizando_) return;
  desdeGrilla();
  mEditorActual = TxtEdit2;
  TextPropiedades(TxtEdit2, MSFlexGrid2->Col());
  if (!TxtEdit2->isVisible()) return;
  const QString texto = TxtEdit2->text();
  TxtEdit2->hide();
  pagos::PonerTexto(pestana(), pestana().filaActual, pestana().colActual, texto);
  ObtieneTotales();
}

void FrmMvVentasTotales::MSFlexGrid2_LeaveCell() {
  if (sincronizando_ || !TxtEdit2->isVisible()) return;
  // No check runs: the accept checks the rows again.
  const int fila = MSFlexGrid2->Row() - 1, col = MSFlexGrid2->Col();
  const QString texto = TxtEdit2->text();
  TxtEdit2->hide();
  pagos::PonerTexto(pestana(), fila, col, texto);
  MSFlexGrid2->setTextMatrix(fila + 1, col, texto);
  mostrado_.filas.clear();  // the cell shows the text as typed
}

void FrmMvVentasTotales::MSFlexGrid2_EnterCell() {
  if (sincronizando_) return;
  mEditorActual = TxtEdit2;
  TextPropiedades(TxtEdit2, MSFlexGrid2->Col());
}

void FrmMvVentasTotales::MSFlexGrid2_KeyDown(int& KeyCode, int) {
  desdeGrilla();
  MsflexKey(MSFlexGrid2, KeyCode);
  TextPropiedades(TxtEdit2, MSFlexGrid2->Col());
  mEditorActual = TxtEdit2;
  TxtEdit2->setText(vb::Trim(TxtEdit2->text()));
  MuestraVuelto();
}

void FrmMvVentasTotales::MSFlexGrid2_KeyPress(int& KeyAscii) {
  desdeGrilla();
  TextPropiedades(TxtEdit2, MSFlexGrid2->Col());
  MsflexGridEdt(MSFlexGrid2, TxtEdit2, KeyAscii);
}

void FrmMvVentasTotales::MSFlexGrid2_DblClick() {
  int k = 32;
  MsflexGridEdt(MSFlexGrid2, TxtEdit2, k);
  mEditorActual = TxtEdit2;
  TextPropiedades(TxtEdit2, MSFlexGrid2->Col());
}

void FrmMvVentasTotales::TxtEdit2_GotFocus() {
  colores(TxtEdit2, estadoConfig().gColorFondo, estadoConfig().gColorLetra);
  mEditorActual = TxtEdit2;
  TextPropiedades(TxtEdit2, MSFlexGrid2->Col());
  if (vb::EqualsNoCase(ui::DataField(TxtEdit2), u"MP_Cuenta") || !ui::Tag(TxtEdit2).isEmpty())
    TxtEdit2->setSelection(0, int(vb::Trim(TxtEdit2->text()).size()));
}

void FrmMvVentasTotales::TxtEdit2_KeyDown(int& KeyCode, int) {
  if (KeyCode == kTEsc) {
    EditKeyCode(MSFlexGrid2, TxtEdit2, KeyCode, 0);
    return;
  }
  if (!teclaAvance(KeyCode)) return;
  validarPago(TxtEdit2);
  // The check may have filled the row, appended one or taken a repeated
  // cheque out of another: the grid follows before the editor is stored.
  mostrarGrilla();
  const QString campo = ui::DataField(TxtEdit2);
  if (!s_->errorValidacion) EditKeyCode(MSFlexGrid2, TxtEdit2, KeyCode, 0);
  // A refused amount proposes the default row all the same.
  if (vb::EqualsNoCase(campo, u"MP_IMPORTE")) MediosPagoDefault();
}

void FrmMvVentasTotales::TxtEdit2_LostFocus() { colores(TxtEdit2, 0xFFFFFF, 0); }

// ---- the quick entry ------------------------------------------------------------

void FrmMvVentasTotales::TxtAux1_GotFocus() {
  colores(TxtAux1, estadoConfig().gColorFondo, estadoConfig().gColorLetra);
  TxtAux1->setSelection(0, int(vb::Trim(TxtAux1->text()).size()));
  colores(TxtAux2, 0xFFFFFF, 0);
  pestana().filaActual = int(pestana().filas.size()) - 1;
  pestana().colActual = 0;
  haciaGrilla();
  TextPropiedades(TxtAux1, 0);
  mEditorActual = TxtAux1;
}

void FrmMvVentasTotales::TxtAux1_KeyDown(int, int) {
  // A code too long to be one is hidden.
  if (vb::Trim(TxtAux1->text()).size() > 10) colores(TxtAux1, 0xFFFFFF, 0xFFFFFF);
}

void FrmMvVentasTotales::TxtAux1_KeyPress(int& KeyAscii) {
  const QString codigo = TxtAux1->text();
  if (KeyAscii == kTEnter && vb::Trim(codigo).size() > 10) {
    KeyAscii = 0;
    return;
  }
  if (KeyAscii != kTEnter || vb::Trim(codigo).isEmpty()) return;
  TextPropiedades(TxtAux1, 0);
  mEditorActual = TxtAux1;
  const pagos::PasoRapido p =
      pagos::CodigoRapido(pestana(), codigo, [this](const QString& c, const QString& t) { return validarPago(c, t); });
  mostrarGrilla();
  if (p.estado != pagos::PasoRapido::AlImporte) return;
  TxtAux2->setFocus();
  LblDescAux->setText(pestana().filas[pestana().filaActual].Descripcion);
  if (p.marcada) {
    int k = kTEnter;
    TxtAux2_KeyPress(k);
  }
}

void FrmMvVentasTotales::TxtAux2_GotFocus() {
  paso("TxtAux2_GotFocus", [&] {
    colores(TxtAux2, estadoConfig().gColorFondo, estadoConfig().gColorLetra);
    TxtAux2->setSelection(0, int(vb::Trim(TxtAux2->text()).size()));
    colores(TxtAux1, 0xFFFFFF, 0);
    if (vb::Trim(TxtAux1->text()).isEmpty()) TxtAux1->setFocus();
  });
}

void FrmMvVentasTotales::TxtAux2_KeyPress(int& KeyAscii) {
  if (KeyAscii != kTEnter) return;
  tomarFiguras();
  TextPropiedades(TxtAux2, pagos::Importe);
  mEditorActual = TxtAux2;
  const pagos::PasoRapido p =
      pagos::ImporteRapido(pestana(), *s_->datosPagos, TxtAux2->text(),
                           [this](const QString& c, const QString& t) { return validarPago(c, t); });
  switch (p.estado) {
    case pagos::PasoRapido::Aceptar:
      CmdAceptar_Click();
      return;
    case pagos::PasoRapido::Completo:
      break;
    default:
      mostrarGrilla();
      return;
  }
  if (pestana().mErrorValidacion) s_->errorValidacion = true;
  mostrarFiguras();
  mostrarGrilla();
  mostrarVuelto();
  mostrarAvisos();
  paso("TxtAux2_KeyPress", [&] {
    if (MSFlexGrid2->Height() < MSFlexGrid2->CellTop() + MSFlexGrid2->CellHeight())
      MSFlexGrid2->setTopRow(MSFlexGrid2->TopRow() + 1);
  });
  TxtAux1->setFocus();
  TxtAux1->clear();
  TxtAux2->clear();
  LblDescAux->clear();
}

void FrmMvVentasTotales::ImgMP_Click(int Index) {
  TxtAux1->setText(ui::Tag(ImgMP[std::size_t(Index)]));
  int k = kTEnter;
  TxtAux1_KeyPress(k);
}

// ---- cheques and look-ups ------------------------------------------------------

bool FrmMvVentasTotales::PagoCpteMPDuplicado(const QString&, const QString& Banco, const QString& Cheque, int& Enfila) {
  const int otra = pagos::PagoCpteMPDuplicado(pestana().filas, pestana().filaActual, Banco, Cheque);
  if (otra == 0) return false;
  Enfila = otra;
  return true;
}

void FrmMvVentasTotales::AgregaCheque(const QString& CodBanco, const QString& NroCheque) {
  tomarFiguras();
  pagos::AgregaCheque(pestana(), *s_->datosPagos, CodBanco, NroCheque);
  mostrarGrilla();
  mostrarFiguras();
  mostrarAvisos();
}

void FrmMvVentasTotales::CmdConsultar() {
  if (!mEditorActual) return;
  const QString tag = ui::Tag(mEditorActual);
  const pagos::Consulta c = pagos::Consultar(tag, s_->edicion.cabecera.esProveedores);
  switch (c.tipo) {
    case pagos::Consulta::Ninguna:
      return;
    case pagos::Consulta::Cheque: {
      AgregaCheque(c.banco, c.cheque);
      mEditorActual->setText(pestana().filas[pestana().filaActual].Cpte);
      int k = kAbajo;
      TxtEdit2_KeyDown(k, 0);
      k = kInsertar;
      TxtEdit2_KeyDown(k, 0);
      return;
    }
    case pagos::Consulta::Valor:
      break;
  }
  if (!vb::EqualsNoCase(vb::Trim(tag), u"Fecha")) mEditorActual->setText(c.valor);
  if (mEditorActual != TxtEdit2) return;
  ubicarEditor();
  TxtEdit2->show();
  TxtEdit2->setFocus();
  int k = kTEnter;
  TxtEdit2_KeyDown(k, 0);
}

// ---- perceptions by province ----------------------------------------------------

void FrmMvVentasTotales::CmdCargaPercepciones_Click() {
  if (!s_->percepcionesProvincia) s_->percepcionesProvincia = std::make_unique<pagos::ModeloPercepciones>(s_->datosPagos->provincias());
  FrmCargaPercepciones::Mostrar(*s_->percepcionesProvincia, this);
  if (!s_->percepcionesProvincia->pAcepto) return;
  s_->estado.setTexto(QStringLiteral("PercepIb"), common::FmtMoneda(vb::Variant(s_->percepcionesProvincia->pTotalPercepciones)));
  mostrarResultado(s_->estado.CampoValida(QStringLiteral("PercepIb")));
}

// ---- what the payment cells ask -------------------------------------------------

void FrmMvVentasTotales::crearServicios() {
  s_->datosPagos = std::make_unique<pagos::DatosPagos>(accesos::cn(), s_->datos);
  if (s_->servicios) return;
  point_ = std::make_unique<terminal::ServiciosPagoPoint>(terminal::CobrarConPoint, [this]() -> pagos::FilaMedioPago* {
    if (pestana().filaActual < 0 || pestana().filaActual >= pestana().filas.size()) return nullptr;
    return &pestana().filas[pestana().filaActual];
  });
  point_->tipoComprobante = [this] { return s_->edicion.cabecera.tipoControl; };
  point_->idComprobante = [this] {
    const CabeceraComprobante& c = s_->edicion.cabecera;
    return terminal::IdComprobantePoint(c.sucursal, c.numero, c.letra);
  };
  ventanas_ = std::make_unique<ServiciosPagoVentanas>(
      *s_->datosPagos,
      [this] {
        FigurasPagos f;
        // The shortfall of the last recomputation: a prompt opened from a
        // check does not recompute the rows being checked.
        f.faltante = pagos::Faltante(pestana().totales, pestana().Debitos);
        f.total = importe(s_->estado.texto(QStringLiteral("TOTAL")));
        f.percepciones = importe(s_->estado.texto(QStringLiteral("PercepIb"))) + importe(s_->estado.texto(QStringLiteral("PercepIVA")));
        f.decimales = pestana().decimales;
        return f;
      },
      point_.get(), this);
  ventanas_->importeRapido = [this](const QString& t) { TxtAux2->setText(t); };
  s_->servicios = ventanas_.get();
}

// ---- what the accept asks of the tab ---------------------------------------------

pagos::FilasPago& FrmMvVentasTotales::filas() { return pestana().filas; }

void FrmMvVentasTotales::irAFila(int fila) {
  pestana().filaActual = fila;
  haciaGrilla();
}

QString FrmMvVentasTotales::codigoRapido() const { return TxtAux1->text(); }
QString FrmMvVentasTotales::importeRapido() const { return TxtAux2->text(); }

// A code and amount typed but not confirmed: the quick entry's own steps.
void FrmMvVentasTotales::confirmarCodigoRapido() {
  int k = kTEnter;
  TxtAux1_KeyPress(k);
}

void FrmMvVentasTotales::confirmarImporteRapido() {
  int k = kTEnter;
  TxtAux2_KeyPress(k);
}
