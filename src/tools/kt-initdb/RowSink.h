#pragma once
// Receives generated rows table by table: begin() names the table and its
// columns, row() gives one value per column, end() closes the table.
#include <QList>
#include <QString>
#include <QStringList>

namespace vb {
class Variant;
}

namespace initdb {

class RowSink {
 public:
  virtual ~RowSink() = default;
  virtual void begin(const QString& table, const QStringList& columns) = 0;
  virtual void row(const QList<vb::Variant>& values) = 0;
  virtual void end() = 0;
};

}  // namespace initdb
