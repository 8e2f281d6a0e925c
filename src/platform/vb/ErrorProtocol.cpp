#include "ErrorProtocol.h"

#include <new>
#include <stdexcept>
#include <utility>

namespace vb {

ErrorProtocol::ErrorProtocol(Handler handler) : handler_(std::move(handler)) {}

bool ErrorProtocol::run(const std::function<void()>& step) {
  if (left_) return false;
  for (;;) {
    try {
      step();
      return !left_;
    } catch (const VbError& e) {
      last_ = e;
    } catch (const std::bad_alloc&) {
      last_ = VbError(errOutOfMemory);
    } catch (const std::out_of_range& e) {
      last_ = VbError(errSubscriptOutOfRange, QString::fromUtf8(e.what()));
    } catch (const std::exception& e) {
      last_ = VbError(errInvalidProcCall, QString::fromUtf8(e.what()));
    } catch (...) {
      last_ = VbError(errInvalidProcCall);
    }
    const int answer = handler_ ? handler_(last_) : 0;
    if (answer == kRetry) continue;
    if (answer == kIgnore) return !left_;
    left_ = true;
    return false;
  }
}

}  // namespace vb
