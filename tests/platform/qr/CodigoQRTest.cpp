// The QR picture read back as an image: its size, the quiet zone, the three
// finder patterns where a reader looks for them, every module one colour.
#include "platform/qr/CodigoQR.h"

#include <QImage>
#include <gtest/gtest.h>

namespace {

// Module (x, y) of the symbol, margin excluded: true when black. Every pixel
// of it must be the same pure black or white.
bool modulo(const QImage& img, int escala, int margen, int x, int y) {
  const int px = (x + margen) * escala, py = (y + margen) * escala;
  const QRgb primero = img.pixel(px, py);
  EXPECT_TRUE(primero == qRgb(0, 0, 0) || primero == qRgb(255, 255, 255)) << x << "," << y;
  for (int dy = 0; dy < escala; ++dy)
    for (int dx = 0; dx < escala; ++dx) EXPECT_EQ(img.pixel(px + dx, py + dy), primero) << x << "," << y;
  return primero == qRgb(0, 0, 0);
}

TEST(CodigoQR, ThePictureIsTheSymbolWithItsQuietZone) {
  const QString texto = QStringLiteral(
      "https://www.afip.gob.ar/fe/qr/?p=eyJ2ZXIiOjEsImZlY2hhIjoiMjAyNC0xMi0yMCIsImN1aXQiOjMwNzE0NTgyMTMxfQ==");
  struct Caso {
    int escala, margen;
  };
  for (const Caso c : {Caso{4, 4}, Caso{3, 2}, Caso{1, 0}}) {
    SCOPED_TRACE(testing::Message() << c.escala << " px, " << c.margen << " modules");
    const qr::ImagenQR qr = qr::PngDeTexto(texto, c.escala, c.margen);
    ASSERT_TRUE(qr) << qr.error.toStdString();
    EXPECT_EQ(qr::PngDeTexto(texto, c.escala, c.margen).png, qr.png);  // same text, same bytes
    const QImage img = QImage::fromData(qr.png, "PNG");
    ASSERT_FALSE(img.isNull());
    const int n = qr.modulos;
    ASSERT_GE(n, 21);
    ASSERT_EQ(img.width(), (n + 2 * c.margen) * c.escala);
    ASSERT_EQ(img.height(), img.width());
    // The quiet zone is white all round.
    for (int y = 0; y < img.height(); ++y)
      for (int x = 0; x < img.width(); ++x)
        if (x < c.margen * c.escala || y < c.margen * c.escala || x >= (n + c.margen) * c.escala ||
            y >= (n + c.margen) * c.escala) {
          ASSERT_EQ(img.pixel(x, y), qRgb(255, 255, 255)) << x << "," << y;
        }
    // A finder pattern: a black ring, a white ring, a black 3x3 centre, then a white separator.
    const auto finder = [&](int x0, int y0) {
      for (int y = -1; y <= 7; ++y)
        for (int x = -1; x <= 7; ++x) {
          if (x0 + x < 0 || y0 + y < 0 || x0 + x >= n || y0 + y >= n) continue;
          const int anillo = std::max(std::abs(x - 3), std::abs(y - 3));
          EXPECT_EQ(modulo(img, c.escala, c.margen, x0 + x, y0 + y), anillo != 2 && anillo != 4)
              << "finder at " << x0 << "," << y0 << ": " << x << "," << y;
        }
    };
    finder(0, 0);
    finder(n - 7, 0);
    finder(0, n - 7);
    // The timing pattern between the top finders alternates.
    for (int x = 8; x < n - 8; ++x) EXPECT_EQ(modulo(img, c.escala, c.margen, x, 6), x % 2 == 0) << x;
  }
}

}  // namespace
