#pragma once
// The rows of a client-side recordset: the columns and every value, row after
// row, in one flat vector. Values stay as the driver gave them (a null
// QVariant for a database null) and become vb::Variant only when read.
#include "FieldInfo.h"

#include <QList>
#include <QVariant>
#include <vector>

namespace ado {

class RecordsetBuffer {
 public:
  explicit RecordsetBuffer(QList<FieldInfo> fields = {});

  const QList<FieldInfo>& fields() const { return fields_; }
  FieldInfo& field(int column) { return fields_[column]; }
  int columnCount() const { return static_cast<int>(fields_.size()); }
  // Rows stored, deleted ones included.
  qsizetype rowCount() const { return rows_; }

  const QVariant& value(qsizetype row, int column) const { return values_[index(row, column)]; }
  void setValue(qsizetype row, int column, QVariant v) { values_[index(row, column)] = std::move(v); }

  // Appends a row of nulls and returns its number.
  qsizetype appendRow();
  void reserve(qsizetype rows) { values_.reserve(size_t(rows) * size_t(columnCount())); }

  bool isDeleted(qsizetype row) const { return deleted_[size_t(row)]; }
  void markDeleted(qsizetype row) { deleted_[size_t(row)] = true; }

  // First column of that name, without regard to case; -1 when none.
  int indexOf(const QString& name) const;

  // Gives columns read without a declared type the type of their values.
  void settleValueTypes();

 private:
  size_t index(qsizetype row, int column) const { return size_t(row) * size_t(columnCount()) + size_t(column); }

  QList<FieldInfo> fields_;
  std::vector<QVariant> values_;
  std::vector<bool> deleted_;
  qsizetype rows_ = 0;
};

}  // namespace ado
