#include "MsgBox.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QEventLoop>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QWindow>
#include <algorithm>
#include <deque>

namespace ui {

namespace {

struct State {
  QString appTitle;
  bool scripted = false;
  std::deque<int> answers;
  std::deque<QString> inputs;
  std::deque<std::function<void(QWidget*)>> modalHandlers;
  std::vector<Asked> asked;
};

State& state() {
  static State s;
  return s;
}

QString effectiveTitle(const QString& title) { return title.isEmpty() ? AppTitle() : title; }

// The answers of each button set, in the order the buttons are shown.
std::vector<int> buttonSet(int buttons) {
  switch (buttons & 0x0F) {
    case vbOKCancel: return {vbOK, vbCancel};
    case vbAbortRetryIgnore: return {vbAbort, vbRetry, vbIgnore};
    case vbYesNoCancel: return {vbYes, vbNo, vbCancel};
    case vbYesNo: return {vbYes, vbNo};
    case vbRetryCancel: return {vbRetry, vbCancel};
    default: return {vbOK};
  }
}

// The default button's answer; a default beyond the set falls back to the
// first button, as the system's message box does.
int defaultAnswer(int buttons) {
  const std::vector<int> set = buttonSet(buttons);
  const std::size_t index = static_cast<std::size_t>((buttons >> 8) & 0x03);
  return index < set.size() ? set[index] : set.front();
}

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
  State& s = state();
  Asked a;
  a.kind = Asked::Modal;
  a.title = window->windowTitle();
  a.objectName = window->objectName();
  s.asked.push_back(a);
  std::function<void(QWidget*)> handler;
  if (!s.modalHandlers.empty()) {
    handler = std::move(s.modalHandlers.front());
    s.modalHandlers.pop_front();
  }
  QPointer<QWidget> guard(window);
  if (!window->isWindow()) window->setWindowFlag(Qt::Window);
  window->show();
  if (handler) handler(window);
  if (guard && guard->isVisible()) guard->close();
}

}  // namespace

void SetAppTitle(const QString& title) { state().appTitle = title; }

QString AppTitle() {
  const QString& t = state().appTitle;
  return t.isEmpty() ? QCoreApplication::applicationName() : t;
}

int MsgBox(const QString& prompt, int buttons, const QString& title) {
  const QString shownTitle = effectiveTitle(title);
  State& s = state();
  if (!s.scripted) return showMessageBox(prompt, buttons, shownTitle);
  int answer = defaultAnswer(buttons);
  if (!s.answers.empty()) {
    answer = s.answers.front();
    s.answers.pop_front();
    // Most likely a script out of step with the questions asked.
    const std::vector<int> set = buttonSet(buttons);
    if (std::find(set.begin(), set.end(), answer) == set.end()) {
      qWarning("MsgBox script: answer %d is no button of \"%s\"", answer, qUtf8Printable(prompt));
    }
  }
  s.asked.push_back({Asked::Message, shownTitle, prompt, buttons, QString::number(answer), {}});
  return answer;
}

namespace {
QString inputBox(const QString& prompt, const QString& title, const QString& defaultText, QLineEdit::EchoMode echo) {
  const QString shownTitle = effectiveTitle(title);
  State& s = state();
  if (!s.scripted) {
    QInputDialog dialog(QApplication::activeWindow());
    dialog.setWindowTitle(shownTitle);
    dialog.setLabelText(shownText(prompt));
    dialog.setTextEchoMode(echo);
    dialog.setTextValue(defaultText);
    return dialog.exec() == QDialog::Accepted ? dialog.textValue() : QString();
  }
  QString answer;
  if (!s.inputs.empty()) {
    answer = s.inputs.front();
    s.inputs.pop_front();
  }
  s.asked.push_back({Asked::Input, shownTitle, prompt, 0, answer, {}});
  return answer;
}
}  // namespace

QString InputBox(const QString& prompt, const QString& title, const QString& defaultText) {
  return inputBox(prompt, title, defaultText, QLineEdit::Normal);
}

QString InputBoxClave(const QString& prompt, const QString& title) {
  return inputBox(prompt, title, {}, QLineEdit::Password);
}

void ShowModal(QWidget* window, QWidget* owner) {
  if (!window) return;
  if (state().scripted) {
    showModalScripted(window);
  } else {
    showModalReal(window, owner);
  }
}

void Script::enable() {
  clear();
  state().scripted = true;
}

void Script::disable() {
  clear();
  state().scripted = false;
}

bool Script::enabled() { return state().scripted; }

void Script::answer(int msgBoxResult) { state().answers.push_back(msgBoxResult); }

void Script::answerInput(const QString& text) { state().inputs.push_back(text); }

void Script::onModal(std::function<void(QWidget*)> handler) { state().modalHandlers.push_back(std::move(handler)); }

const std::vector<Asked>& Script::asked() { return state().asked; }

QStringList Script::prompts() {
  QStringList out;
  for (const Asked& a : state().asked) {
    if (a.kind != Asked::Modal) out << a.prompt;
  }
  return out;
}

int Script::pending() {
  const State& s = state();
  return int(s.answers.size() + s.inputs.size() + s.modalHandlers.size());
}

void Script::clear() {
  State& s = state();
  s.answers.clear();
  s.inputs.clear();
  s.modalHandlers.clear();
  s.asked.clear();
}

}  // namespace ui
