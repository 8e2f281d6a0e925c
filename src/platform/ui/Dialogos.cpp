#include "Dialogos.h"

#include "platform/interaction/BusyScope.h"
#include "platform/interaction/MsgBox.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QEventLoop>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QWidget>
#include <QWindow>
#include <vector>

namespace ui {

namespace {

QMessageBox::StandardButton standardButton(int answer) {
  switch (answer) {
    case vbOK: return QMessageBox::Ok;
    case vbCancel: return QMessageBox::Cancel;
    case vbAbort: return QMessageBox::Abort;
    case vbRetry: return QMessageBox::Retry;
    case vbIgnore: return QMessageBox::Ignore;
    case vbYes: return QMessageBox::Yes;
    case vbNo: return QMessageBox::No;
    default: return QMessageBox::NoButton;
  }
}

QMessageBox::Icon icon(int buttons) {
  switch (buttons & 0x70) {
    case vbCritical: return QMessageBox::Critical;
    case vbQuestion: return QMessageBox::Question;
    case vbExclamation: return QMessageBox::Warning;
    case vbInformation: return QMessageBox::Information;
    default: return QMessageBox::NoIcon;
  }
}

// Prompts are plain text with CR LF line breaks.
QString shownText(const QString& prompt) {
  QString text = prompt;
  text.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
  return text;
}

// A floating notice (a frameless tool window, such as "Conectando Base de
// Datos") steps aside while a question is asked: otherwise the box is drawn
// over it with the notice's edges sticking out around the box. It comes
// back when the box closes.
class NoticesAside {
 public:
  NoticesAside() {
    for (QWidget* w : QApplication::topLevelWidgets()) {
      const Qt::WindowFlags f = w->windowFlags();
      if (w->isVisible() && (f & Qt::WindowType_Mask) == Qt::Tool && f.testFlag(Qt::FramelessWindowHint)) {
        hidden_.push_back(w);
        w->hide();
      }
    }
  }
  ~NoticesAside() {
    for (const QPointer<QWidget>& w : hidden_)
      if (w) w->show();
  }
  NoticesAside(const NoticesAside&) = delete;
  NoticesAside& operator=(const NoticesAside&) = delete;

 private:
  std::vector<QPointer<QWidget>> hidden_;
};

int showMessageBox(const QString& prompt, int buttons, const QString& title) {
  const NoticesAside aside;
  QMessageBox box(icon(buttons), title, shownText(prompt), QMessageBox::NoButton, QApplication::activeWindow());
  box.setTextFormat(Qt::PlainText);
  const std::vector<int> set = buttonSet(buttons);
  QPushButton* cancel = nullptr;
  for (int answer : set) {
    QPushButton* b = box.addButton(standardButton(answer));
    if (answer == vbCancel) cancel = b;
  }
  box.setDefaultButton(standardButton(defaultAnswer(buttons)));
  // Escape answers Cancel where there is one, OK on a lone OK button, and
  // nothing on the sets without either.
  if (cancel) {
    box.setEscapeButton(cancel);
  } else if (set.size() == 1) {
    box.setEscapeButton(box.button(QMessageBox::Ok));
  }
  if (buttons & vbSystemModal) box.setWindowFlag(Qt::WindowStaysOnTopHint);
  box.exec();
  const auto clicked = box.standardButton(box.clickedButton());
  for (int answer : set) {
    if (standardButton(answer) == clicked) return answer;
  }
  return cancel ? int(vbCancel) : set.front();
}

// Ends a local event loop when the watched window is hidden or destroyed.
class HideWatcher : public QObject {
 public:
  HideWatcher(QWidget* window, QEventLoop* loop) : window_(window), loop_(loop) {
    window->installEventFilter(this);
    connect(window, &QObject::destroyed, loop, &QEventLoop::quit);
  }
  bool eventFilter(QObject* watched, QEvent* event) override {
    // A minimised window gets a hide event too but stays visible.
    if (watched == window_ && event->type() == QEvent::Hide && !window_->isVisible()) loop_->quit();
    return false;
  }

 private:
  QWidget* window_;
  QEventLoop* loop_;
};

void placeOver(QWidget* window, QWidget* owner) {
  if (!owner) return;
  QWidget* top = owner->window();
  if (!top->windowHandle()) return;
  window->winId();  // creates the native window so it can be tied to its owner
  if (QWindow* handle = window->windowHandle()) handle->setTransientParent(top->windowHandle());
}

void showModalReal(QWidget* window, QWidget* owner) {
  if (!window->isWindow()) window->setWindowFlag(Qt::Window);
  placeOver(window, owner);
  if (auto* dialog = qobject_cast<QDialog*>(window)) {
    dialog->exec();
    return;
  }
  QPointer<QWidget> guard(window);
  const Qt::WindowModality previous = window->windowModality();
  if (window->isVisible()) window->hide();
  window->setWindowModality(Qt::ApplicationModal);
  QEventLoop loop;
  HideWatcher watcher(window, &loop);
  window->show();
  if (window->isVisible()) loop.exec(QEventLoop::DialogExec);
  if (guard) {
    guard->removeEventFilter(&watcher);
    guard->setWindowModality(previous);
  }
}

void showModalScripted(QWidget* window) {
  Script::recordModal(window->windowTitle(), window->objectName());
  std::function<void(QWidget*)> handler = Script::takeModalHandler();
  QPointer<QWidget> guard(window);
  if (!window->isWindow()) window->setWindowFlag(Qt::Window);
  window->show();
  if (handler) handler(window);
  if (guard && guard->isVisible()) guard->close();
}

QString showInputBox(const QString& prompt, const QString& title, const QString& defaultText, bool secret) {
  QInputDialog dialog(QApplication::activeWindow());
  dialog.setWindowTitle(title);
  dialog.setLabelText(shownText(prompt));
  dialog.setTextEchoMode(secret ? QLineEdit::Password : QLineEdit::Normal);
  dialog.setTextValue(defaultText);
  return dialog.exec() == QDialog::Accepted ? dialog.textValue() : QString();
}

QObject* windowOf(QObject* o) {
  return o && o->isWidgetType() ? static_cast<QWidget*>(o)->window() : o;
}

// The window work without a window of its own holds: the active one, less a
// floating tool window (the notice itself), which stands for its owner.
QObject* activeWindow() {
  QWidget* top = QApplication::activeWindow();
  if (top && top->windowType() == Qt::Tool) top = top->parentWidget() ? top->parentWidget()->window() : nullptr;
  return top;
}

}  // namespace

void installQtDialogs() {
  setPresenter({showMessageBox, showInputBox});
  setBusyWindows({windowOf, activeWindow});
}

void ShowModal(QWidget* window, QWidget* owner) {
  if (!window) return;
  if (Script::enabled()) {
    showModalScripted(window);
  } else {
    showModalReal(window, owner);
  }
}

}  // namespace ui
