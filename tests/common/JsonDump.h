#pragma once
// A compact canonical text of a read JSON value, for comparing whole
// results in one line: {key:value,...}, [item,...], "text", numbers as
// written by Decimal, true, false, null, and ~ for the empty value.
#include "common/Collection.h"
#include "common/Dictionary.h"
#include "common/JsonValue.h"

#include <QStringList>

inline QString dump(const common::JsonValue& v) {
  using Kind = common::JsonValue::Kind;
  switch (v.kind()) {
    case Kind::Empty: return QStringLiteral("~");
    case Kind::Null: return QStringLiteral("null");
    case Kind::Boolean: return v.boolean() ? QStringLiteral("true") : QStringLiteral("false");
    case Kind::Number: return v.number().toString();
    case Kind::Text: return u'"' + v.toString() + u'"';
    case Kind::Dictionary: {
      QStringList parts;
      for (const auto& [key, item] : *v.dictionary()) parts << key + u':' + dump(item);
      return u'{' + parts.join(u',') + u'}';
    }
    case Kind::Collection: {
      QStringList parts;
      for (const auto& item : *v.collection()) parts << dump(item);
      return u'[' + parts.join(u',') + u']';
    }
  }
  return {};
}
