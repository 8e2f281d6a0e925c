#include "platform/vb/Format.h"
#include "platform/vb/Regional.h"
#include "platform/vb/Strings.h"
#include "platform/vb/Variant.h"
#include "platform/vb/VbError.h"
#include "ErrorOf.h"

#include <QLocale>
#include <gtest/gtest.h>

using vb::Variant;

namespace {

const QLocale kArgentina(QLocale::Spanish, QLocale::Argentina);

// Each test starts and ends with the separators and variables untouched.
class Regional : public ::testing::Test {
 protected:
  void SetUp() override { clear(); }
  void TearDown() override {
    clear();
    vb::setNumberSeparators({});
  }
  static void clear() {
    qunsetenv("KT_DECIMAL_SEPARATOR");
    qunsetenv("KT_THOUSANDS_SEPARATOR");
  }
};

struct SeparatorCase {
  const char* name;
  QLocale locale;
  const char* decimalSetting;    // nullptr: not set
  const char* thousandsSetting;  // nullptr: not set
  char16_t decimal;
  char16_t thousands;
};

class RegionalSeparators : public Regional, public ::testing::WithParamInterface<SeparatorCase> {};

TEST_P(RegionalSeparators, ComeFromTheLocaleUnlessSet) {
  const SeparatorCase& c = GetParam();
  if (c.decimalSetting) qputenv("KT_DECIMAL_SEPARATOR", c.decimalSetting);
  if (c.thousandsSetting) qputenv("KT_THOUSANDS_SEPARATOR", c.thousandsSetting);
  const vb::NumberSeparators s = vb::regionalSeparators(c.locale);
  EXPECT_EQ(s.decimal, QChar(c.decimal));
  EXPECT_EQ(s.thousands, QChar(c.thousands));
}

INSTANTIATE_TEST_SUITE_P(
    Casos, RegionalSeparators,
    ::testing::Values(SeparatorCase{"C", QLocale::c(), nullptr, nullptr, u'.', u','},
                      SeparatorCase{"Argentina", kArgentina, nullptr, nullptr, u',', u'.'},
                      SeparatorCase{"German", QLocale(QLocale::German, QLocale::Germany), nullptr, nullptr, u',', u'.'},
                      // The other separator moves out of the way of the one set.
                      SeparatorCase{"CWithDecimalComma", QLocale::c(), ",", nullptr, u',', u'.'},
                      SeparatorCase{"ArgentinaWithDecimalPoint", kArgentina, ".", nullptr, u'.', u','},
                      SeparatorCase{"BothSet", QLocale::c(), ",", " ", u',', u' '},
                      // Settings that cannot separate numbers are ignored.
                      SeparatorCase{"TwoCharacters", kArgentina, ",.", nullptr, u',', u'.'},
                      SeparatorCase{"Digit", QLocale::c(), "5", nullptr, u'.', u','},
                      SeparatorCase{"Minus", QLocale::c(), nullptr, "-", u'.', u','}),
    [](const auto& info) { return std::string(info.param.name); });

// How texts read as numbers (CDbl, IsNumeric) and Val under each locale.
struct ReadCase {
  const char* text;
  double argentina;  // CDbl under es_AR; NaN: no number
  double c;          // CDbl under C
  double val;        // Val, the same under both
};

class RegionalReading : public Regional, public ::testing::WithParamInterface<ReadCase> {};

void expectReads(const char* locale, const QString& text, double expected) {
  SCOPED_TRACE(std::string(locale) + " \"" + text.toStdString() + "\"");
  if (std::isnan(expected)) {
    EXPECT_FALSE(vb::IsNumeric(text));
    EXPECT_EQ(errorOf([&] { (void)Variant(text).toDouble(); }), vb::errTypeMismatch);
  } else {
    EXPECT_TRUE(vb::IsNumeric(text));
    EXPECT_DOUBLE_EQ(Variant(text).toDouble(), expected);
  }
}

TEST_P(RegionalReading, FollowsTheSeparatorsButValNever) {
  const ReadCase& c = GetParam();
  const QString text = QString::fromUtf8(c.text);
  vb::setNumberSeparators(vb::regionalSeparators(kArgentina));
  expectReads("es_AR", text, c.argentina);
  EXPECT_DOUBLE_EQ(vb::Val(text), c.val);
  vb::setNumberSeparators(vb::regionalSeparators(QLocale::c()));
  expectReads("C", text, c.c);
  EXPECT_DOUBLE_EQ(vb::Val(text), c.val);
}

constexpr double kNone = std::numeric_limits<double>::quiet_NaN();

INSTANTIATE_TEST_SUITE_P(Casos, RegionalReading,
                         ::testing::Values(ReadCase{"1234,567", 1234.567, kNone, 1234},
                                           ReadCase{"1.234,57", 1234.57, kNone, 1.234},
                                           ReadCase{"1,234.57", kNone, 1234.57, 1},
                                           ReadCase{"-1.234.567,5", -1234567.5, kNone, -1.234},
                                           ReadCase{"1.500", 1500, 1.5, 1.5},
                                           ReadCase{"1,500", 1.5, 1500, 1},
                                           // A point that cannot group still reads as the decimals.
                                           ReadCase{"12.5", 12.5, 12.5, 12.5}, ReadCase{"0.125", 0.125, 0.125, 0.125},
                                           ReadCase{"1234.567", 1234.567, 1234.567, 1234.567},
                                           ReadCase{" 7 ", 7, 7, 7}, ReadCase{"1,5E2", 150, kNone, 1},
                                           ReadCase{"12,5,0", kNone, kNone, 12}, ReadCase{"1.23", 1.23, 1.23, 1.23}));

TEST_F(Regional, CurrencyReadsTheRegionalFormExactly) {
  vb::setNumberSeparators(vb::regionalSeparators(kArgentina));
  EXPECT_EQ(Variant("1.234,5678").toCurrency().raw(), 12345678);
  EXPECT_EQ(Variant("-0,0001").toCurrency().raw(), -1);
}

struct WriteCase {
  Variant value;
  const char* argentina;
  const char* c;
};

class RegionalWriting : public Regional, public ::testing::WithParamInterface<WriteCase> {};

// CStr writes the regional decimal separator and reads back the same value;
// the invariant text always has a point.
TEST_P(RegionalWriting, CStrFollowsTheSeparatorsAndReadsBack) {
  const WriteCase& c = GetParam();
  for (const auto& [locale, expected] : {std::pair{kArgentina, c.argentina}, std::pair{QLocale::c(), c.c}}) {
    vb::setNumberSeparators(vb::regionalSeparators(locale));
    SCOPED_TRACE(locale.name().toStdString());
    const QString text = c.value.toString();
    EXPECT_EQ(text, QString::fromUtf8(expected));
    EXPECT_EQ(c.value.invariantText(), QString::fromUtf8(c.c));
    EXPECT_EQ(Variant(text).toDouble(), c.value.toDouble());
  }
}

INSTANTIATE_TEST_SUITE_P(Casos, RegionalWriting,
                         ::testing::Values(WriteCase{Variant(1234.567), "1234,567", "1234.567"},
                                           WriteCase{Variant(-0.5f), "-0,5", "-0.5"},
                                           WriteCase{Variant(vb::Currency::fromRaw(12345)), "1,2345", "1.2345"},
                                           WriteCase{Variant(2.5e-7), "2,5E-07", "2.5E-07"},
                                           WriteCase{Variant(std::int32_t(1500)), "1500", "1500"}));

TEST_F(Regional, FormatWritesTheRegionalSeparators) {
  vb::setNumberSeparators(vb::regionalSeparators(kArgentina));
  EXPECT_EQ(vb::Format(Variant("1234,567"), "#,##0.00"), "1.234,57");
  EXPECT_EQ(vb::Format(Variant(0.5), "0.0%"), "50,0%");
  vb::setNumberSeparators(vb::regionalSeparators(QLocale::c()));
  EXPECT_EQ(vb::Format(Variant("1234.567"), "#,##0.00"), "1,234.57");
}

}  // namespace
