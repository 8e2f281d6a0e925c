#include "Math.h"

#include "VbError.h"

#include <cmath>
#include <limits>

namespace vb {

namespace {

std::int32_t toLongHalfEven(double v) {
  const double r = std::nearbyint(v);
  if (!(r >= double(std::numeric_limits<std::int32_t>::min()) && r <= double(std::numeric_limits<std::int32_t>::max())))
    Raise(errOverflow);
  return std::int32_t(r);
}

}  // namespace

double Round(double x, int decimals) {
  if (decimals < 0) Raise(errInvalidProcCall);
  if (!std::isfinite(x)) return x;
  if (decimals == 0) return std::nearbyint(x);  // default rounding mode: half to even
  if (decimals > 22) return x;
  const double factor = std::pow(10.0, decimals);
  const double scaled = x * factor;
  if (!std::isfinite(scaled) || std::fabs(scaled) >= 9007199254740992.0) return x;  // already exact
  return std::nearbyint(scaled) / factor;
}

float Round(float x, int decimals) { return float(Round(double(x), decimals)); }

Currency Round(Currency x, int decimals) {
  if (decimals < 0) Raise(errInvalidProcCall);
  return decimals >= 4 ? x : x.roundTo(decimals);
}

double Int(double x) { return std::floor(x); }
double Fix(double x) { return std::trunc(x); }

Currency Int(Currency x) {
  const std::int64_t r = x.raw(), s = Currency::kScale;
  std::int64_t q = r / s;
  if (r % s != 0 && r < 0) --q;
  return Currency::fromRaw(q * s);
}

Currency Fix(Currency x) { return Currency::fromRaw(x.raw() / Currency::kScale * Currency::kScale); }

double Abs(double x) { return std::fabs(x); }
Currency Abs(Currency x) { return x.raw() < 0 ? -x : x; }
int Sgn(double x) { return x > 0 ? 1 : x < 0 ? -1 : 0; }
int Sgn(Currency x) { return x.raw() > 0 ? 1 : x.raw() < 0 ? -1 : 0; }

std::int32_t IntDiv(double a, double b) {
  const std::int32_t x = toLongHalfEven(a), y = toLongHalfEven(b);
  if (y == 0) Raise(errDivisionByZero);
  if (x == std::numeric_limits<std::int32_t>::min() && y == -1) Raise(errOverflow);
  return x / y;
}

std::int32_t Mod(double a, double b) {
  const std::int32_t x = toLongHalfEven(a), y = toLongHalfEven(b);
  if (y == 0) Raise(errDivisionByZero);
  if (y == -1) return 0;
  return x % y;
}

}  // namespace vb
