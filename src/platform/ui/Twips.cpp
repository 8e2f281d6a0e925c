#include "Twips.h"

#include <QWidget>

namespace ui {

int TwipsToPixels(int twips) {
  const int half = TwipsPerPixel / 2;
  return twips >= 0 ? (twips + half) / TwipsPerPixel : -((-twips + half) / TwipsPerPixel);
}

int PixelsToTwips(int pixels) { return pixels * TwipsPerPixel; }

QPoint TwipsToPixels(const QPoint& twips) { return {TwipsToPixels(twips.x()), TwipsToPixels(twips.y())}; }
QPoint PixelsToTwips(const QPoint& pixels) { return {PixelsToTwips(pixels.x()), PixelsToTwips(pixels.y())}; }

QSize TwipsToPixels(const QSize& twips) { return {TwipsToPixels(twips.width()), TwipsToPixels(twips.height())}; }
QSize PixelsToTwips(const QSize& pixels) { return {PixelsToTwips(pixels.width()), PixelsToTwips(pixels.height())}; }

QRect TwipsToPixels(const QRect& twips) { return {TwipsToPixels(twips.topLeft()), TwipsToPixels(twips.size())}; }
QRect PixelsToTwips(const QRect& pixels) { return {PixelsToTwips(pixels.topLeft()), PixelsToTwips(pixels.size())}; }

void PlaceTwips(QWidget* w, int left, int top, int width, int height) {
  w->setGeometry(TwipsToPixels(QRect(left, top, width, height)));
}

}  // namespace ui
