#pragma once
// A recordset's Sort text, as ADO takes it: "COL [ASC|DESC], COL2 ...", names
// optionally [bracketed]. Nulls come first in ascending order; texts compare
// without regard to case and trailing blanks. An unknown column raises 3265.
#include <QString>
#include <vector>

namespace ado {

class RecordsetBuffer;

class RecordsetSort {
 public:
  RecordsetSort(const QString& text, const RecordsetBuffer& buffer);
  // Orders the rows (stable: equal rows keep their order).
  void apply(std::vector<qsizetype>& rows) const;

 private:
  struct Key {
    int column;
    bool descending;
  };
  const RecordsetBuffer& buffer_;
  std::vector<Key> keys_;
};

}  // namespace ado
