#include "RecordsetBuffer.h"

#include "FieldType.h"

#include <algorithm>

namespace ado {

RecordsetBuffer::RecordsetBuffer(QList<FieldInfo> fields) : fields_(std::move(fields)) {}

void RecordsetBuffer::reserve(qsizetype rows) {
  if (rows_ > 0 || !blocks_.empty() || rows <= 0) return;
  firstShift_ = size_t(std::bit_width(size_t(rows - 1)));
  firstRows_ = size_t(1) << firstShift_;
  deleted_.reserve(size_t(rows));
}

qsizetype RecordsetBuffer::appendRow() {
  if (size_t(rows_) == capacity_) {
    // The next block holds as many rows as all before it (the first two: the first size).
    const size_t rows = blocks_.empty() ? firstRows_ : std::max(capacity_, firstRows_);
    blocks_.emplace_back(new QVariant[std::max<size_t>(1, rows * size_t(columnCount()))]);
    capacity_ += rows;
  }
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
