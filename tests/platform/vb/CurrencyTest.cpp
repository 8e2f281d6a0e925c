#include "platform/vb/Checked.h"
#include "platform/vb/Currency.h"
#include "platform/vb/VbError.h"
#include "ErrorOf.h"

#include <gtest/gtest.h>
#include <limits>

using vb::Currency;

namespace {

Currency cur(const char* text) { return *Currency::parse(QString::fromLatin1(text)); }

struct ParseCase {
  const char* text;
  std::optional<std::int64_t> raw;
};

class CurrencyParse : public ::testing::TestWithParam<ParseCase> {};

TEST_P(CurrencyParse, ReadsExactlyWithHalfEvenBeyondFourDecimals) {
  const auto got = Currency::parse(QString::fromLatin1(GetParam().text));
  ASSERT_EQ(got.has_value(), GetParam().raw.has_value()) << GetParam().text;
  if (got) {
    EXPECT_EQ(got->raw(), *GetParam().raw) << GetParam().text;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Texts, CurrencyParse,
    ::testing::Values(ParseCase{"12.5", 125000}, ParseCase{"  -3 ", -30000}, ParseCase{"+0.0001", 1},
                      ParseCase{".5", 5000}, ParseCase{"7.", 70000},
                      ParseCase{"0.00005", 0},        // half to even: down to 0
                      ParseCase{"0.00015", 2},        // half to even: up to 2
                      ParseCase{"0.000050001", 1},    // above half
                      ParseCase{"1.23456789", 12346},
                      ParseCase{"922337203685477.5807", std::numeric_limits<std::int64_t>::max()},
                      ParseCase{"-922337203685477.5808", std::numeric_limits<std::int64_t>::min()},
                      ParseCase{"922337203685477.5808", std::nullopt}, ParseCase{"99999999999999999999", std::nullopt},
                      ParseCase{"", std::nullopt}, ParseCase{".", std::nullopt}, ParseCase{"1,5", std::nullopt},
                      ParseCase{"1e3", std::nullopt}, ParseCase{"- 1", std::nullopt}, ParseCase{"1.2.3", std::nullopt}));

TEST(Currency, ArithmeticRoundsHalfToEvenAtFourDecimals) {
  EXPECT_EQ((cur("0.0001") * cur("0.5")).raw(), 0);      // 0.00005 -> 0
  EXPECT_EQ((cur("0.0003") * cur("0.5")).raw(), 2);      // 0.00015 -> 0.0002
  EXPECT_EQ((cur("-0.0003") * cur("0.5")).raw(), -2);
  EXPECT_EQ((cur("10") / cur("3")).toString(), "3.3333");
  EXPECT_EQ((cur("2") / cur("3")).toString(), "0.6667");
  EXPECT_EQ((cur("-2") / cur("3")).toString(), "-0.6667");
  EXPECT_EQ((cur("0.0001") / cur("2")).raw(), 0);
  EXPECT_EQ((cur("0.0003") / cur("2")).raw(), 2);
  EXPECT_EQ((cur("1.1") + cur("2.2")).toString(), "3.3");
  EXPECT_EQ((cur("1.1") - cur("2.2")).toString(), "-1.1");
  EXPECT_EQ((cur("19.99") * 3).toString(), "59.97");
}

// Products, quotients, roundings and whole units against exact arithmetic:
// both signs, exact halves, products on both sides of 64 bits, the limits.
TEST(Currency, ArithmeticMatchesExactHalfEvenRounding) {
  using I = __int128;
  const auto mitad = [](I n, I d) {  // n / d, halves to the even neighbour
    I q = n / d;
    const I r = n % d < 0 ? -(n % d) : n % d;
    const I ad = d < 0 ? -d : d;
    if (2 * r > ad || (2 * r == ad && (q & 1))) q += (n < 0) != (d < 0) ? -1 : 1;
    return q;
  };
  constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
  constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();
  const auto cabe = [&](I v) { return v >= I(kMin) && v <= I(kMax); };
  const std::int64_t valores[] = {0,         1,          -1,         2,         5,          -5,         15,
                                  -25,       50,         5000,       -5000,     15000,      -25000,     12345678,
                                  -98765432, 3037000499, -3037000500, 922337203685477, -922337203685477,
                                  kMax / 3,  kMin / 7,   kMax,       kMin};
  for (const std::int64_t a : valores) {
    SCOPED_TRACE(a);
    for (const std::int64_t b : valores) {
      SCOPED_TRACE(b);
      const I producto = mitad(I(a) * b, Currency::kScale);
      if (cabe(producto)) {
        EXPECT_EQ((Currency::fromRaw(a) * Currency::fromRaw(b)).raw(), std::int64_t(producto));
      } else {
        EXPECT_EQ(errorOf([&] { (void)(Currency::fromRaw(a) * Currency::fromRaw(b)); }), vb::errOverflow);
      }
      if (b == 0) continue;
      const I cociente = mitad(I(a) * Currency::kScale, b);
      if (cabe(cociente)) {
        EXPECT_EQ((Currency::fromRaw(a) / Currency::fromRaw(b)).raw(), std::int64_t(cociente));
      } else {
        EXPECT_EQ(errorOf([&] { (void)(Currency::fromRaw(a) / Currency::fromRaw(b)); }), vb::errOverflow);
      }
    }
    for (int decimales = 0; decimales <= 4; ++decimales) {
      I paso = 1;
      for (int k = decimales; k < 4; ++k) paso *= 10;
      const I redondeado = mitad(a, paso) * paso;
      if (cabe(redondeado)) {
        EXPECT_EQ(Currency::fromRaw(a).roundTo(decimales).raw(), std::int64_t(redondeado)) << decimales;
      } else {
        EXPECT_EQ(errorOf([&] { (void)Currency::fromRaw(a).roundTo(decimales); }), vb::errOverflow) << decimales;
      }
    }
    if (cabe(I(a) * Currency::kScale)) {
      EXPECT_EQ(Currency::fromInt(a).raw(), a * Currency::kScale);
    } else {
      EXPECT_EQ(errorOf([&] { (void)Currency::fromInt(a); }), vb::errOverflow);
    }
  }
}

TEST(Currency, LargeProductsUseWideIntermediates) {
  // 900,000,000,000 * 10,000 overflows 64 bits scaled, but the result fits.
  EXPECT_EQ((cur("900000000000") * cur("1000")).toString(), "900000000000000");
  EXPECT_EQ((cur("900000000000") / cur("0.001")).toString(), "900000000000000");
  EXPECT_EQ((cur("123456789.1234") * cur("-1000.5")).toString(), "-123518517517.9617");
}

TEST(Currency, OverflowAndDivisionByZeroRaise) {
  const Currency max = Currency::fromRaw(std::numeric_limits<std::int64_t>::max());
  const Currency min = Currency::fromRaw(std::numeric_limits<std::int64_t>::min());
  EXPECT_EQ(errorOf([&] { (void)(max + cur("0.0001")); }), vb::errOverflow);
  EXPECT_EQ(errorOf([&] { (void)(min - cur("0.0001")); }), vb::errOverflow);
  EXPECT_EQ(errorOf([&] { (void)(-min); }), vb::errOverflow);
  EXPECT_EQ(errorOf([&] { (void)(max * cur("2")); }), vb::errOverflow);
  EXPECT_EQ(errorOf([&] { (void)(max / cur("0.5")); }), vb::errOverflow);
  EXPECT_EQ(errorOf([&] { (void)(max * std::int64_t{-2}); }), vb::errOverflow);
  EXPECT_EQ(errorOf([&] { (void)Currency::fromInt(std::int64_t{1} << 60); }), vb::errOverflow);
  EXPECT_EQ(errorOf([&] { (void)Currency::fromDouble(1e300); }), vb::errOverflow);
  EXPECT_EQ(errorOf([&] { (void)Currency::fromDouble(std::nan("")); }), vb::errOverflow);
  EXPECT_EQ(errorOf([&] { (void)(cur("1") / Currency()); }), vb::errDivisionByZero);
  EXPECT_EQ((min * cur("1")).raw(), std::numeric_limits<std::int64_t>::min());
  EXPECT_EQ(errorOf([&] { (void)(min * cur("-1")); }), vb::errOverflow);
}

// The checks that refuse an amount: an overflow answers nothing, any other
// error still raises.
TEST(Currency, UnlessOverflowAnswersNothingOnlyForAnOverflow) {
  const Currency max = Currency::fromRaw(std::numeric_limits<std::int64_t>::max());
  EXPECT_EQ(vb::unlessOverflow([&] { return max - cur("1"); }), max - cur("1"));
  EXPECT_EQ(vb::unlessOverflow([&] { return max + cur("0.0001"); }), std::nullopt);
  EXPECT_EQ(vb::unlessOverflow([] { return Currency::fromDouble(1e300); }), std::nullopt);
  EXPECT_EQ(errorOf([&] { (void)vb::unlessOverflow([&] { return cur("1") / Currency(); }); }), vb::errDivisionByZero);
}

TEST(Currency, ConvertsAndRounds) {
  EXPECT_EQ(Currency::fromDouble(2.5).raw(), 25000);
  EXPECT_EQ(Currency::fromDouble(0.00005).raw(), 0);   // half to even
  EXPECT_EQ(Currency::fromDouble(-1.23456).raw(), -12346);
  EXPECT_EQ(cur("2.345").roundTo(2).toString(), "2.34");
  EXPECT_EQ(cur("2.355").roundTo(2).toString(), "2.36");
  EXPECT_EQ(cur("-2.5").roundTo(0).toString(), "-2");
  EXPECT_EQ(cur("3.5").roundTo(0).toString(), "4");
  EXPECT_EQ(Currency::fromRaw(std::numeric_limits<std::int64_t>::min()).toString(), "-922337203685477.5808");
  EXPECT_EQ(cur("0.0001").toString(), "0.0001");
  EXPECT_EQ(cur("-0.05").toString(), "-0.05");
  // Zeros: only those that end the decimals go.
  for (const char* t : {"0", "100", "-100", "10.01", "-100.1", "0.5001", "1000000.0001"})
    EXPECT_EQ(cur(t).toString(), QString::fromLatin1(t));
  EXPECT_EQ(cur("-0.0000").toString(), "0");
  EXPECT_LT(cur("-1"), cur("0.5"));
}

}  // namespace
