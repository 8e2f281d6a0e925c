#pragma once
// A recordset's Fields collection: by index (0-based) or by name. Names
// compare without regard to case and, when a query returns two columns of the
// same name, the first one answers, as in ADO. A missing one raises 3265.
#include "Field.h"

namespace ado {

class Fields {
 public:
  long Count() const;
  Field Item(int index) const;
  Field Item(long index) const { return Item(int(index)); }
  Field Item(const QString& name) const;
  Field Item(const char* name) const { return Item(QString::fromUtf8(name)); }
  template <typename K>
  Field operator()(const K& key) const { return Item(key); }
  template <typename K>
  Field operator[](const K& key) const { return Item(key); }

 private:
  friend class Recordset;
  explicit Fields(RecordsetState* state) : state_(state) {}
  RecordsetState* state_;
};

}  // namespace ado
