#pragma once
// A serial port for the small printers: opened at 9600 baud, 8 data bits, no
// parity, 1 stop bit, no flow control; bytes written in order, and on closing
// every byte written has left the port before it closes.
#include <QByteArray>
#include <QString>
#include <memory>

namespace serie {

class PuertoSerie {
 public:
  PuertoSerie();
  ~PuertoSerie();
  PuertoSerie(const PuertoSerie&) = delete;
  PuertoSerie& operator=(const PuertoSerie&) = delete;

  // False, with the system's reason in `error`, when the device is missing or busy.
  bool Abrir(const QString& dispositivo, QString* error = nullptr);
  bool Abierto() const;
  // Waits until the bytes are handed to the device; false when they cannot be.
  bool Escribir(const QByteArray& bytes);
  // Drains what was written, then closes; nothing when it is not open.
  void Cerrar();

 private:
  struct Datos;
  std::unique_ptr<Datos> d_;
};

}  // namespace serie
