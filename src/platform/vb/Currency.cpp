#include "Currency.h"

#include "VbError.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace vb {

namespace {

using u64 = std::uint64_t;
using i64 = std::int64_t;

constexpr u64 kMinMagnitude = u64{1} << 63;  // |INT64_MIN|

// Unsigned 128-bit value, written out so the arithmetic does not depend on a
// compiler extension.
struct U128 {
  u64 hi = 0;
  u64 lo = 0;
};

U128 mul64(u64 a, u64 b) {
  const u64 aL = a & 0xFFFFFFFFu, aH = a >> 32;
  const u64 bL = b & 0xFFFFFFFFu, bH = b >> 32;
  const u64 ll = aL * bL, lh = aL * bH, hl = aH * bL, hh = aH * bH;
  const u64 mid = (ll >> 32) + (lh & 0xFFFFFFFFu) + (hl & 0xFFFFFFFFu);
  U128 r;
  r.lo = (mid << 32) | (ll & 0xFFFFFFFFu);
  r.hi = hh + (lh >> 32) + (hl >> 32) + (mid >> 32);
  return r;
}

// n / d with the quotient rounded half to even; returns false when the
// quotient does not fit 64 bits.
bool divRoundEven(U128 n, u64 d, u64& q) {
  u64 quotient = 0, rem = 0;
  if (n.hi == 0) {
    quotient = n.lo / d;
    rem = n.lo % d;
  } else {
    if (n.hi >= d) return false;  // quotient needs more than 64 bits
    rem = n.hi;
    for (int i = 63; i >= 0; --i) {
      const bool carry = (rem >> 63) != 0;
      rem = (rem << 1) | ((n.lo >> i) & 1u);
      quotient <<= 1;
      if (carry || rem >= d) {
        rem -= d;
        quotient |= 1u;
      }
    }
  }
  if (rem > d - rem || (rem == d - rem && (quotient & 1u))) {
    if (quotient == std::numeric_limits<u64>::max()) return false;
    ++quotient;
  }
  q = quotient;
  return true;
}

u64 magnitude(i64 v) { return v < 0 ? u64(0) - u64(v) : u64(v); }

// Signed result from a magnitude; error 6 when it does not fit.
i64 signedOrOverflow(u64 mag, bool negative) {
  if (negative) {
    if (mag > kMinMagnitude) Raise(errOverflow);
    return mag == kMinMagnitude ? std::numeric_limits<i64>::min() : -i64(mag);
  }
  if (mag > u64(std::numeric_limits<i64>::max())) Raise(errOverflow);
  return i64(mag);
}

// a * b / d, rounded half to even; error 6 when the result does not fit.
i64 mulDiv(i64 a, i64 b, i64 d) {
  // The product in 64 bits and a positive divisor (nearly every use): one
  // hardware division, the quotient's magnitude rounded as below.
  if (i64 p = 0; d > 0 && !__builtin_mul_overflow(a, b, &p)) {
    i64 q = p / d;
    const u64 rem = magnitude(p % d);
    if (rem > u64(d) - rem || (rem == u64(d) - rem && (q & 1))) q += p < 0 ? -1 : 1;
    return q;
  }
  const bool negative = ((a < 0) != (b < 0)) != (d < 0);
  u64 q = 0;
  if (!divRoundEven(mul64(magnitude(a), magnitude(b)), magnitude(d), q)) Raise(errOverflow);
  return signedOrOverflow(q, negative && q != 0);
}

constexpr i64 kPow10[] = {1, 10, 100, 1000, 10000};

}  // namespace

Currency Currency::fromInt(std::int64_t units) {
  // Whole units scale exactly: no division (pages turn thousands of these).
  constexpr i64 kMayor = std::numeric_limits<i64>::max() / kScale;
  if (units < -kMayor || units > kMayor) return fromRaw(mulDiv(units, kScale, 1));
  return fromRaw(units * kScale);
}

Currency Currency::fromDouble(double v) {
  const double scaled = std::nearbyint(v * double(kScale));  // default rounding: half to even
  // 2^63 is exactly representable; anything at or beyond it does not fit.
  if (!(scaled >= -9223372036854775808.0 && scaled < 9223372036854775808.0)) Raise(errOverflow);
  return fromRaw(i64(scaled));
}

std::optional<Currency> Currency::parse(QStringView text) {
  qsizetype i = 0, n = text.size();
  while (i < n && text[i] == u' ') ++i;
  while (n > i && text[n - 1] == u' ') --n;
  bool negative = false;
  if (i < n && (text[i] == u'-' || text[i] == u'+')) negative = text[i++] == u'-';

  u64 mag = 0;              // scaled magnitude collected so far
  int decimals = -1;        // -1 before the point
  int digits = 0;
  int roundDigit = -1;      // fifth decimal, when present
  bool stickyBeyond = false;  // any non-zero digit after the fifth decimal
  for (; i < n; ++i) {
    const QChar c = text[i];
    if (c == u'.') {
      if (decimals >= 0) return std::nullopt;
      decimals = 0;
      continue;
    }
    if (c < u'0' || c > u'9') return std::nullopt;
    const int d = c.unicode() - u'0';
    ++digits;
    if (decimals >= 4) {
      if (decimals == 4) roundDigit = d;
      else if (d != 0) stickyBeyond = true;
      ++decimals;
      continue;
    }
    if (decimals >= 0) ++decimals;
    if (mag > (std::numeric_limits<u64>::max() - 9) / 10) return std::nullopt;
    mag = mag * 10 + u64(d);
    if (mag > kMinMagnitude) return std::nullopt;
  }
  if (digits == 0) return std::nullopt;
  const int shown = decimals < 0 ? 0 : std::min(decimals, 4);
  for (int k = shown; k < 4; ++k) {
    if (mag > std::numeric_limits<u64>::max() / 10) return std::nullopt;
    mag *= 10;
  }
  if (roundDigit > 5 || (roundDigit == 5 && (stickyBeyond || (mag & 1u)))) ++mag;
  if (mag > (negative ? kMinMagnitude : kMinMagnitude - 1)) return std::nullopt;
  return fromRaw(negative ? (mag == kMinMagnitude ? std::numeric_limits<i64>::min() : -i64(mag)) : i64(mag));
}

double Currency::toDouble() const { return double(raw_) / double(kScale); }

QString Currency::toString() const {
  // Written from the right into a buffer: the grid shows thousands of these a page.
  const u64 mag = magnitude(raw_);
  char16_t buf[32];
  char16_t* const end = buf + 32;
  char16_t* p = end;
  u64 frac = mag % u64(kScale);
  if (frac != 0) {
    int digits = 4;
    while (frac % 10 == 0) {
      frac /= 10;
      --digits;
    }
    for (; digits > 0; --digits, frac /= 10) *--p = char16_t(u'0' + frac % 10);
    *--p = u'.';
  }
  u64 whole = mag / u64(kScale);
  do {
    *--p = char16_t(u'0' + whole % 10);
    whole /= 10;
  } while (whole != 0);
  if (raw_ < 0) *--p = u'-';
  return QString(reinterpret_cast<const QChar*>(p), end - p);
}

Currency Currency::operator+(Currency o) const {
  constexpr i64 kMax = std::numeric_limits<i64>::max(), kMin = std::numeric_limits<i64>::min();
  if ((o.raw_ > 0 && raw_ > kMax - o.raw_) || (o.raw_ < 0 && raw_ < kMin - o.raw_)) Raise(errOverflow);
  return fromRaw(raw_ + o.raw_);
}

Currency Currency::operator-(Currency o) const {
  constexpr i64 kMax = std::numeric_limits<i64>::max(), kMin = std::numeric_limits<i64>::min();
  if ((o.raw_ < 0 && raw_ > kMax + o.raw_) || (o.raw_ > 0 && raw_ < kMin + o.raw_)) Raise(errOverflow);
  return fromRaw(raw_ - o.raw_);
}

Currency Currency::operator-() const {
  if (raw_ == std::numeric_limits<i64>::min()) Raise(errOverflow);
  return fromRaw(-raw_);
}

Currency Currency::operator*(Currency o) const { return fromRaw(mulDiv(raw_, o.raw_, kScale)); }

Currency Currency::operator/(Currency o) const {
  if (o.raw_ == 0) Raise(errDivisionByZero);
  return fromRaw(mulDiv(raw_, kScale, o.raw_));
}

Currency Currency::operator*(std::int64_t k) const { return fromRaw(mulDiv(raw_, k, 1)); }

Currency Currency::roundTo(int decimals) const {
  if (decimals < 0 || decimals > 4) Raise(errInvalidProcCall);
  const i64 step = kPow10[4 - decimals];
  return fromRaw(mulDiv(mulDiv(raw_, 1, step), step, 1));
}

}  // namespace vb
