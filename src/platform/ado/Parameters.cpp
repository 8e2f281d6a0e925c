#include "Parameters.h"

#include "AdoConstants.h"
#include "platform/vb/VbError.h"

namespace ado {

long Parameters::indexOf(const QString& name) const {
  for (qsizetype i = 0; i < items_.size(); ++i)
    if (items_.at(i).Name().compare(name, Qt::CaseInsensitive) == 0) return long(i);
  vb::Raise(adErrItemNotFound);
}

Parameter Parameters::Item(long index) const {
  if (index < 0 || index >= Count()) vb::Raise(adErrItemNotFound);
  return items_.at(index);
}

Parameter Parameters::Item(const QString& name) const { return items_.at(indexOf(name)); }

void Parameters::Append(const Parameter& parameter) {
  for (const Parameter& p : items_)
    if (p.sameAs(parameter)) vb::Raise(adErrInvalidArgument);
  items_.append(parameter);
}

void Parameters::Delete(long index) {
  if (index < 0 || index >= Count()) vb::Raise(adErrItemNotFound);
  items_.removeAt(index);
}

void Parameters::Delete(const QString& name) { items_.removeAt(indexOf(name)); }

}  // namespace ado
