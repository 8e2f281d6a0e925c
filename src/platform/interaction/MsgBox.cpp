#include "MsgBox.h"

#include "BusyScope.h"

#include <QCoreApplication>
#include <algorithm>
#include <deque>

namespace ui {

namespace {

struct AskState {
  Presenter presenter;
  QString appTitle;
  bool scripted = false;
  std::deque<int> answers;
  std::deque<QString> inputs;
  std::deque<std::function<void(QWidget*)>> modalHandlers;
  std::vector<Asked> asked;
};

AskState& askState() {
  static AskState s;
  return s;
}

QString effectiveTitle(const QString& title) { return title.isEmpty() ? AppTitle() : title; }

}  // namespace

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

int defaultAnswer(int buttons) {
  const std::vector<int> set = buttonSet(buttons);
  const std::size_t index = static_cast<std::size_t>((buttons >> 8) & 0x03);
  return index < set.size() ? set[index] : set.front();
}

void SetAppTitle(const QString& title) { askState().appTitle = title; }

QString AppTitle() {
  const QString& t = askState().appTitle;
  return t.isEmpty() ? QCoreApplication::applicationName() : t;
}

namespace {
int msgBox(const QString& prompt, int buttons, const QString& title) {
  const QString shownTitle = effectiveTitle(title);
  AskState& s = askState();
  if (!s.scripted) {
    if (s.presenter.message) return s.presenter.message(prompt, buttons, shownTitle);
    qWarning("%s: %s", qUtf8Printable(shownTitle), qUtf8Printable(prompt));
    return defaultAnswer(buttons);
  }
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
}  // namespace

// A question asked from a job's worker is asked on the window's thread: a
// dialog must not be built elsewhere, and the script is the window's.
int MsgBox(const QString& prompt, int buttons, const QString& title) {
  int answer = 0;
  runOnUi([&] { answer = msgBox(prompt, buttons, title); });
  return answer;
}

namespace {
QString inputBox(const QString& prompt, const QString& title, const QString& defaultText, bool secret) {
  const QString shownTitle = effectiveTitle(title);
  AskState& s = askState();
  if (!s.scripted) {
    if (s.presenter.input) return s.presenter.input(prompt, shownTitle, defaultText, secret);
    qWarning("%s: %s", qUtf8Printable(shownTitle), qUtf8Printable(prompt));
    return {};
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
  QString answer;
  runOnUi([&] { answer = inputBox(prompt, title, defaultText, false); });
  return answer;
}

QString InputBoxClave(const QString& prompt, const QString& title) {
  QString answer;
  runOnUi([&] { answer = inputBox(prompt, title, {}, true); });
  return answer;
}

void setPresenter(Presenter presenter) { askState().presenter = std::move(presenter); }

void Script::enable() {
  clear();
  askState().scripted = true;
}

void Script::disable() {
  clear();
  askState().scripted = false;
}

bool Script::enabled() { return askState().scripted; }

void Script::answer(int msgBoxResult) { askState().answers.push_back(msgBoxResult); }

void Script::answerInput(const QString& text) { askState().inputs.push_back(text); }

void Script::onModal(std::function<void(QWidget*)> handler) { askState().modalHandlers.push_back(std::move(handler)); }

const std::vector<Asked>& Script::asked() { return askState().asked; }

QStringList Script::prompts() {
  QStringList out;
  for (const Asked& a : askState().asked) {
    if (a.kind != Asked::Modal) out << a.prompt;
  }
  return out;
}

int Script::pending() {
  const AskState& s = askState();
  return int(s.answers.size() + s.inputs.size() + s.modalHandlers.size());
}

void Script::recordModal(const QString& title, const QString& objectName) {
  Asked a;
  a.kind = Asked::Modal;
  a.title = title;
  a.objectName = objectName;
  askState().asked.push_back(a);
}

std::function<void(QWidget*)> Script::takeModalHandler() {
  AskState& s = askState();
  if (s.modalHandlers.empty()) return {};
  std::function<void(QWidget*)> handler = std::move(s.modalHandlers.front());
  s.modalHandlers.pop_front();
  return handler;
}

void Script::clear() {
  AskState& s = askState();
  s.answers.clear();
  s.inputs.clear();
  s.modalHandlers.clear();
  s.asked.clear();
}

}  // namespace ui
