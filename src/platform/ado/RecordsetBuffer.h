#pragma once
// The rows of a client-side recordset: the columns and every value, row after
// row. Values stay as the driver gave them (a null QVariant for a database
// null) and become vb::Variant only when read.
//
// The rows sit in blocks: the first as large as the rows reserved (16 when
// none), the next ones doubling in size (16, 16, 32, 64...), so that reading
// a result of unknown length never moves the rows already read nor asks for
// much more than twice the memory. A row's values are made null when the row
// is appended, not when its block is allocated: they are written while still
// in the processor's cache, and a block's unused rows are never touched.
//
// Rows already appended may be read on another thread while more are
// appended, once handed over through a lock (see
// ConnectionCore::HandOverScope): their values (value(), columnCount()) stay
// where they are and the table of blocks never moves. The columns, the row
// count and the deleted marks are the appending thread's alone until it is
// done.
#include "FieldInfo.h"

#include <QList>
#include <QVariant>
#include <bit>
#include <memory>
#include <vector>

namespace ado {

class RecordsetBuffer : public std::enable_shared_from_this<RecordsetBuffer> {
 public:
  explicit RecordsetBuffer(QList<FieldInfo> fields = {});
  ~RecordsetBuffer();
  RecordsetBuffer(const RecordsetBuffer&) = delete;
  RecordsetBuffer& operator=(const RecordsetBuffer&) = delete;

  const QList<FieldInfo>& fields() const { return fields_; }
  FieldInfo& field(int column) { return fields_[column]; }
  int columnCount() const { return columns_; }
  // Rows stored, deleted ones included.
  qsizetype rowCount() const { return rows_; }

  const QVariant& value(qsizetype row, int column) const { return cell(row, column); }
  void setValue(qsizetype row, int column, QVariant v) { cell(row, column) = std::move(v); }
  // The cell itself, to be written in place while the rows are read in.
  QVariant& at(qsizetype row, int column) { return cell(row, column); }

  // Appends a row of nulls and returns its number.
  qsizetype appendRow();
  // Room for that many rows in the first block; only before the first row.
  void reserve(qsizetype rows);

  bool isDeleted(qsizetype row) const { return deleted_[size_t(row)]; }
  void markDeleted(qsizetype row) { deleted_[size_t(row)] = true; }

  // First column of that name, without regard to case; -1 when none.
  int indexOf(const QString& name) const;

  // Gives columns read without a declared type the type of their values.
  void settleValueTypes();

 private:
  static constexpr size_t kGrowShift = 4;
  static constexpr size_t kGrowRows = size_t(1) << kGrowShift;
  // The first block and growth blocks for any row number a qsizetype holds.
  static constexpr size_t kMaxBlocks = 2 + 64 - kGrowShift;

  // Past the first block, growth block k (from 0) starts kGrowRows << (k - 1)
  // rows after it (k > 0) and holds as many rows.
  QVariant& cell(qsizetype row, int column) const {
    const size_t cols = size_t(columnCount());
    size_t r = size_t(row);
    if (r < firstRows_) return blocks_[0].get()[r * cols + size_t(column)];
    r -= firstRows_;
    size_t block = 0;
    if (r >= kGrowRows) {
      block = size_t(std::bit_width(r >> kGrowShift));
      r -= kGrowRows << (block - 1);
    }
    return blocks_[1 + block].get()[r * cols + size_t(column)];
  }

  QList<FieldInfo> fields_;
  int columns_ = 0;  // the rows' width: read by cell() without touching fields_
  size_t firstRows_ = kGrowRows;
  // Storage only: the values of the rows appended live there.
  struct FreeBlock {
    void operator()(QVariant* block) const { ::operator delete(static_cast<void*>(block)); }
  };
  std::vector<std::unique_ptr<QVariant, FreeBlock>> blocks_;
  size_t capacity_ = 0;  // rows the blocks hold
  std::vector<bool> deleted_;
  qsizetype rows_ = 0;
};

}  // namespace ado
