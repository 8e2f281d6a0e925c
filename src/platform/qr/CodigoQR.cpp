#include "platform/qr/CodigoQR.h"

#include <QBuffer>
#include <QImage>

#include <qrencode.h>

#include <cerrno>
#include <cstring>
#include <memory>

namespace qr {

ImagenQR PngDeTexto(const QString& texto, int escala, int margen) {
  ImagenQR r;
  if (escala < 1) escala = 1;
  if (margen < 0) margen = 0;
  const QByteArray datos = texto.toUtf8();
  std::unique_ptr<QRcode, decltype(&QRcode_free)> codigo(
      QRcode_encodeData(static_cast<int>(datos.size()), reinterpret_cast<const unsigned char*>(datos.constData()), 0,
                        QR_ECLEVEL_M),
      &QRcode_free);
  if (!codigo) {
    r.error = QString::fromLocal8Bit(std::strerror(errno));
    return r;
  }
  const int n = codigo->width;
  const int lado = (n + 2 * margen) * escala;
  // One bit a pixel: the PNG holds an eighth of the bytes a grey level each
  // would, and compressing them was most of the picture's time.
  QImage imagen(lado, lado, QImage::Format_Mono);
  imagen.setColorTable({qRgb(255, 255, 255), qRgb(0, 0, 0)});
  imagen.fill(0);
  for (int y = 0; y < n; ++y) {
    uchar* fila = imagen.scanLine((y + margen) * escala);
    for (int x = 0; x < n; ++x) {
      // The lowest bit of each module tells black from white.
      if (!(codigo->data[y * n + x] & 1)) continue;
      for (int px = (x + margen) * escala, fin = px + escala; px < fin; ++px) fila[px >> 3] |= uchar(0x80 >> (px & 7));
    }
    for (int dy = 1; dy < escala; ++dy)
      std::memcpy(imagen.scanLine((y + margen) * escala + dy), fila, static_cast<size_t>(imagen.bytesPerLine()));
  }
  QBuffer buffer(&r.png);
  buffer.open(QIODevice::WriteOnly);
  if (!imagen.save(&buffer, "PNG")) {
    r.png.clear();
    r.error = QStringLiteral("PNG");
    return r;
  }
  r.modulos = n;
  return r;
}

}  // namespace qr
