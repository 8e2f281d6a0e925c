#pragma once
// Sizing a command bar and sending it mouse events as the window system
// does, at points in twips: used by the bar tests and the sample renderer.
#include "commandbar/widgets/UtilCor.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPointF>
#include <QResizeEvent>

namespace bartest {

// Sizes the bar in pixels; a hidden widget gets its resize event only when
// shown, so it is sent here.
inline void Medir(QWidget& w, int width, int height) {
  const QSize old = w.size();
  w.resize(width, height);
  QResizeEvent e(w.size(), old);
  QApplication::sendEvent(&w, &e);
}

// Mouse events as the window system delivers them, at a point in twips.
inline QPointF Pixel(const QPointF& twips) { return twips / 15.0; }

inline void Mover(QWidget* w, const QPointF& twips) {
  QMouseEvent e(QEvent::MouseMove, Pixel(twips), w->mapToGlobal(Pixel(twips)), Qt::NoButton, Qt::NoButton,
                Qt::NoModifier);
  QApplication::sendEvent(w, &e);
}

inline void Clic(QWidget* w, const QPointF& twips) {
  QMouseEvent press(QEvent::MouseButtonPress, Pixel(twips), w->mapToGlobal(Pixel(twips)), Qt::LeftButton,
                    Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(w, &press);
  QMouseEvent release(QEvent::MouseButtonRelease, Pixel(twips), w->mapToGlobal(Pixel(twips)), Qt::LeftButton,
                      Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(w, &release);
}

// Centre of a slot's tile.
inline QPointF Centro(const commandbar::UtilCor& bar, int slot) { return bar.Partes(slot).PicItem.rect.center(); }

}  // namespace bartest
