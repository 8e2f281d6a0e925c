#pragma once
// Message box, input box and modal showing. Every one of them goes through
// this service, so that tests can answer them from a script and read back
// what was asked; otherwise the presenter the window layer installs shows
// them (platform/ui/Dialogos.h). The service itself needs no widget, so the
// data layer and the headless parts can ask through it.
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

class QWidget;

namespace ui {

// Button sets, icons and defaults, as the numbers the callers pass.
enum MsgBoxStyle : int {
  vbOKOnly = 0,
  vbOKCancel = 1,
  vbAbortRetryIgnore = 2,
  vbYesNoCancel = 3,
  vbYesNo = 4,
  vbRetryCancel = 5,
  vbCritical = 16,
  vbQuestion = 32,
  vbExclamation = 48,
  vbInformation = 64,
  vbDefaultButton1 = 0,
  vbDefaultButton2 = 256,
  vbDefaultButton3 = 512,
  vbApplicationModal = 0,
  vbSystemModal = 4096,
};

// Answers.
enum MsgBoxResult : int { vbOK = 1, vbCancel = 2, vbAbort = 3, vbRetry = 4, vbIgnore = 5, vbYes = 6, vbNo = 7 };

// The answers of a button set, in the order the buttons are shown.
std::vector<int> buttonSet(int buttons);
// The default button's answer; a default beyond the set falls back to the
// first button, as the system's message box does.
int defaultAnswer(int buttons);

// Title used when a caller passes none (the program's name).
void SetAppTitle(const QString& title);
QString AppTitle();

// Shows a message box; returns the answer (1..7).
int MsgBox(const QString& prompt, int buttons = vbOKOnly, const QString& title = {});

// Shows an input box; returns the text typed, or "" when cancelled.
QString InputBox(const QString& prompt, const QString& title = {}, const QString& defaultText = {});
// The same for a secret: what is typed is not shown.
QString InputBoxClave(const QString& prompt, const QString& title = {});

// How questions reach the user when no script answers them: set once by the
// window layer. Without one (a program with no windows) a message is
// logged and takes its default answer, an input box gives "".
struct Presenter {
  std::function<int(const QString& prompt, int buttons, const QString& title)> message;
  std::function<QString(const QString& prompt, const QString& title, const QString& defaultText, bool secret)> input;
};
void setPresenter(Presenter presenter);

// What a dialog asked, as a test reads it back.
struct Asked {
  enum Kind { Message, Input, Modal } kind = Message;
  QString title;
  QString prompt;
  int buttons = 0;
  QString answer;  // the number (message), the text (input) or "" (modal)
  QString objectName;  // modal windows: the window's object name
};

// Test scripting: once enabled, no real dialog is shown. Message boxes take
// the queued answers in order (the default button when none is queued),
// input boxes the queued texts ("" when none), and modal windows are handed
// to the queued handlers (a window with no handler is just closed). A
// scripted modal window is shown, handed to its handler, and closed after
// the handler when it is still visible. Enabling or disabling starts afresh.
class Script {
 public:
  static void enable();
  static void disable();
  static bool enabled();
  static void answer(int msgBoxResult);
  static void answerInput(const QString& text);
  static void onModal(std::function<void(QWidget*)> handler);
  static const std::vector<Asked>& asked();
  static QStringList prompts();  // prompts of every message and input box, in order
  static void clear();           // forget asked dialogs and pending answers
  static int pending();          // queued answers, texts and handlers not used yet
  // For the modal showing of the window layer: records a modal window asked
  // for, and hands over the next queued handler (empty when none is queued).
  static void recordModal(const QString& title, const QString& objectName);
  static std::function<void(QWidget*)> takeModalHandler();
};

}  // namespace ui
