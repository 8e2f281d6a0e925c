#include "platform/serial/PuertoSerie.h"

#include <QSerialPort>

#ifdef Q_OS_UNIX
#include <termios.h>
#endif

namespace serie {

namespace {
constexpr int kEsperaMs = 5000;
}

struct PuertoSerie::Datos {
  QSerialPort puerto;
};

PuertoSerie::PuertoSerie() : d_(std::make_unique<Datos>()) {}

PuertoSerie::~PuertoSerie() { Cerrar(); }

bool PuertoSerie::Abrir(const QString& dispositivo, QString* error) {
  Cerrar();
  QSerialPort& p = d_->puerto;
  p.setPortName(dispositivo);
  if (!p.open(QIODevice::WriteOnly)) {
    if (error) *error = p.errorString();
    return false;
  }
  const bool bien = p.setBaudRate(QSerialPort::Baud9600) && p.setDataBits(QSerialPort::Data8) &&
                    p.setParity(QSerialPort::NoParity) && p.setStopBits(QSerialPort::OneStop) &&
                    p.setFlowControl(QSerialPort::NoFlowControl);
  if (!bien) {
    if (error) *error = p.errorString();
    p.close();
    return false;
  }
  return true;
}

bool PuertoSerie::Abierto() const { return d_->puerto.isOpen(); }

bool PuertoSerie::Escribir(const QByteArray& bytes) {
  QSerialPort& p = d_->puerto;
  if (!p.isOpen()) return false;
  if (p.write(bytes) != bytes.size()) return false;
  while (p.bytesToWrite() > 0)
    if (!p.waitForBytesWritten(kEsperaMs)) return false;
  return true;
}

void PuertoSerie::Cerrar() {
  QSerialPort& p = d_->puerto;
  if (!p.isOpen()) return;
  while (p.bytesToWrite() > 0 && p.waitForBytesWritten(kEsperaMs)) {
  }
  p.flush();
#ifdef Q_OS_UNIX
  // The printer must get every byte before the port closes.
  if (p.handle() >= 0) tcdrain(p.handle());
#endif
  p.close();
}

}  // namespace serie
