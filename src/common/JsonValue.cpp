#include "JsonValue.h"

#include "platform/vb/Currency.h"
#include "platform/vb/Variant.h"
#include "platform/vb/VbError.h"

namespace common {

JsonValue JsonValue::Null() {
  JsonValue v;
  v.v_ = NullTag{};
  return v;
}

JsonValue::JsonValue(bool value) : v_(value) {}
JsonValue::JsonValue(const Decimal& value) : v_(value) {}
JsonValue::JsonValue(const QString& value) : v_(value) {}
JsonValue::JsonValue(const char* value) : v_(QString::fromUtf8(value)) {}
JsonValue::JsonValue(std::shared_ptr<common::Dictionary> value) : v_(std::move(value)) {}
JsonValue::JsonValue(std::shared_ptr<common::Collection> value) : v_(std::move(value)) {}

QString JsonValue::TypeName() const {
  switch (kind()) {
    case Kind::Empty: return QStringLiteral("Empty");
    case Kind::Null: return QStringLiteral("Null");
    case Kind::Boolean: return QStringLiteral("Boolean");
    case Kind::Number: return QStringLiteral("Decimal");
    case Kind::Text: return QStringLiteral("String");
    case Kind::Dictionary: return QStringLiteral("Dictionary");
    case Kind::Collection: return QStringLiteral("Collection");
  }
  return {};
}

std::shared_ptr<Dictionary> JsonValue::dictionary() const {
  const auto* p = std::get_if<std::shared_ptr<Dictionary>>(&v_);
  return p ? *p : nullptr;
}

std::shared_ptr<Collection> JsonValue::collection() const {
  const auto* p = std::get_if<std::shared_ptr<Collection>>(&v_);
  return p ? *p : nullptr;
}

bool JsonValue::boolean() const {
  const auto* p = std::get_if<bool>(&v_);
  if (!p) vb::Raise(vb::errTypeMismatch);
  return *p;
}

Decimal JsonValue::number() const {
  const auto* p = std::get_if<Decimal>(&v_);
  if (!p) vb::Raise(vb::errTypeMismatch);
  return *p;
}

QString JsonValue::toString() const {
  switch (kind()) {
    case Kind::Empty: return {};
    case Kind::Null: vb::Raise(vb::errInvalidUseOfNull);
    case Kind::Boolean: return vb::Variant(std::get<bool>(v_)).toString();
    case Kind::Number: return std::get<Decimal>(v_).toString();
    case Kind::Text: return std::get<QString>(v_);
    case Kind::Dictionary:
    case Kind::Collection: break;
  }
  vb::Raise(vb::errTypeMismatch);
}

vb::Variant JsonValue::toVariant() const {
  switch (kind()) {
    case Kind::Empty: return {};
    case Kind::Null: return vb::Variant::Null();
    case Kind::Boolean: return vb::Variant(std::get<bool>(v_));
    case Kind::Text: return vb::Variant(std::get<QString>(v_));
    case Kind::Number: {
      const Decimal& d = std::get<Decimal>(v_);
      if (d.scale() <= 4) {
        try {
          return vb::Variant(d.toCurrency());
        } catch (const vb::VbError&) {
          // beyond the currency range: a double below
        }
      }
      return vb::Variant(d.toDouble());
    }
    case Kind::Dictionary:
    case Kind::Collection: break;
  }
  vb::Raise(vb::errTypeMismatch);
}

}  // namespace common
