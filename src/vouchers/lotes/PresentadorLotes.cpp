#include "vouchers/lotes/PresentadorLotes.h"

namespace lotes {

namespace {
PresentadorLotes& actual() {
  static PresentadorLotes p;
  return p;
}
}  // namespace

void setPresentador(PresentadorLotes presentador) { actual() = std::move(presentador); }
const PresentadorLotes& presentador() { return actual(); }

}  // namespace lotes
