#include "platform/corwprint/SalidaVigilada.h"

namespace corwprint {

SalidaVigilada::SalidaVigilada(QIODevice& destino) : destino_(destino) {}

qint64 SalidaVigilada::writeData(const char* datos, qint64 largo) {
  if (fallo_) return -1;
  const qint64 escritos = destino_.write(datos, largo);
  if (escritos == largo) return escritos;
  fallo_ = true;
  // A short write sets no error, and a file's buffer that went out short
  // fails with none of the system's words.
  const QString dicho = destino_.errorString();
  motivo_ = escritos < 0 && !dicho.isEmpty() && dicho != QIODevice::tr("Unknown error")
                ? dicho
                : QStringLiteral("se escribió una parte del archivo, el disco puede estar lleno");
  setErrorString(motivo_);
  return -1;
}

}  // namespace corwprint
