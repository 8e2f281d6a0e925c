#include "GlobalState.h"

#include <QCoreApplication>

#include <vector>

namespace vb {

namespace {
std::vector<std::function<void()>>& resets() {
  static std::vector<std::function<void()>> r;
  return r;
}
}  // namespace

void registerStateReset(std::function<void()> reset) { resets().push_back(std::move(reset)); }

void resetState() {
  // Copied: a reset may make another layer's state, which registers anew.
  const std::vector<std::function<void()>> all = resets();
  for (auto it = all.rbegin(); it != all.rend(); ++it) (*it)();
}

void atApplicationEnd(bool& registered, void (*routine)()) {
  if (registered || !QCoreApplication::instance()) return;
  qAddPostRoutine(routine);
  registered = true;
}

}  // namespace vb
