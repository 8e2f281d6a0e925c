#include "RecordsetBuffer.h"

#include "FieldType.h"

namespace ado {

RecordsetBuffer::RecordsetBuffer(QList<FieldInfo> fields) : fields_(std::move(fields)) {}

qsizetype RecordsetBuffer::appendRow() {
  values_.resize(values_.size() + size_t(columnCount()));
  deleted_.push_back(false);
  return rows_++;
}

int RecordsetBuffer::indexOf(const QString& name) const {
  for (int i = 0; i < columnCount(); ++i)
    if (fields_[i].name.compare(name, Qt::CaseInsensitive) == 0) return i;
  return -1;
}

void RecordsetBuffer::settleValueTypes() {
  for (int c = 0; c < columnCount(); ++c) {
    FieldInfo& f = fields_[c];
    if (!f.typeFromValues) continue;
    for (qsizetype r = 0; r < rows_; ++r) {
      const QVariant& v = value(r, c);
      if (!v.isNull()) {
        FieldType::fromValue(v, f);
        break;
      }
    }
  }
}

}  // namespace ado
