#include "Lbf_CtrlDisplay.h"

#include "config/widgets/EstiloFormulario.h"

#include "platform/ui/Twips.h"

#include <QColor>
#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

#include <cmath>

namespace common {

namespace {

// One frame of the spinner: twelve spokes, the one at `paso` darkest and the
// ones behind it fading.
QPixmap cuadroAnimacion(int paso, QSize tamano) {
  QPixmap p(tamano);
  p.fill(Qt::transparent);
  QPainter g(&p);
  g.setRenderHint(QPainter::Antialiasing);
  g.translate(tamano.width() / 2.0, tamano.height() / 2.0);
  const double radio = std::min(tamano.width(), tamano.height()) / 2.0 - 2;
  for (int i = 0; i < Lbf_CtrlDisplay::kCuadros; ++i) {
    const int atras = (paso - i + Lbf_CtrlDisplay::kCuadros) % Lbf_CtrlDisplay::kCuadros;
    QColor color(20, 78, 170);
    color.setAlpha(255 - atras * 18);
    g.save();
    g.rotate(i * 30.0);
    g.setPen(QPen(color, std::max(2.0, radio / 6), Qt::SolidLine, Qt::RoundCap));
    g.drawLine(QPointF(0, -radio * 0.45), QPointF(0, -radio));
    g.restore();
  }
  return p;
}

}  // namespace

namespace {
constexpr Qt::WindowFlags kBanderasAviso = Qt::Window | Qt::Tool | Qt::FramelessWindowHint;
const QString kTituloAviso = QStringLiteral("Procesando Datos");
QSize tamanoAviso() { return ui::TwipsToPixels(QSize(7845, 2790)); }
}  // namespace

Lbf_CtrlDisplay::Lbf_CtrlDisplay(QWidget* parent) : QWidget(parent, kBanderasAviso) {
  setObjectName(QStringLiteral("Lbf_CtrlDisplay"));
  setWindowTitle(kTituloAviso);
  resize(tamanoAviso());
  setAutoFillBackground(true);

  const QSize tamanoImagen = ui::TwipsToPixels(QSize(1095, 975));
  ImageList1 << QPixmap();
  for (int i = 1; i <= kCuadros; ++i) ImageList1 << cuadroAnimacion(i - 1, tamanoImagen);

  QFont fuente = font();
  fuente.setBold(true);
  fuente.setPointSize(12);
  for (int i = 0; i < 3; ++i) {
    auto* linea = LblCtrol.Add(i, new QLabel(this));
    linea->setObjectName(QStringLiteral("LblCtrol"));
    linea->setAlignment(Qt::AlignCenter);
    linea->setFont(fuente);
    linea->setGeometry(ui::TwipsToPixels(QRect(0, 120 + i * 420, 7845, 375)));
  }
  Image1 = new QLabel(this);
  Image1->setObjectName(QStringLiteral("Image1"));
  Image1->setGeometry(ui::TwipsToPixels(QRect((7845 - 1095) / 2, 1380, 1095, 975)));
  CmdDisplayCancelar = new QPushButton(this);
  CmdDisplayCancelar->setObjectName(QStringLiteral("CmdDisplayCancelar"));
  CmdDisplayCancelar->setGeometry(ui::TwipsToPixels(QRect(6240, 2280, 1455, 375)));
  Timer1 = new QTimer(this);
  Timer1->setObjectName(QStringLiteral("Timer1"));
  Timer1->setInterval(100);

  connect(Timer1, &QTimer::timeout, this, [this] { Timer1_Timer(); });
  connect(CmdDisplayCancelar, &QPushButton::clicked, this, [this] { CmdDisplayCancelar_Click(); });

  Form_Load();
}

Lbf_CtrlDisplay::~Lbf_CtrlDisplay() = default;

void Lbf_CtrlDisplay::Form_Load() {
  AplicarEstiloFormulario(this, true, -1);
  if (const QScreen* pantalla = QGuiApplication::primaryScreen()) {
    const QRect area = pantalla->geometry();
    move(area.x() + (area.width() - width()) / 2, area.y() + (area.height() - height()) / 2);
  }
  CmdDisplayCancelar->setText(QStringLiteral("&Cancelar"));
  mostrarCuadro(1);
  // Slightly see-through, as the notice always was (200 of 255).
  setWindowOpacity(200.0 / 255.0);
}

void Lbf_CtrlDisplay::Reiniciar() {
  Timer1->stop();
  Timer1->setInterval(100);
  // Changing the flags makes a new native window: only when they were changed.
  if (windowFlags() != kBanderasAviso) setWindowFlags(kBanderasAviso);
  setWindowTitle(kTituloAviso);
  resize(tamanoAviso());
  for (int i = 0; i < 3; ++i) LblCtrol[i]->clear();
  CmdDisplayCancelar->setHidden(false);
  cuadro_ = 0;
  Form_Load();
}

void Lbf_CtrlDisplay::Timer1_Timer() {
  ++cuadro_;
  mostrarCuadro(cuadro_);
  if (cuadro_ == kCuadros) cuadro_ = 0;
}

void Lbf_CtrlDisplay::CmdDisplayCancelar_Click() { CmdDisplayCancelar->setText(QStringLiteral("Abortado")); }

void Lbf_CtrlDisplay::mostrarCuadro(int cuadro) {
  visible_ = cuadro;
  Image1->setPixmap(ImageList1.value(cuadro));
}

}  // namespace common
