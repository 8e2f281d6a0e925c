#include "Field.h"

#include "FieldType.h"
#include "RecordsetBuffer.h"
#include "RecordsetState.h"
#include "platform/vb/Variant.h"

namespace ado {

namespace {
const FieldInfo& info(const RecordsetState* s, int column) {
  s->requireOpen();
  return s->buf->fields()[column];
}
}  // namespace

QString Field::Name() const { return info(state_, column_).name; }
int Field::Type() const { return info(state_, column_).type; }
long Field::DefinedSize() const { return info(state_, column_).definedSize; }
int Field::Precision() const { return info(state_, column_).precision; }
int Field::NumericScale() const { return qMax(info(state_, column_).numericScale, 0); }

long Field::ActualSize() const { return FieldType::actualSize(state_->raw(column_), info(state_, column_)); }

long Field::Attributes() const {
  const FieldInfo& f = info(state_, column_);
  long a = 0;
  if (state_->lockType != adLockReadOnly) a |= adFldUpdatable;
  if (f.nullable) a |= adFldIsNullable | adFldMayBeNull;
  if (FieldType::isLong(f.type)) a |= adFldLong;
  else if (!FieldType::isText(f.type) || f.type == adChar || f.type == adWChar) a |= adFldFixed;
  return a;
}

vb::Variant Field::Value() const { return state_->value(column_); }
void Field::setValue(const vb::Variant& v) { state_->setValue(column_, v); }
vb::Variant Field::OriginalValue() const { return state_->originalValue(column_); }
QByteArray Field::bytes() const { return state_->raw(column_).toByteArray(); }

}  // namespace ado
