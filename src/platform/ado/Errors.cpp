#include "Errors.h"

#include "AdoConstants.h"
#include "platform/vb/VbError.h"

namespace ado {

const Error& Errors::Item(long index) const {
  if (index < 0 || index >= Count()) vb::Raise(adErrItemNotFound);
  return items_.at(index);
}

}  // namespace ado
