#include "OpenTransactions.h"

#include <map>
#include <mutex>

namespace vb {

namespace {
std::mutex gMutex;
std::map<std::thread::id, int>& open() {
  static std::map<std::thread::id, int> threads;
  return threads;
}
}  // namespace

void OpenTransactions::began(std::thread::id thread) {
  std::lock_guard<std::mutex> lock(gMutex);
  ++open()[thread];
}

void OpenTransactions::ended(std::thread::id thread) {
  std::lock_guard<std::mutex> lock(gMutex);
  const auto it = open().find(thread);
  if (it != open().end() && --it->second <= 0) open().erase(it);
}

bool OpenTransactions::onThisThread() {
  std::lock_guard<std::mutex> lock(gMutex);
  return open().contains(std::this_thread::get_id());
}

}  // namespace vb
