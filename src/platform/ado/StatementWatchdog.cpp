#include "StatementWatchdog.h"

#ifdef _WIN32
#include <winsock2.h>
#else
#include <sys/socket.h>
#endif

namespace ado {

namespace {

void cut(qintptr socket) {
#ifdef _WIN32
  ::shutdown(static_cast<SOCKET>(socket), SD_BOTH);
#else
  ::shutdown(static_cast<int>(socket), SHUT_RDWR);
#endif
}

}  // namespace

StatementWatchdog::~StatementWatchdog() {
  {
    std::lock_guard lock(mutex_);
    stop_ = true;
  }
  wake_.notify_all();
  if (thread_.joinable()) thread_.join();
}

bool StatementWatchdog::arm(qintptr socket, std::chrono::milliseconds limit) {
  if (socket < 0 || limit.count() <= 0) return false;
  const auto deadline = std::chrono::steady_clock::now() + limit;
  bool wake = false;
  {
    std::lock_guard lock(mutex_);
    if (armed_) return false;
    if (!thread_.joinable()) thread_ = std::thread([this] { watch(); });
    armed_ = true;
    fired_ = false;
    socket_ = socket;
    deadline_ = deadline;
    wake = deadline < wakeAt_;
  }
  if (wake) wake_.notify_all();
  return true;
}

bool StatementWatchdog::disarm() {
  std::lock_guard lock(mutex_);
  armed_ = false;
  const bool fired = fired_;
  fired_ = false;
  return fired;
}

void StatementWatchdog::watch() {
  std::unique_lock lock(mutex_);
  while (!stop_) {
    const auto now = std::chrono::steady_clock::now();
    if (armed_ && now >= deadline_) {
      cut(socket_);
      fired_ = cut_ = true;
      armed_ = false;
    }
    // Armed: up at the deadline. Disarmed: asleep until the last deadline
    // all the same (the next statement's comes later), then until woken.
    if (armed_)
      wakeAt_ = deadline_;
    else if (wakeAt_ <= now)
      wakeAt_ = std::chrono::steady_clock::time_point::max();
    if (wakeAt_ == std::chrono::steady_clock::time_point::max())
      wake_.wait(lock);
    else
      wake_.wait_until(lock, wakeAt_);
  }
}

}  // namespace ado
