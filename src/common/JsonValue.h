#pragma once
// A value read from a JSON text: empty, null, a Boolean, a decimal number, a
// text, a dictionary (an object) or a collection (an array). Dictionaries
// and collections are shared objects: copying a value copies the reference,
// as object variables do.
#include "Decimal.h"

#include <QString>
#include <memory>
#include <variant>

namespace vb {
class Variant;
}

namespace common {

class Dictionary;
class Collection;

class JsonValue {
 public:
  enum class Kind { Empty, Null, Boolean, Number, Text, Dictionary, Collection };

  JsonValue() = default;  // Empty
  static JsonValue Null();
  JsonValue(bool value);
  JsonValue(const Decimal& value);
  JsonValue(const QString& value);
  JsonValue(const char* value);
  JsonValue(std::shared_ptr<common::Dictionary> value);
  JsonValue(std::shared_ptr<common::Collection> value);
  // Other pointers would silently become Booleans.
  JsonValue(const void*) = delete;

  Kind kind() const { return Kind(v_.index()); }
  bool isEmpty() const { return kind() == Kind::Empty; }
  bool isNull() const { return kind() == Kind::Null; }
  // A dictionary or a collection.
  bool isObject() const { return kind() == Kind::Dictionary || kind() == Kind::Collection; }

  // The run time's type name: "Empty", "Null", "Boolean", "Decimal",
  // "String", "Dictionary", "Collection".
  QString TypeName() const;

  // The object, or nullptr when the value holds none.
  std::shared_ptr<common::Dictionary> dictionary() const;
  std::shared_ptr<common::Collection> collection() const;
  // The Boolean or the number; any other kind raises error 13.
  bool boolean() const;
  Decimal number() const;

  // As CStr writes the value: Empty gives "", Booleans "True"/"False",
  // numbers their plain text; Null raises error 94, objects error 13.
  QString toString() const;
  // For callers working in run-time values: numbers become Currency when
  // exact at four decimals, else Double; objects raise error 13.
  vb::Variant toVariant() const;

 private:
  struct NullTag {};
  std::variant<std::monostate, NullTag, bool, Decimal, QString, std::shared_ptr<common::Dictionary>,
               std::shared_ptr<common::Collection>>
      v_;
};

}  // namespace common
