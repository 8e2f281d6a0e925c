#include "common/Decimal.h"

#include "platform/vb/Currency.h"
#include "platform/vb/ErrorOf.h"

#include <gtest/gtest.h>

using common::Decimal;

namespace {

struct TextCase {
  QString text;
  QString value;  // toString of the result
  long error;     // or the error raised
};

void PrintTo(const TextCase& c, std::ostream* os) { *os << c.text.left(40).toStdString(); }

class DecimalFromText : public ::testing::TestWithParam<TextCase> {};

TEST_P(DecimalFromText, ReadsExactlyOrRaises) {
  const TextCase& c = GetParam();
  QString got;
  EXPECT_EQ(errorOf([&] { got = Decimal::fromText(c.text).toString(); }), c.error);
  EXPECT_EQ(got, c.value);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, DecimalFromText,
    ::testing::Values(
        TextCase{"0", "0", 0}, TextCase{"-0.00", "0", 0}, TextCase{"1.50", "1.5", 0}, TextCase{".5", "0.5", 0},
        TextCase{"5.", "5", 0}, TextCase{"+7", "7", 0}, TextCase{"-12.25", "-12.25", 0}, TextCase{"1e3", "1000", 0},
        TextCase{"1.5E-3", "0.0015", 0}, TextCase{"25e-1", "2.5", 0}, TextCase{"000123.4500", "123.45", 0},
        // The 96-bit edge: 2^96 - 1 fits, 2^96 does not.
        TextCase{"79228162514264337593543950335", "79228162514264337593543950335", 0},
        TextCase{"79228162514264337593543950336", "", 6},
        TextCase{"7.9228162514264337593543950335", "7.9228162514264337593543950335", 0},
        TextCase{"1e28", "10000000000000000000000000000", 0}, TextCase{"1e29", "", 6},
        // Beyond 28 decimals, or 96 bits of mantissa, rounds half to even.
        TextCase{"0.12345678901234567890123456775", "0.1234567890123456789012345678", 0},
        TextCase{"0.12345678901234567890123456785", "0.1234567890123456789012345678", 0},
        TextCase{"0.123456789012345678901234567851", "0.1234567890123456789012345679", 0},
        TextCase{"1e-29", "0", 0}, TextCase{"6e-29", "0.0000000000000000000000000001", 0},
        TextCase{"0.99999999999999999999999999999", "1", 0},
        TextCase{"1.00000000000000000000000000001", "1", 0},
        TextCase{"79228162514264337593543950335.4", "79228162514264337593543950335", 0},
        TextCase{"79228162514264337593543950335.5", "", 6},
        TextCase{"1e-4000000000000", "0", 0}, TextCase{"0e999999999999", "0", 0},
        TextCase{"1" + QString(100000, u'0'), "", 6},
        TextCase{"0." + QString(100000, u'0') + "1", "0", 0},
        TextCase{"", "", 13}, TextCase{"-", "", 13}, TextCase{".", "", 13}, TextCase{"1..2", "", 13},
        TextCase{"1e", "", 13}, TextCase{"1e+", "", 13}, TextCase{"--1", "", 13}, TextCase{"1-2", "", 13},
        TextCase{"e5", "", 13}, TextCase{"1.2.3", "", 13}, TextCase{"1e2.5", "", 13}));

TEST(Decimal, ToCurrencyRoundsHalfToEvenAndChecksRange) {
  EXPECT_EQ(Decimal::fromText(u"1.23455").toCurrency(), vb::Currency::fromRaw(12346));
  EXPECT_EQ(Decimal::fromText(u"1.23445").toCurrency(), vb::Currency::fromRaw(12344));
  EXPECT_EQ(Decimal::fromText(u"1.234450001").toCurrency(), vb::Currency::fromRaw(12345));
  EXPECT_EQ(Decimal::fromText(u"-2.5").toCurrency(), vb::Currency::fromRaw(-25000));
  EXPECT_EQ(Decimal::fromText(u"-922337203685477.5808").toCurrency().raw(), std::numeric_limits<std::int64_t>::min());
  EXPECT_EQ(errorOf([] { Decimal::fromText(u"922337203685477.5808").toCurrency(); }), 6);
  EXPECT_EQ(errorOf([] { Decimal::fromText(u"1e20").toCurrency(); }), 6);
}

TEST(Decimal, EqualValuesCompareEqual) {
  EXPECT_EQ(Decimal::fromText(u"1.50"), Decimal::fromText(u"15e-1"));
  EXPECT_EQ(Decimal::fromText(u"-0"), Decimal());
  EXPECT_EQ(Decimal::fromInt(-42).toString(), "-42");
  EXPECT_EQ(Decimal::fromInt(std::numeric_limits<std::int64_t>::min()).toString(), "-9223372036854775808");
  EXPECT_FALSE(Decimal::fromText(u"1.5") == Decimal::fromText(u"-1.5"));
}

}  // namespace
