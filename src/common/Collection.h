#pragma once
// The ordered list a JSON array is read into; items are numbered from 1.
#include "JsonValue.h"

#include <vector>

namespace common {

class Collection {
 public:
  int Count() const { return int(items_.size()); }
  // Item by number, from 1; a number out of range raises error 9.
  JsonValue Item(int index) const;
  void Add(JsonValue value) { items_.push_back(std::move(value)); }

  auto begin() const { return items_.cbegin(); }
  auto end() const { return items_.cend(); }

 private:
  std::vector<JsonValue> items_;
};

}  // namespace common
