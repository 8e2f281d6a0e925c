#include "Collection.h"

#include "platform/vb/VbError.h"

namespace common {

JsonValue Collection::Item(int index) const {
  if (index < 1 || index > Count()) vb::Raise(vb::errSubscriptOutOfRange);
  return items_[std::size_t(index - 1)];
}

}  // namespace common
