// Feeds arbitrary texts to the JSON readers: they must neither crash nor
// hang, the lenient one give nothing exactly when it reports "Invalid JSON",
// and both keep every number they read exact through its text.
#include "common/Collection.h"
#include "common/Dictionary.h"
#include "common/Json.h"

#include <cstdint>
#include <cstdlib>

namespace {

void check(const common::JsonValue& v, int depth) {
  if (depth > 600) std::abort();  // deeper than the reader may nest
  switch (v.kind()) {
    case common::JsonValue::Kind::Number:
      if (!(common::Decimal::fromText(v.number().toString()) == v.number())) std::abort();
      break;
    case common::JsonValue::Kind::Dictionary:
      for (const auto& [key, item] : *v.dictionary()) check(item, depth + 1);
      break;
    case common::JsonValue::Kind::Collection:
      for (const auto& item : *v.collection()) check(item, depth + 1);
      break;
    default: break;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
  const common::JsonValue result = common::ParseJSON(text);
  const bool invalid = common::JSONErrorText() == QLatin1String("Invalid JSON");
  if (result.isObject() == invalid) std::abort();
  check(result, 0);
  check(common::LeerJsonEstricto(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size))), 0);
  return 0;
}
