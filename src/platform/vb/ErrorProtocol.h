#pragma once
// The one way a routine traps its errors. Each step runs inside run(); when it
// raises, the handler (an error dialog) is asked: the answer 4 repeats the
// failing step, 5 goes on with the next step, any other leaves the routine
// (every later run() is skipped and returns false).
//
//   vb::ErrorProtocol e(handler);
//   e.run([&] { step1(); });
//   if (!e.run([&] { step2(); })) return;
//
// Only the run-time error (VbError) is trapped. Anything else is a fault of
// the program, not of the step: it goes on up to the program's one handler of
// unforeseen errors, which logs it and tells the user.
//
// A routine whose every step goes on after a failure (resume next) passes
// `ignore`: each error it passes over is written once to the program's error
// log, under the routine's name, so that a skipped step is never silent.
//
//   vb::ErrorProtocol pasos(vb::ErrorProtocol::ignore);
#include "VbError.h"

#include <QString>
#include <functional>
#include <source_location>
#include <vector>

namespace vb {

class ErrorProtocol {
 public:
  // Answer of the error dialog for the error; 4 retry, 5 ignore, else leave.
  using Handler = std::function<int(const VbError&)>;
  static constexpr int kRetry = 4;
  static constexpr int kIgnore = 5;

  // The resume-next mode: every step goes on after a failure, the failure is
  // logged and the last one stays readable in lastError().
  struct ResumeNext {};
  static constexpr ResumeNext ignore{};

  explicit ErrorProtocol(Handler handler);
  // The routine's name is taken from where the protocol is made.
  explicit ErrorProtocol(ResumeNext, std::source_location where = std::source_location::current());
  ErrorProtocol(ResumeNext, QString routine);

  // Runs the step unless the routine was left; false once the routine is left.
  bool run(const std::function<void()>& step);

  bool left() const { return left_; }
  // The last error trapped (Number 0 when none).
  const VbError& lastError() const { return last_; }
  // Leaves the routine without an error (as an Exit Sub from a step).
  void leave() { left_ = true; }

  // The program's error log: one line per call, the routine and what
  // happened. The programs send it to their error log file; until one is
  // set, the lines go to Qt's warning output.
  using Log = std::function<void(const QString& routine, const QString& message)>;
  static void setLog(Log log);
  static void log(const QString& routine, const QString& message);
  // "Error (n) description", the way the error dialogs word it.
  static void log(const QString& routine, const VbError& err);

  // "Namespace::Class::Routine" out of a compiler's full function name.
  static QString routineName(const char* functionName);

 private:
  Handler handler_;
  bool left_ = false;
  VbError last_;
  bool resumeNext_ = false;
  QString routine_;
  // The errors the resume-next mode has logged already (number, description).
  std::vector<std::pair<long, QString>> logged_;
};

}  // namespace vb
