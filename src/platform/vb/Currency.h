#pragma once
// Fixed-point amount: a 64-bit integer scaled by 10,000, as the amounts of
// the database and of every price computation are. No double is used inside;
// conversions from doubles round half to even at the fourth decimal.
#include <QString>
#include <compare>
#include <cstdint>
#include <optional>

namespace vb {

class Currency {
 public:
  static constexpr std::int64_t kScale = 10000;

  constexpr Currency() = default;
  // Whole units; overflow raises error 6.
  static Currency fromInt(std::int64_t units);
  // Raw scaled value (1 == 0.0001).
  static constexpr Currency fromRaw(std::int64_t raw) { Currency c; c.raw_ = raw; return c; }
  // Rounds half to even to four decimals; out of range or NaN raises error 6.
  static Currency fromDouble(double v);
  // Exact parse of a decimal text with "." (and optional sign, blanks around).
  // Digits beyond the fourth decimal round half to even. Returns nullopt when
  // the text is not a plain number or does not fit.
  static std::optional<Currency> parse(QStringView text);

  constexpr std::int64_t raw() const { return raw_; }
  double toDouble() const;
  // Plain text with "." and only the decimals needed ("12.5", "-3", "0.0001").
  QString toString() const;

  // Arithmetic raises error 6 on overflow and 11 on division by zero.
  Currency operator+(Currency o) const;
  Currency operator-(Currency o) const;
  Currency operator-() const;
  Currency operator*(Currency o) const;   // rounded half to even
  Currency operator/(Currency o) const;   // rounded half to even
  Currency operator*(std::int64_t k) const;
  Currency& operator+=(Currency o) { return *this = *this + o; }
  Currency& operator-=(Currency o) { return *this = *this - o; }

  // Rounds to the given number of decimals (0..4), half to even.
  Currency roundTo(int decimals) const;

  constexpr auto operator<=>(const Currency&) const = default;

 private:
  std::int64_t raw_ = 0;
};

}  // namespace vb
