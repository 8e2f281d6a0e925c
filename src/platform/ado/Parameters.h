#pragma once
// A command's Parameters collection, as ADO's: appended in the order the
// command's placeholders take them; by index (0-based) or by name, names
// compared without regard to case. A missing one raises 3265.
#include "Parameter.h"

#include <QList>

namespace ado {

class Parameters {
 public:
  long Count() const { return long(items_.size()); }
  Parameter Item(long index) const;
  Parameter Item(int index) const { return Item(long(index)); }
  Parameter Item(const QString& name) const;
  Parameter Item(const char* name) const { return Item(QString::fromUtf8(name)); }
  template <typename K>
  Parameter operator()(const K& key) const { return Item(key); }
  template <typename K>
  Parameter operator[](const K& key) const { return Item(key); }

  // Appending a parameter that is already in the collection raises 3001.
  void Append(const Parameter& parameter);
  void Delete(long index);
  void Delete(const QString& name);

 private:
  long indexOf(const QString& name) const;
  QList<Parameter> items_;
};

}  // namespace ado
