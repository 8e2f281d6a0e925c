#include "transfer/widgets/FrmNotificacionRecepcioon.h"

#include "platform/interaction/BusyScope.h"
#include "platform/ui/Twips.h"

#include <QGuiApplication>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>

FrmNotificacionRecepcioon::FrmNotificacionRecepcioon(QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint | Qt::WindowTitleHint) {
  setObjectName(QStringLiteral("FrmNotificacionRecepcioon"));
  setWindowTitle(QStringLiteral("Recepcionando..."));
  setAttribute(Qt::WA_ShowWithoutActivating);
  // Tall enough for "Cancelar" below the bar.
  resize(ui::TwipsToPixels(QSize(6285, 2190)));
  const auto etiqueta = [this](const char* nombre, const QString& texto, int top, int alto) {
    auto* l = new QLabel(texto, this);
    l->setObjectName(QLatin1String(nombre));
    l->setAlignment(Qt::AlignCenter);
    l->setWordWrap(true);
    ui::PlaceTwips(l, 15, top, 6255, alto);
    return l;
  };
  LblTitulo = etiqueta("LblTitulo", QStringLiteral("Recepcionando información de Puntos de Venta"), 0, 255);
  LblInfo = etiqueta("LblInfo", QString(), 360, 495);
  LblProgreso = etiqueta("LblProgreso", QStringLiteral("."), 960, 255);
  pb = new QProgressBar(this);
  pb->setObjectName(QStringLiteral("pb"));
  pb->setTextVisible(false);
  ui::PlaceTwips(pb, 15, 1200, 6255, 615);
  cmdCancelar = new QPushButton(QStringLiteral("Cancelar"), this);
  cmdCancelar->setObjectName(QStringLiteral("cmdCancelar"));
  ui::PlaceTwips(cmdCancelar, 4935, 1845, 1335, 315);
  connect(cmdCancelar, &QPushButton::clicked, this, [this] {
    cmdCancelar->setEnabled(false);
    emit Cancelado();
  });
}

void FrmNotificacionRecepcioon::Aviso(const QString& caption, const QString& titulo, const QString& info) {
  setWindowTitle(caption);
  LblTitulo->setText(titulo);
  LblInfo->setText(info);
  LblTitulo->repaint();
  LblInfo->repaint();
}

void FrmNotificacionRecepcioon::Avance(qint64 actual, qint64 total) {
  // The bar counts in kilobytes: a file over 2 GB still fits its range.
  const auto kb = [](qint64 b) { return int(std::min<qint64>(b / 1024, std::numeric_limits<int>::max())); };
  pb->setRange(0, std::max(kb(total), 1));
  pb->setValue(total > 0 ? kb(actual) : 1);
}

void MostrarNotificacion(QWidget* ventana, int cerrando, int opacidad, int paso, int ancho, int alto) {
  if (!ventana) return;
  QScreen* pantalla = ventana->screen() ? ventana->screen() : QGuiApplication::primaryScreen();
  enum class Borde { Abajo, Arriba, Izquierda, Derecha, Ninguno } borde = Borde::Abajo;
  QRect libre;
  if (pantalla) {
    const QRect todo = pantalla->geometry();
    libre = pantalla->availableGeometry();
    if (libre.top() > todo.top()) borde = Borde::Arriba;
    else if (libre.left() > todo.left()) borde = Borde::Izquierda;
    else if (libre.right() < todo.right()) borde = Borde::Derecha;
    if (libre != todo) ventana->resize(ui::TwipsToPixels(QSize(ancho, alto)));
  } else {
    borde = Borde::Ninguno;
  }
  ventana->setWindowOpacity(std::clamp(opacidad, 0, 255) / 255.0);
  // Heights in twips, kept apart from the pixels so that small steps add up.
  double altoTw = ui::PixelsToTwips(ventana->height());
  double topTw = ui::PixelsToTwips(ventana->y());
  const auto aplicar = [&] {
    ventana->setGeometry(ventana->x(), ui::TwipsToPixels(int(topTw)), ventana->width(),
                         std::max(1, ui::TwipsToPixels(int(altoTw))));
  };
  if (cerrando != 0) {
    for (int i = 0; i < 1001 && altoTw >= 520 && paso > 0; ++i) {
      ui::letEventsRun();
      altoTw -= paso;
      if (borde != Borde::Arriba) topTw += paso;
      aplicar();
    }
    ventana->close();
    return;
  }
  if (pantalla && borde != Borde::Ninguno) {
    const QSize t = ventana->frameGeometry().size();
    int x = libre.right() + 1 - t.width();
    int y = libre.bottom() + 1 - t.height();
    if (borde == Borde::Arriba) y = libre.top();
    if (borde == Borde::Izquierda) x = libre.left();
    ventana->move(x, y);
  }
  ventana->show();
  ventana->raise();
  altoTw = ui::PixelsToTwips(ventana->height());
  topTw = ui::PixelsToTwips(ventana->y());
  for (int i = 0; i < 1001 && altoTw <= 1515 && paso > 0; ++i) {
    ui::letEventsRun();
    altoTw += paso;
    if (borde != Borde::Arriba) topTw -= paso;
    aplicar();
  }
}
