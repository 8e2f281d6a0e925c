#pragma once
// Window geometry is given in twips; the screen works in pixels, 15 twips a
// pixel (96 dots an inch).
#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

namespace ui {

inline constexpr int TwipsPerPixel = 15;

// Nearest pixel; negative offsets mirror positive ones.
int TwipsToPixels(int twips);
int PixelsToTwips(int pixels);

QPoint TwipsToPixels(const QPoint& twips);
QPoint PixelsToTwips(const QPoint& pixels);
QSize TwipsToPixels(const QSize& twips);
QSize PixelsToTwips(const QSize& pixels);
// A rectangle as left, top, width and height, the way controls are placed.
QRect TwipsToPixels(const QRect& twips);
QRect PixelsToTwips(const QRect& pixels);

// Places a control at a rectangle given in twips (left, top, width, height).
void PlaceTwips(QWidget* w, int left, int top, int width, int height);

}  // namespace ui
