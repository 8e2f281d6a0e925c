#include "KeyPreview.h"

#include "VbInput.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QWidget>

namespace ui {

namespace {

class KeyPreviewFilter : public QObject {
 public:
  KeyPreviewFilter(QWidget* window, KeyPreviewHandler handler)
      : QObject(window), window_(window), handler_(std::move(handler)) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::KeyPress || !watched->isWidgetType()) return false;
    auto* w = static_cast<QWidget*>(watched);
    if (w != window_ && !window_->isAncestorOf(w)) return false;
    // A key not taken by its receiver travels up to the parents: act once.
    auto* key = static_cast<QKeyEvent*>(event);
    if (key == last_ && receiver_ && w != receiver_ && w->isAncestorOf(receiver_)) return false;
    last_ = key;
    receiver_ = w;
    int keyCode = VbKeyCode(*key);
    handler_(keyCode, VbShift(key->modifiers()));
    return false;
  }

 private:
  QWidget* window_;
  KeyPreviewHandler handler_;
  const QKeyEvent* last_ = nullptr;
  QPointer<QWidget> receiver_;
};

}  // namespace

void InstallKeyPreview(QWidget* window, KeyPreviewHandler handler) {
  qApp->installEventFilter(new KeyPreviewFilter(window, std::move(handler)));
}

}  // namespace ui
