#include "Fields.h"

#include "RecordsetState.h"

namespace ado {

long Fields::Count() const { return state_->columnCount(); }
Field Fields::Item(int index) const { return Field(state_, state_->column(long(index))); }
Field Fields::Item(const QString& name) const { return Field(state_, state_->column(name)); }

}  // namespace ado
