#pragma once
// The program's one handler of unforeseen errors. A routine traps the
// run-time error (vb::VbError) through the error protocol; anything else, and
// a run-time error no routine trapped, is a fault of the program: it ends
// here, is written to the program's error log and told to the user, once, and
// the program goes on with the next event instead of ending.
#include <QApplication>
#include <QString>
#include <exception>

namespace ui {

// Logs the error (through the error protocol's log, under `donde`) and tells
// the user in a message box.
void ErrorNoPrevisto(std::exception_ptr error, const QString& donde);

// The programs' application object: every event, and so every event handler
// of every window, is delivered under the handler of unforeseen errors.
class Aplicacion : public QApplication {
 public:
  Aplicacion(int& argc, char** argv);
  bool notify(QObject* receiver, QEvent* event) override;
};

}  // namespace ui
