#include "platform/vb/Variant.h"
#include "platform/vb/Regional.h"
#include "platform/vb/VbError.h"
#include "ErrorOf.h"

#include <gtest/gtest.h>
#include <functional>
#include <vector>

using vb::Variant;

namespace {

struct TextCase {
  Variant value;
  const char* text;
};

class VariantToString : public ::testing::TestWithParam<TextCase> {};

TEST_P(VariantToString, WritesLikeCStr) { EXPECT_EQ(GetParam().value.toString(), GetParam().text); }

INSTANTIATE_TEST_SUITE_P(
    Values, VariantToString,
    ::testing::Values(TextCase{Variant(), ""}, TextCase{Variant(std::int16_t(-7)), "-7"},
                      TextCase{Variant(0.1 + 0.2), "0.3"}, TextCase{Variant(1.0 / 3.0), "0.333333333333333"},
                      TextCase{Variant(2.5), "2.5"}, TextCase{Variant(-0.0), "0"}, TextCase{Variant(1e15), "1E+15"},
                      TextCase{Variant(123456789012345.0), "123456789012345"}, TextCase{Variant(0.0001), "0.0001"},
                      TextCase{Variant(0.00001), "1E-05"}, TextCase{Variant(1.1f), "1.1"},
                      TextCase{Variant(1.0f / 3.0f), "0.3333333"}, TextCase{Variant(vb::Currency::fromRaw(125)), "0.0125"},
                      TextCase{Variant(true), "True"}, TextCase{Variant(false), "False"},
                      TextCase{Variant(vb::Date{45292.0}), "01/01/2024"},
                      TextCase{Variant(vb::Date{45292.5}), "01/01/2024 12:00:00"},
                      TextCase{Variant(vb::Date{0.75}), "18:00:00"}));

// Doubles are written with fifteen significant digits, as the general format
// writes them, whatever the route taken for the value.
TEST(Variant, DoublesWriteWithFifteenSignificantDigits) {
  std::vector<double> values = {0.3,       0.1 + 0.2, 1e10,      9999999999.9999, 9999999999.99999, 0.0001,
                                0.00015,   0.00005,   -0.0001,   1234.5678,       1234.56785,       -98765.4321,
                                1e9 + 0.5, 100,       -2,        4503599627370497.0, 1.0 / 3.0,     2.675};
  for (int i = -3000; i <= 3000; i += 7) {
    values.push_back(i / 100.0);
    values.push_back(i * 0.37);
    values.push_back(i * 1234.0001);
    values.push_back(i / 7.0);
  }
  const QChar decimal = vb::numberSeparators().decimal;
  for (double v : values) {
    QString expected = v == 0.0 ? QStringLiteral("0") : QString::number(v, 'G', 15);
    expected.replace(u'.', decimal);
    EXPECT_EQ(Variant(v).toString(), expected) << v;
  }
}

struct IntCase {
  Variant value;
  long expected;  // or the error number when `error` is set
  bool error = false;
};

class VariantToInteger : public ::testing::TestWithParam<IntCase> {};

TEST_P(VariantToInteger, RoundsHalfToEvenAndChecksRange) {
  const IntCase& c = GetParam();
  if (c.error) {
    EXPECT_EQ(errorOf([&] { (void)c.value.toInteger(); }), c.expected);
  } else {
    EXPECT_EQ(c.value.toInteger(), c.expected);
    EXPECT_EQ(c.value.toLong(), c.expected);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Values, VariantToInteger,
    ::testing::Values(IntCase{Variant(2.5), 2}, IntCase{Variant(3.5), 4}, IntCase{Variant(-2.5), -2},
                      IntCase{Variant(2.5000001), 3}, IntCase{Variant("2.5"), 2}, IntCase{Variant(" 1,234.5 "), 1234},
                      IntCase{Variant(vb::Currency::fromRaw(15000)), 2}, IntCase{Variant(true), -1}, IntCase{Variant(), 0},
                      IntCase{Variant("&HFFFF"), -1}, IntCase{Variant(32767.5), vb::errOverflow, true},
                      IntCase{Variant(-32768.5), -32768}, IntCase{Variant(1e10), vb::errOverflow, true},
                      IntCase{Variant::Null(), vb::errInvalidUseOfNull, true},
                      IntCase{Variant("12abc"), vb::errTypeMismatch, true}, IntCase{Variant(""), vb::errTypeMismatch, true}));

TEST(Variant, LongRangeAndNumericTexts) {
  EXPECT_EQ(Variant(2147483647.4).toLong(), 2147483647);
  EXPECT_EQ(errorOf([] { (void)Variant(2147483647.5).toLong(); }), vb::errOverflow);
  EXPECT_DOUBLE_EQ(Variant("1.5E3").toDouble(), 1500.0);
  EXPECT_DOUBLE_EQ(Variant("-.25").toDouble(), -0.25);
  EXPECT_DOUBLE_EQ(Variant("&O17").toDouble(), 15.0);
  EXPECT_EQ(errorOf([] { (void)Variant("12,5").toDouble(); }), vb::errTypeMismatch);
  EXPECT_EQ(errorOf([] { (void)Variant("1 2").toDouble(); }), vb::errTypeMismatch);
  EXPECT_EQ(errorOf([] { (void)Variant::Null().toString(); }), vb::errInvalidUseOfNull);
  EXPECT_EQ(errorOf([] { (void)Variant(1e39).toSingle(); }), vb::errOverflow);
  // Currency from text is exact, not through a double.
  EXPECT_EQ(Variant("0.1").toCurrency().raw(), 1000);
  EXPECT_EQ(Variant("922337203685477.5807").toCurrency().raw(), std::numeric_limits<std::int64_t>::max());
  EXPECT_EQ(errorOf([] { (void)Variant("1e20").toCurrency(); }), vb::errOverflow);
}

TEST(Variant, BooleansAndDates) {
  EXPECT_TRUE(Variant("true").toBool());
  EXPECT_FALSE(Variant("Falso").toBool());
  EXPECT_TRUE(Variant("Verdadero").toBool());
  EXPECT_TRUE(Variant("-1").toBool());
  EXPECT_FALSE(Variant(0.0).toBool());
  EXPECT_EQ(errorOf([] { (void)Variant("quizás").toBool(); }), vb::errTypeMismatch);
  EXPECT_EQ(Variant("31/12/2023 23:59").toDate().toQDateTime(), QDateTime(QDate(2023, 12, 31), QTime(23, 59)));
  EXPECT_DOUBLE_EQ(Variant(45292.25).toDate().serial, 45292.25);
  EXPECT_EQ(errorOf([] { (void)Variant("31/02/2023").toDate(); }), vb::errTypeMismatch);
}

TEST(Variant, IsNumeric) {
  for (const Variant& v : {Variant(), Variant(1.5), Variant(true), Variant(" 12 "), Variant("1,234.50"), Variant("&HFF")})
    EXPECT_TRUE(v.isNumeric()) << v.toString().toStdString();
  for (const Variant& v : {Variant::Null(), Variant(""), Variant("1.2.3"), Variant("12,5"), Variant("abc"),
                           Variant(vb::Date{1.0}), Variant("$"), Variant("-"), Variant("1e")})
    EXPECT_FALSE(v.isNumeric());
}

// Held as a number, as opposed to IsNumeric: texts of numbers and Empty are
// not; Booleans only when asked (a sheet writes them as text, a row
// comparison takes them by value).
TEST(Variant, IsNumber) {
  struct Caso {
    Variant v;
    bool numero, conBooleanos;
  };
  const Caso casos[] = {
      {Variant(std::int16_t(3)), true, true}, {Variant(7), true, true},
      {Variant(1.5f), true, true},            {Variant(0.25), true, true},
      {Variant(vb::Currency::fromRaw(1)), true, true},
      {Variant(true), false, true},           {Variant(false), false, true},
      {Variant(), false, false},              {Variant::Null(), false, false},
      {Variant("12"), false, false},          {Variant(vb::Date{1.0}), false, false},
  };
  for (const Caso& c : casos) {
    EXPECT_EQ(c.v.isNumber(), c.numero) << int(c.v.type());
    EXPECT_EQ(c.v.isNumber(true), c.conBooleanos) << int(c.v.type());
  }
}

TEST(Variant, EqualityByKind) {
  EXPECT_TRUE(Variant(std::int16_t(2)) == Variant(2.0));
  EXPECT_TRUE(Variant(vb::Currency::fromRaw(5000)) == Variant(0.5));
  EXPECT_TRUE(Variant() == Variant(""));
  EXPECT_TRUE(Variant() == Variant(0));
  EXPECT_FALSE(Variant("a") == Variant("A"));
  EXPECT_FALSE(Variant("1") == Variant(1));
  EXPECT_FALSE(Variant::Null() == Variant::Null());
}

TEST(Variant, FromDatabaseValues) {
  EXPECT_TRUE(Variant::fromQVariant(QVariant()).isNull());
  EXPECT_TRUE(Variant::fromQVariant(QVariant(QMetaType::fromType<int>())).isNull());
  EXPECT_EQ(Variant::fromQVariant(QVariant(qlonglong(7))).type(), vb::VarType::Long);
  EXPECT_EQ(Variant::fromQVariant(QVariant(qlonglong(1) << 40)).type(), vb::VarType::Double);
  EXPECT_EQ(Variant::fromQVariant(QVariant(12.34)).type(), vb::VarType::Currency);
  EXPECT_EQ(Variant::fromQVariant(QVariant(12.34)).toCurrency().raw(), 123400);
  EXPECT_EQ(Variant::fromQVariant(QVariant(1.0 / 3.0)).type(), vb::VarType::Double);
  const QDateTime when(QDate(2024, 2, 29), QTime(8, 30, 15));
  const Variant d = Variant::fromQVariant(QVariant(when));
  EXPECT_EQ(d.type(), vb::VarType::Date);
  EXPECT_EQ(d.toQVariant().toDateTime(), when);
  EXPECT_TRUE(Variant::Null().toQVariant().isNull());
  EXPECT_EQ(Variant::fromQVariant(QVariant(QStringLiteral("x"))).toString(), "x");
}

}  // namespace
