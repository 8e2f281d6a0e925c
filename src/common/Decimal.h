#pragma once
// An exact decimal number as the JSON reader keeps numbers: a 96-bit
// unsigned mantissa, a sign and a scale of 0 to 28 decimals. No double is
// used inside; values are kept without trailing zeros, so two equal numbers
// compare equal field by field.
#include <QString>
#include <cstdint>

namespace vb {
class Currency;
}

namespace common {

class Decimal {
 public:
  static constexpr int kMaxScale = 28;

  Decimal() = default;  // 0
  static Decimal fromInt(std::int64_t value);
  // Reads a whole text as a number: an optional sign, digits with "." as the
  // decimal point whatever the regional settings, an optional exponent (e or
  // E with an optional sign). Decimals beyond the 28th, or beyond what 96
  // bits hold, are rounded half to even. A text that is no such number raises
  // error 13; a number too large for 96 bits raises error 6.
  static Decimal fromText(QStringView text);

  bool isZero() const { return lo_ == 0 && mid_ == 0 && hi_ == 0; }
  bool isNegative() const { return negative_; }
  int scale() const { return scale_; }

  // Plain text as the run time writes a decimal: "-12.5", "0.001", "3"; no
  // exponent, no thousands separator, "." before the decimals.
  QString toString() const;
  // Rounded half to even to four decimals; beyond the currency range raises error 6.
  vb::Currency toCurrency() const;
  // Nearest double, for callers that compute in floating point.
  double toDouble() const;

  bool operator==(const Decimal&) const = default;

 private:
  std::uint32_t lo_ = 0;
  std::uint32_t mid_ = 0;
  std::uint32_t hi_ = 0;
  std::uint8_t scale_ = 0;
  bool negative_ = false;
};

}  // namespace common
