#include "RecordsetBuffer.h"

#include "FieldType.h"

#include <algorithm>
#include <new>

namespace ado {

RecordsetBuffer::RecordsetBuffer(QList<FieldInfo> fields)
    : fields_(std::move(fields)), columns_(static_cast<int>(fields_.size())) {
  blocks_.reserve(kMaxBlocks);  // rows handed over are read through it while rows are appended
}

RecordsetBuffer::~RecordsetBuffer() {
  const int cols = columnCount();
  if (cols == 0) return;
  for (qsizetype r = 0; r < rows_; ++r) {
    QVariant* row = &cell(r, 0);
    for (int c = 0; c < cols; ++c) row[c].~QVariant();
  }
}

void RecordsetBuffer::reserve(qsizetype rows) {
  if (rows_ > 0 || !blocks_.empty() || rows <= 0) return;
  firstRows_ = size_t(rows);
  deleted_.reserve(size_t(rows));
}

qsizetype RecordsetBuffer::appendRow() {
  if (size_t(rows_) == capacity_) {
    // After the first block: 16 rows, then as many as all growth blocks before.
    const size_t grown = capacity_ - (blocks_.empty() ? 0 : firstRows_);
    const size_t rows = blocks_.empty() ? firstRows_ : std::max(grown, kGrowRows);
    const size_t cells = std::max<size_t>(1, rows * size_t(columnCount()));
    blocks_.emplace_back(static_cast<QVariant*>(::operator new(cells * sizeof(QVariant))));
    capacity_ += rows;
  }
  if (const int cols = columnCount(); cols > 0) {
    QVariant* row = &cell(rows_, 0);
    for (int c = 0; c < cols; ++c) new (row + c) QVariant();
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
