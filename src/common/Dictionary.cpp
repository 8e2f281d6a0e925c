#include "Dictionary.h"

#include "platform/vb/VbError.h"

namespace common {

namespace {
constexpr long kErrKeyExists = 457;
}

QStringList Dictionary::Keys() const {
  QStringList keys;
  keys.reserve(qsizetype(entries_.size()));
  for (const auto& entry : entries_) keys.append(entry.first);
  return keys;
}

void Dictionary::Add(const QString& key, JsonValue value) {
  if (index_.contains(key)) {
    vb::Raise(kErrKeyExists, QStringLiteral("Esta clave ya está asociada a un elemento de esta colección"));
  }
  index_.insert(key, qsizetype(entries_.size()));
  entries_.emplace_back(key, std::move(value));
}

JsonValue Dictionary::Item(const QString& key) {
  const auto it = index_.constFind(key);
  if (it != index_.cend()) return entries_[std::size_t(*it)].second;
  Add(key, JsonValue());
  return {};
}

void Dictionary::setItem(const QString& key, JsonValue value) {
  const auto it = index_.constFind(key);
  if (it == index_.cend()) {
    Add(key, std::move(value));
  } else {
    entries_[std::size_t(*it)].second = std::move(value);
  }
}

JsonValue Dictionary::value(const QString& key) const {
  const auto it = index_.constFind(key);
  return it == index_.cend() ? JsonValue() : entries_[std::size_t(*it)].second;
}

}  // namespace common
