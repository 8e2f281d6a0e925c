#pragma once
// QR pictures: a text encoded by libqrencode and drawn as a PNG, black
// modules on white with the quiet zone the standard asks for.
#include <QByteArray>
#include <QString>

namespace qr {

struct ImagenQR {
  QByteArray png;  // empty when the text could not be encoded
  int modulos = 0;  // modules per side, without the quiet zone
  QString error;
  explicit operator bool() const { return !png.isEmpty(); }
};

// The text's UTF-8 bytes in a QR code of error-correction level M, each
// module `escala` pixels, with a margin of `margen` modules. The same text
// always gives the same bytes.
ImagenQR PngDeTexto(const QString& texto, int escala = 4, int margen = 4);

}  // namespace qr
