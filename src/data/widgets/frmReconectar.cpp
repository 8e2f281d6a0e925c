#include "frmReconectar.h"

#include "platform/ui/Twips.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>

namespace {
void ubicar(QWidget* w, int left, int top, int width, int height) {
  w->setGeometry(ui::TwipsToPixels(QRect(left, top, width, height)));
}
}  // namespace

frmReconectar::frmReconectar(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
  setObjectName(QStringLiteral("frmReconectar"));
  setWindowTitle(QStringLiteral("Intentando reconectar con el servidor…"));
  setFixedSize(ui::TwipsToPixels(QSize(4560, 1905)));

  lblMensaje = new QLabel(QStringLiteral("Intentando reconectar con el servidor…"), this);
  lblMensaje->setObjectName(QStringLiteral("lblMensaje"));
  lblMensaje->setAlignment(Qt::AlignCenter);
  QFont fuente(QStringLiteral("Segoe UI"));
  fuente.setPointSizeF(9.75);
  lblMensaje->setFont(fuente);
  ubicar(lblMensaje, 120, 120, 4215, 615);

  prgIntentos = new QProgressBar(this);
  prgIntentos->setObjectName(QStringLiteral("prgIntentos"));
  prgIntentos->setRange(0, 100);
  ubicar(prgIntentos, 0, 960, 4575, 375);

  CmdReintentar = new QPushButton(QStringLiteral("Reintentar"), this);
  CmdReintentar->setObjectName(QStringLiteral("CmdReintentar"));
  CmdReintentar->setEnabled(false);
  ubicar(CmdReintentar, 600, 1440, 1455, 375);

  cmdCancelar = new QPushButton(QStringLiteral("Cerrar Sistema"), this);
  cmdCancelar->setObjectName(QStringLiteral("cmdCancelar"));
  ubicar(cmdCancelar, 2400, 1440, 1455, 375);

  connect(CmdReintentar, &QPushButton::clicked, this, &frmReconectar::CmdReintentar_Click);
  connect(cmdCancelar, &QPushButton::clicked, this, &frmReconectar::cmdCancelar_Click);
  Form_Load();
}

void frmReconectar::Form_Load() {
  if (const QScreen* pantalla = QGuiApplication::primaryScreen()) {
    const QRect area = pantalla->geometry();
    move(area.left() + (area.width() - width()) / 2, area.top() + (area.height() - height()) / 2);
  }
  Cancelar = false;
  prgIntentos->setValue(0);
}

void frmReconectar::CmdReintentar_Click() { Reintentar = true; }

void frmReconectar::cmdCancelar_Click() { Cancelar = true; }

void frmReconectar::closeEvent(QCloseEvent* event) {
  // Only the two buttons (or a reconnection) end the window.
  if (isVisible()) event->ignore();
}
