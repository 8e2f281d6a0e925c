#include "VentanaReconexion.h"

#include <QEventLoop>
#include <QTimer>

void VentanaReconexion::mostrar(const QString&) {}
void VentanaReconexion::setMensaje(const QString&) {}
void VentanaReconexion::setProgreso(int) {}
void VentanaReconexion::permitirReintentar(bool) {}
bool VentanaReconexion::cancelado() const { return false; }
bool VentanaReconexion::reintentado() const { return false; }

void VentanaReconexion::esperar(int ms) {
  if (ms < 0) return;
  QEventLoop espera;
  QTimer::singleShot(ms, &espera, &QEventLoop::quit);
  espera.exec();
}

void VentanaReconexion::esperarRespuesta() {}
