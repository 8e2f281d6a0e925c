#pragma once
// Bounds the wait for a server that stops answering. A PostgreSQL server
// whose processes are frozen keeps its sockets open: the client library then
// waits for an answer forever, and neither the server's statement time-out
// (the server must run to enforce it) nor TCP keep-alives (answered by the
// server's kernel) end the wait. The watchdog, on a thread of its own, shuts
// the connection's socket down once the limit passes; the blocked call then
// returns at once with the link broken, and the lost-connection path runs.
#include <QtGlobal>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace ado {

class StatementWatchdog {
 public:
  StatementWatchdog() = default;
  ~StatementWatchdog();
  StatementWatchdog(const StatementWatchdog&) = delete;
  StatementWatchdog& operator=(const StatementWatchdog&) = delete;

  // Watches `socket` while a statement runs: shut down for reading and
  // writing when the statement has not ended within `limit`. A limit of 0 or
  // less, or an invalid socket, watches nothing; so does an arm while armed
  // (the outer limit holds). True when this call armed.
  bool arm(qintptr socket, std::chrono::milliseconds limit);
  // The statement ended. True when the watchdog had cut the socket.
  bool disarm();
  // The socket was cut (it stays so: the link is gone for good).
  bool hasCut() {
    std::lock_guard lock(mutex_);
    return cut_;
  }

  // Arms for the life of the scope.
  class Scope {
   public:
    Scope(StatementWatchdog* w, qintptr socket, std::chrono::milliseconds limit)
        : w_(w && w->arm(socket, limit) ? w : nullptr) {}
    ~Scope() {
      if (w_) w_->disarm();
    }
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

   private:
    StatementWatchdog* w_;
  };

 private:
  void watch();

  std::mutex mutex_;
  std::condition_variable wake_;
  std::thread thread_;  // started on the first arm
  bool stop_ = false;
  bool armed_ = false;
  bool fired_ = false;
  bool cut_ = false;
  qintptr socket_ = -1;
  std::chrono::steady_clock::time_point deadline_;
  // When the watching thread wakes next on its own (max: only when woken).
  // An arm whose deadline is no earlier lets it sleep on: statements follow
  // one another by the thousand, and waking a thread for each cost more than
  // many of them.
  std::chrono::steady_clock::time_point wakeAt_ = std::chrono::steady_clock::time_point::max();
};

}  // namespace ado
