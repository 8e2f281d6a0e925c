#pragma once
// The dictionary a JSON object is read into: keys are texts compared
// exactly (case counts), kept in the order they were added.
#include "JsonValue.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <utility>
#include <vector>

namespace common {

class Dictionary {
 public:
  int Count() const { return int(entries_.size()); }
  bool Exists(const QString& key) const { return index_.contains(key); }
  QStringList Keys() const;

  // Adds a key; a key already present raises error 457.
  void Add(const QString& key, JsonValue value);
  // The value of key. Like the platform's dictionary, reading a key that is
  // not there adds it with the empty value.
  JsonValue Item(const QString& key);
  // Replaces the value of key, or adds the key.
  void setItem(const QString& key, JsonValue value);
  // The value of key without adding it (the empty value when absent).
  JsonValue value(const QString& key) const;

  // Entries in key order.
  auto begin() const { return entries_.cbegin(); }
  auto end() const { return entries_.cend(); }

 private:
  std::vector<std::pair<QString, JsonValue>> entries_;
  QHash<QString, qsizetype> index_;
};

}  // namespace common
