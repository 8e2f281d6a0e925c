#pragma once
// The run-time error number a call raises (0 when it raises none).
#include "platform/vb/VbError.h"

#include <functional>

inline long errorOf(const std::function<void()>& f) {
  try {
    f();
  } catch (const vb::VbError& e) {
    return e.Number;
  }
  return 0;
}
