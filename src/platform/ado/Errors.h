#pragma once
// A connection's error collection: the provider errors of the last operation.
// Each operation on the connection clears it when it starts.
#include "Error.h"

#include <QList>

namespace ado {

class Errors {
 public:
  long Count() const { return static_cast<long>(items_.size()); }
  // 0-based, as ADO's Errors(i); out of range raises error 3265.
  const Error& Item(long index) const;
  const Error& operator()(long index) const { return Item(index); }
  void Clear() { items_.clear(); }

  // Used by the data layer itself.
  void Append(Error e) { items_.append(std::move(e)); }
  bool isEmpty() const { return items_.isEmpty(); }

 private:
  QList<Error> items_;
};

}  // namespace ado
