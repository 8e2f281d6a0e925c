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
  {
    std::lock_guard lock(mutex_);
    if (armed_) return false;
    if (!thread_.joinable()) thread_ = std::thread([this] { watch(); });
    armed_ = true;
    fired_ = false;
    socket_ = socket;
    deadline_ = std::chrono::steady_clock::now() + limit;
  }
  wake_.notify_all();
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
    if (!armed_) {
      wake_.wait(lock);
      continue;
    }
    // A new arm or disarm wakes the wait; only an armed deadline that passed cuts.
    if (wake_.wait_until(lock, deadline_) == std::cv_status::timeout && armed_ && !stop_ &&
        std::chrono::steady_clock::now() >= deadline_) {
      cut(socket_);
      fired_ = cut_ = true;
      armed_ = false;
    }
  }
}

}  // namespace ado
