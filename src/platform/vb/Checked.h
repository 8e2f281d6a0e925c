#pragma once
// A computation where an overflow is an answer rather than a failure: the
// checks that refuse a figure the fixed-point range of amounts cannot hold
// (a typed amount, a product, a sum) run the usual checked arithmetic and
// get nullopt where it would raise error 6. Any other error still raises.
#include "VbError.h"

#include <optional>
#include <type_traits>
#include <utility>

namespace vb {

template <class F>
auto unlessOverflow(F&& computation) -> std::optional<std::invoke_result_t<F&>> {
  try {
    return computation();
  } catch (const VbError& e) {
    if (e.Number != errOverflow) throw;
    return std::nullopt;
  }
}

}  // namespace vb
