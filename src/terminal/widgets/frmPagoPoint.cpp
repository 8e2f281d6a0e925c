#include "frmPagoPoint.h"

#include "config/widgets/EstiloFormulario.h"
#include "platform/interaction/BusyScope.h"
#include "platform/ui/Dialogos.h"
#include "platform/ui/Twips.h"
#include "platform/ui/VbColor.h"

#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

namespace terminal {

namespace {

QLabel* etiqueta(QWidget* padre, const char* nombre, const QString& texto, int top, int alto, double puntos,
                 bool negrita) {
  auto* l = new QLabel(texto, padre);
  l->setObjectName(QString::fromLatin1(nombre));
  l->setAlignment(Qt::AlignCenter);
  QFont f(QStringLiteral("Arial"));
  f.setPointSizeF(puntos);
  f.setBold(negrita);
  l->setFont(f);
  ui::PlaceTwips(l, 240, top, 4920, alto);
  return l;
}

QPushButton* boton(QWidget* padre, const char* nombre, const QString& texto, int left) {
  auto* b = new QPushButton(texto, padre);
  b->setObjectName(QString::fromLatin1(nombre));
  QFont f(QStringLiteral("Arial"));
  f.setPointSizeF(9.75);
  b->setFont(f);
  ui::PlaceTwips(b, left, 3060, 1700, 480);
  return b;
}

void colorear(QLabel* l, long color) {
  QPalette p = l->palette();
  p.setColor(QPalette::WindowText, ui::ColorFromVb(color));
  l->setPalette(p);
}

// What each state shows: title and its colour, status, detail, which of the
// reader list, "Cobrar", "Reintentar" and "Cancelar" are shown, and whether
// "Cancelar" is enabled.
struct Vista {
  const char16_t* titulo;
  long color;
  const char16_t* estado;
  const char16_t* detalle;
  bool lector, cobrar, reintentar, cancelar, cancelarHabilitado;
};

Vista vistaDe(EstadoCobro e) {
  switch (e) {
    case EstadoCobro::EligiendoLector:
      return {u"Cobrando con Mercado Pago", 0x963C00, u"Seleccione el lector", u"Elija el lector y presione Cobrar.",
              true, true, false, true, false};
    case EstadoCobro::Esperando:
      return {u"Cobrando con Mercado Pago", 0x963C00, u"Espere por favor...", u"Complete el pago en el lector.",
              false, false, false, true, false};
    case EstadoCobro::Aprobado:
      return {u"Pago aprobado", 0x108010, u"El pago se realizo correctamente.", u"", false, false, false, false, false};
    case EstadoCobro::Rechazado:
      return {u"Pago rechazado", 0xC0, u"El pago no fue aprobado.", u"Puede reintentar o cancelar.",
              false, false, true, true, true};
    case EstadoCobro::Cancelado:
      return {u"Pago cancelado", 0x80FF, u"La operacion fue cancelada.", u"Puede reintentar o cancelar.",
              false, false, true, true, true};
    case EstadoCobro::Error:
      return {u"No se pudo verificar el pago", 0x80FF, u"Hubo un problema de comunicacion con Mercado Pago.",
              u"Verifique el estado antes de volver a intentar.", false, false, true, true, true};
    case EstadoCobro::SinLectores:
      return {u"Sin lectores", 0x80FF, u"No hay lectores Mercado Pago Point",
              u"No hay lectores configurados para esta caja.", false, false, false, true, true};
    case EstadoCobro::Ninguno: break;
  }
  return {nullptr, 0, nullptr, nullptr, false, false, false, false, false};
}

}  // namespace

frmPagoPoint::frmPagoPoint(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("frmPagoPoint"));
  setWindowTitle(QStringLiteral("Mercado Pago Point"));
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  setFixedSize(ui::TwipsToPixels(QSize(5400, 3735)));
  setAutoFillBackground(true);
  QPalette fondo = palette();
  fondo.setColor(QPalette::Window, Qt::white);
  setPalette(fondo);

  lblTitulo = etiqueta(this, "lblTitulo", QStringLiteral("Cobrando con Mercado Pago"), 300, 480, 15.75, true);
  colorear(lblTitulo, 0x963C00);
  lblImporte = etiqueta(this, "lblImporte", QStringLiteral("$ 0,00"), 960, 555, 20.25, true);
  lblEstado = etiqueta(this, "lblEstado", QStringLiteral("Espere por favor..."), 1680, 345, 11.25, false);
  lblDetalle = etiqueta(this, "lblDetalle", QStringLiteral("Complete el pago en el lector."), 2040, 315, 9.75, false);
  lblTerminal = etiqueta(this, "lblTerminal", QString(), 2460, 255, 8.25, false);
  colorear(lblTerminal, 0x808080);
  cboLector = new QComboBox(this);
  cboLector->setObjectName(QStringLiteral("cboLector"));
  ui::PlaceTwips(cboLector, 1200, 2400, 3000, 315);
  cboLector->hide();
  cmdCobrar = boton(this, "cmdCobrar", QStringLiteral("Cobrar"), 760);
  cmdCobrar->hide();
  cmdReintentar = boton(this, "cmdReintentar", QStringLiteral("Reintentar"), 760);
  cmdReintentar->hide();
  cmdCancelar = boton(this, "cmdCancelar", QStringLiteral("Cancelar"), 2940);
  cmdCancelar->setEnabled(false);
  tmrEstado = new QTimer(this);
  tmrEstado->setObjectName(QStringLiteral("tmrEstado"));

  connect(cmdCobrar, &QPushButton::clicked, this, &frmPagoPoint::cmdCobrar_Click);
  connect(cmdReintentar, &QPushButton::clicked, this, &frmPagoPoint::cmdReintentar_Click);
  connect(cmdCancelar, &QPushButton::clicked, this, &frmPagoPoint::cmdCancelar_Click);
  connect(tmrEstado, &QTimer::timeout, this, &frmPagoPoint::tmrEstado_Timer);
  connect(cboLector, &QComboBox::currentIndexChanged, this, [this](int i) { modelo.lectorElegido = i; });
  modelo.alRefrescar = [this] {
    Mostrar();
    repaint();
    ui::letEventsRun();
  };
  Form_Load();
}

void frmPagoPoint::Form_Load() {
  tmrEstado->stop();
  tmrEstado->setInterval(3000);
  AplicarEstiloFormulario(this, true, -1);
}

void frmPagoPoint::PrepararCobro(const PedidoCobroPoint& pedido) { modelo.PrepararCobro(pedido); }

void frmPagoPoint::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Once the modal show runs: the flow's first request waits for the window.
  QTimer::singleShot(0, this, [this] { Form_Activate(); });
}

bool frmPagoPoint::event(QEvent* e) {
  if (e->type() == QEvent::WindowActivate) QTimer::singleShot(0, this, [this] { Form_Activate(); });
  return QDialog::event(e);
}

void frmPagoPoint::Form_Activate() {
  if (!isVisible()) return;
  lblImporte->setText(QStringLiteral("$ ") + modelo.ImporteTexto());
  Trabajar([this] { modelo.Activar(); });
}

void frmPagoPoint::cmdCobrar_Click() {
  Trabajar([this] { modelo.Cobrar(cboLector->isVisible() ? cboLector->currentIndex() : modelo.lectorElegido); });
}

void frmPagoPoint::cmdReintentar_Click() {
  Trabajar([this] { modelo.Reintentar(); });
}

void frmPagoPoint::cmdCancelar_Click() {
  Trabajar([this] { modelo.Cancelar(); });
}

void frmPagoPoint::tmrEstado_Timer() {
  tmrEstado->stop();
  // Other work holds the window: the poll comes back at the next tick.
  if (!Trabajar([this] { modelo.Sondear(); })) tmrEstado->start();
}

void frmPagoPoint::reject() {
  modelo.Cerrar();
  Mostrar();
  QDialog::reject();
}

bool frmPagoPoint::Trabajar(const std::function<void()>& paso) {
  // The window takes no input meanwhile: a close between the order's
  // creation and its answer would leave an order nobody waits for.
  ui::BusyScope ocupado(this);
  if (!ocupado) return false;
  paso();
  Mostrar();
  return true;
}

void frmPagoPoint::Mostrar() {
  const Vista v = vistaDe(modelo.estado);
  if (v.titulo) {
    lblTitulo->setText(QString::fromUtf16(v.titulo));
    colorear(lblTitulo, v.color);
    lblEstado->setText(QString::fromUtf16(v.estado));
    lblDetalle->setText(QString::fromUtf16(v.detalle));
    if (modelo.estado == EstadoCobro::EligiendoLector || modelo.estado == EstadoCobro::SinLectores)
      lblTerminal->clear();
    else if (modelo.estado == EstadoCobro::Esperando)
      lblTerminal->setText(modelo.terminalId.isEmpty() ? QString() : QStringLiteral("Terminal: ") + modelo.terminalId);
    cboLector->setVisible(v.lector);
    cmdCobrar->setVisible(v.cobrar);
    cmdReintentar->setVisible(v.reintentar);
    cmdCancelar->setVisible(v.cancelar);
    cmdCancelar->setEnabled(v.cancelarHabilitado);
  }
  if (!modelo.textoEstado.isEmpty()) lblEstado->setText(modelo.textoEstado);
  if (cboLector->count() != modelo.lectores.size()) {
    cboLector->clear();
    cboLector->addItems(modelo.lectores);
  }
  cboLector->setCurrentIndex(modelo.lectorElegido);
  cmdReintentar->setEnabled(modelo.reintentarHabilitado);
  if (modelo.temporizador && !tmrEstado->isActive()) tmrEstado->start();
  if (!modelo.temporizador) tmrEstado->stop();
  if (modelo.terminado && isVisible()) hide();
}

ResultadoCobroPoint CobrarConPoint(const PedidoCobroPoint& pedido) {
  frmPagoPoint ventana;
  ventana.PrepararCobro(pedido);
  ui::ShowModal(&ventana);
  return ventana.Resultado();
}

}  // namespace terminal
