#pragma once
// The threads that have a database transaction open. The database layer
// tells when a connection's transaction begins and ends; the event layer asks
// before it lets pending events run, since an event served then would start
// the user's next action inside the open transaction (and keep its locks while
// the user acts).
#include <thread>

namespace vb {

class OpenTransactions {
 public:
  // A transaction of a connection serving `thread` began / ended.
  static void began(std::thread::id thread);
  static void ended(std::thread::id thread);
  // The calling thread has one open.
  static bool onThisThread();
};

}  // namespace vb
