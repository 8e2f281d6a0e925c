#pragma once
// The one way a routine traps its errors. Each step runs inside run(); when it
// raises, the handler (an error dialog) is asked: the answer 4 repeats the
// failing step, 5 goes on with the next step, any other leaves the routine
// (every later run() is skipped and returns false).
//
//   vb::ErrorProtocol e(handler);
//   e.run([&] { step1(); });
//   if (!e.run([&] { step2(); })) return;
#include "VbError.h"

#include <functional>

namespace vb {

class ErrorProtocol {
 public:
  // Answer of the error dialog for the error; 4 retry, 5 ignore, else leave.
  using Handler = std::function<int(const VbError&)>;
  static constexpr int kRetry = 4;
  static constexpr int kIgnore = 5;
  // The handler of a routine whose every step goes on after a failure; the
  // last failure stays readable in lastError().
  static int ignore(const VbError&) { return kIgnore; }

  explicit ErrorProtocol(Handler handler);

  // Runs the step unless the routine was left; false once the routine is left.
  bool run(const std::function<void()>& step);

  bool left() const { return left_; }
  // The last error trapped (Number 0 when none).
  const VbError& lastError() const { return last_; }
  // Leaves the routine without an error (as an Exit Sub from a step).
  void leave() { left_ = true; }

 private:
  Handler handler_;
  bool left_ = false;
  VbError last_;
};

}  // namespace vb
