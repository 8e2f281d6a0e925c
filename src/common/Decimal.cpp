#include "Decimal.h"

#include "platform/vb/Currency.h"
#include "platform/vb/VbError.h"

#include <algorithm>
#include <array>
#include <limits>
#include <string>

namespace common {

namespace {

// A 128-bit unsigned number in 32-bit limbs, least significant first: room
// for a 29-digit mantissa plus the carries of rounding.
struct Wide {
  std::array<std::uint32_t, 4> w{};

  bool isZero() const { return w[0] == 0 && w[1] == 0 && w[2] == 0 && w[3] == 0; }
  bool fits96() const { return w[3] == 0; }

  // this = this * mul + add; false when the result needs more than 128 bits.
  bool mulAdd(std::uint32_t mul, std::uint32_t add) {
    std::uint64_t carry = add;
    for (auto& limb : w) {
      const std::uint64_t t = std::uint64_t(limb) * mul + carry;
      limb = std::uint32_t(t);
      carry = t >> 32;
    }
    return carry == 0;
  }

  // this = this / div; returns the remainder.
  std::uint32_t divMod(std::uint32_t div) {
    std::uint64_t rem = 0;
    for (int i = 3; i >= 0; --i) {
      const std::uint64_t t = (rem << 32) | w[std::size_t(i)];
      w[std::size_t(i)] = std::uint32_t(t / div);
      rem = t % div;
    }
    return std::uint32_t(rem);
  }

  bool isOdd() const { return w[0] & 1u; }
};

// Significant digits (no leading or trailing zeros, values 0-9) and the
// power of ten they are multiplied by.
struct DigitRun {
  std::string digits;
  std::int64_t exponent = 0;
};

[[noreturn]] void notANumber() { vb::Raise(vb::errTypeMismatch); }

DigitRun scan(QStringView text, bool& negative) {
  qsizetype i = 0;
  const qsizetype n = text.size();
  negative = false;
  if (i < n && (text[i] == u'+' || text[i] == u'-')) negative = text[i++] == u'-';

  DigitRun run;
  std::int64_t fractionDigits = 0;
  bool anyDigit = false;
  bool point = false;
  for (; i < n; ++i) {
    const QChar c = text[i];
    if (c == u'.') {
      if (point) notANumber();
      point = true;
      continue;
    }
    if (c < u'0' || c > u'9') break;
    anyDigit = true;
    if (point) ++fractionDigits;
    if (run.digits.empty() && c == u'0') continue;  // leading zero
    run.digits.push_back(char(c.unicode() - u'0'));
  }
  if (!anyDigit) notANumber();

  std::int64_t exponent = 0;
  if (i < n && (text[i] == u'e' || text[i] == u'E')) {
    ++i;
    bool negativeExponent = false;
    if (i < n && (text[i] == u'+' || text[i] == u'-')) negativeExponent = text[i++] == u'-';
    bool anyExponentDigit = false;
    for (; i < n && text[i] >= u'0' && text[i] <= u'9'; ++i) {
      anyExponentDigit = true;
      // Saturates far beyond any representable power; the digits are still consumed.
      exponent = std::min<std::int64_t>(exponent * 10 + (text[i].unicode() - u'0'), 4'000'000'000LL);
    }
    if (!anyExponentDigit) notANumber();
    if (negativeExponent) exponent = -exponent;
  }
  if (i != n) notANumber();

  run.exponent = exponent - fractionDigits;
  while (!run.digits.empty() && run.digits.back() == 0) {
    run.digits.pop_back();
    ++run.exponent;
  }
  return run;
}

Wide wideOf(const std::string& digits, std::size_t count) {
  Wide m;
  for (std::size_t k = 0; k < count; ++k) m.mulAdd(10, std::uint32_t(digits[k]));
  return m;
}

}  // namespace

Decimal Decimal::fromInt(std::int64_t value) {
  Decimal d;
  const std::uint64_t mag = value < 0 ? 0 - std::uint64_t(value) : std::uint64_t(value);
  d.lo_ = std::uint32_t(mag);
  d.mid_ = std::uint32_t(mag >> 32);
  d.negative_ = value < 0;
  return d;
}

Decimal Decimal::fromText(QStringView text) {
  bool negative = false;
  const DigitRun run = scan(text, negative);
  if (run.digits.empty()) return {};
  const std::int64_t n = std::int64_t(run.digits.size());
  constexpr std::int64_t kMaxDigits = 29;  // 2^96 - 1 has 29 digits

  Wide m;
  std::int64_t scale = 0;
  if (run.exponent >= 0) {
    if (n + run.exponent > kMaxDigits) vb::Raise(vb::errOverflow);
    m = wideOf(run.digits, std::size_t(n));
    for (std::int64_t k = 0; k < run.exponent; ++k) m.mulAdd(10, 0);
    if (!m.fits96()) vb::Raise(vb::errOverflow);
  } else {
    scale = -run.exponent;
    // Digits dropped from the right: enough to bring the scale to 28 and the
    // mantissa within 29 digits, one more while it still exceeds 96 bits.
    std::int64_t drop = std::max<std::int64_t>({0, scale - kMaxScale, n - kMaxDigits});
    for (;;) {
      if (drop > scale) vb::Raise(vb::errOverflow);
      const std::int64_t kept = std::max<std::int64_t>(0, n - drop);
      m = wideOf(run.digits, std::size_t(kept));
      // First dropped digit; with more than n dropped it is an implied leading zero.
      const int roundDigit = drop > 0 && drop <= n ? run.digits[std::size_t(n - drop)] : 0;
      // The last digit is never 0, so anything dropped after the first is non-zero.
      const bool sticky = drop > 1;
      if (roundDigit > 5 || (roundDigit == 5 && (sticky || m.isOdd()))) m.mulAdd(1, 1);
      if (m.fits96()) break;
      ++drop;
    }
    scale -= drop;
    // Rounding may leave trailing zeros (0.99...9 up to 1.00...0).
    while (scale > 0 && !m.isZero()) {
      Wide q = m;
      if (q.divMod(10) != 0) break;
      m = q;
      --scale;
    }
    if (m.isZero()) return {};
  }

  Decimal d;
  d.lo_ = m.w[0];
  d.mid_ = m.w[1];
  d.hi_ = m.w[2];
  d.scale_ = std::uint8_t(scale);
  d.negative_ = negative;
  return d;
}

QString Decimal::toString() const {
  Wide m;
  m.w = {lo_, mid_, hi_, 0};
  std::string digits;
  do {
    digits.push_back(char('0' + m.divMod(10)));
  } while (!m.isZero());
  while (digits.size() <= std::size_t(scale_)) digits.push_back('0');  // a leading "0." when needed
  std::reverse(digits.begin(), digits.end());
  QString s = QString::fromLatin1(digits.data(), qsizetype(digits.size()));
  if (scale_ > 0) s.insert(s.size() - scale_, u'.');
  if (negative_ && !isZero()) s.prepend(u'-');
  return s;
}

vb::Currency Decimal::toCurrency() const {
  Wide m;
  m.w = {lo_, mid_, hi_, 0};
  int scale = scale_;
  for (; scale < 4; ++scale) m.mulAdd(10, 0);
  bool sticky = false;
  std::uint32_t roundDigit = 0;
  for (; scale > 4; --scale) {
    sticky = sticky || roundDigit != 0;
    roundDigit = m.divMod(10);
  }
  if (roundDigit > 5 || (roundDigit == 5 && (sticky || m.isOdd()))) m.mulAdd(1, 1);
  const std::uint64_t limit = negative_ ? std::uint64_t(1) << 63 : (std::uint64_t(1) << 63) - 1;
  const std::uint64_t mag = (std::uint64_t(m.w[1]) << 32) | m.w[0];
  if (m.w[2] != 0 || m.w[3] != 0 || mag > limit) vb::Raise(vb::errOverflow);
  const std::int64_t raw = negative_ ? std::int64_t(0 - mag) : std::int64_t(mag);
  return vb::Currency::fromRaw(raw);
}

double Decimal::toDouble() const { return toString().toDouble(); }

}  // namespace common
