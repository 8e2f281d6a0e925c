#include "platform/vb/DateTime.h"
#include "platform/vb/Variant.h"
#include "platform/vb/VbError.h"

#include <gtest/gtest.h>

namespace {

vb::Date at(int y, int m, int d, int h = 0, int n = 0, int s = 0) {
  return vb::Date::fromQDateTime(QDateTime(QDate(y, m, d), QTime(h, n, s)));
}

TEST(Date, SerialsCountFromTheEpoch) {
  EXPECT_DOUBLE_EQ(at(1899, 12, 30).serial, 0.0);
  EXPECT_DOUBLE_EQ(at(1900, 1, 1).serial, 2.0);
  EXPECT_DOUBLE_EQ(at(2024, 1, 1, 18).serial, 45292.75);
  // Before the epoch the fraction still runs forward from midnight.
  EXPECT_DOUBLE_EQ(at(1899, 12, 29, 6).serial, -1.25);
  EXPECT_EQ(vb::Date{-1.25}.toQDateTime(), QDateTime(QDate(1899, 12, 29), QTime(6, 0)));
  EXPECT_EQ(vb::Date{45292.999999999}.date(), QDate(2024, 1, 2));
}

TEST(DateTime, SerialFunctionsRollOver) {
  EXPECT_EQ(vb::DateSerial(2024, 13, 1).date(), QDate(2025, 1, 1));
  EXPECT_EQ(vb::DateSerial(2024, 3, 0).date(), QDate(2024, 2, 29));
  EXPECT_EQ(vb::DateSerial(2024, 0, 1).date(), QDate(2023, 12, 1));
  EXPECT_EQ(vb::DateSerial(24, 1, 31).date(), QDate(2024, 1, 31));
  EXPECT_EQ(vb::DateSerial(95, 1, 1).date(), QDate(1995, 1, 1));
  EXPECT_DOUBLE_EQ(vb::TimeSerial(12, 0, 0).serial, 0.5);
  EXPECT_EQ(vb::TimeSerial(10, 75, -30).time(), QTime(11, 14, 30));
  EXPECT_THROW(vb::DateSerial(10000, 1, 1), vb::VbError);
}

TEST(DateTime, PartsRoundToTheSecond) {
  const vb::Date d = at(2024, 2, 29, 23, 59, 58);
  EXPECT_EQ(vb::Year(d), 2024);
  EXPECT_EQ(vb::Month(d), 2);
  EXPECT_EQ(vb::Day(d), 29);
  EXPECT_EQ(vb::Hour(d), 23);
  EXPECT_EQ(vb::Minute(d), 59);
  EXPECT_EQ(vb::Second(d), 58);
  EXPECT_EQ(vb::Weekday(d), 5);     // Thursday, weeks from Sunday
  EXPECT_EQ(vb::Weekday(d, 2), 4);  // weeks from Monday
  EXPECT_EQ(vb::Second(vb::Date{d.serial + 0.6 / 86400}), 59);
}

TEST(DateTime, AddAndDiff) {
  const vb::Date jan31 = at(2024, 1, 31, 10, 30);
  EXPECT_EQ(vb::DateAdd(u"m", 1, jan31).toQDateTime(), QDateTime(QDate(2024, 2, 29), QTime(10, 30)));
  EXPECT_EQ(vb::DateAdd(u"yyyy", -1, jan31).date(), QDate(2023, 1, 31));
  EXPECT_EQ(vb::DateAdd(u"q", 1, jan31).date(), QDate(2024, 4, 30));
  EXPECT_EQ(vb::DateAdd(u"d", 2.5, jan31).date(), QDate(2024, 2, 2));  // 2.5 rounds to 2
  EXPECT_EQ(vb::DateAdd(u"h", 14, jan31).toQDateTime(), QDateTime(QDate(2024, 2, 1), QTime(0, 30)));
  EXPECT_EQ(vb::DateAdd(u"n", -31, at(1899, 12, 30)).toQDateTime(), QDateTime(QDate(1899, 12, 29), QTime(23, 29)));
  EXPECT_EQ(vb::DateDiff(u"d", at(2023, 12, 31, 23), at(2024, 1, 1, 1)), 1);
  EXPECT_EQ(vb::DateDiff(u"d", at(2024, 1, 1, 1), at(2023, 12, 31, 23)), -1);
  EXPECT_EQ(vb::DateDiff(u"yyyy", at(2023, 12, 31), at(2024, 1, 1)), 1);
  EXPECT_EQ(vb::DateDiff(u"m", at(2023, 11, 30), at(2024, 2, 1)), 3);
  EXPECT_EQ(vb::DateDiff(u"h", at(2024, 1, 1, 9, 59), at(2024, 1, 1, 10, 1)), 1);
  EXPECT_EQ(vb::DateDiff(u"s", at(2024, 1, 1), at(2024, 1, 2)), 86400);
  EXPECT_EQ(vb::DateDiff(u"ww", at(2024, 1, 6), at(2024, 1, 7)), 1);  // Saturday to Sunday
  EXPECT_EQ(vb::DateDiff(u"w", at(2024, 1, 6), at(2024, 1, 7)), 0);
  EXPECT_THROW(vb::DateDiff(u"x", jan31, jan31), vb::VbError);
}

struct DateParseCase {
  const char* text;
  QDateTime expected;  // invalid when the text is no date
};

class DateParse : public ::testing::TestWithParam<DateParseCase> {};

TEST_P(DateParse, ReadsDayFirst) {
  const auto got = vb::parseDate(QString::fromUtf8(GetParam().text));
  ASSERT_EQ(got.has_value(), GetParam().expected.isValid()) << GetParam().text;
  if (got) {
    EXPECT_EQ(got->toQDateTime(), GetParam().expected) << GetParam().text;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Texts, DateParse,
    ::testing::Values(DateParseCase{"05/03/2024", QDateTime(QDate(2024, 3, 5), QTime(0, 0))},
                      DateParseCase{" 5/3/24 ", QDateTime(QDate(2024, 3, 5), QTime(0, 0))},
                      DateParseCase{"05-03-99", QDateTime(QDate(1999, 3, 5), QTime(0, 0))},
                      DateParseCase{"05/03/2024 14:07", QDateTime(QDate(2024, 3, 5), QTime(14, 7))},
                      DateParseCase{"05/03/2024 14:07:09", QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9))},
                      DateParseCase{"05/03/2024 2:07 PM", QDateTime(QDate(2024, 3, 5), QTime(14, 7))},
                      DateParseCase{"2024-03-05 14:07:09", QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9))},
                      DateParseCase{"2024-03-05T14:07:09.250", QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9, 250))},
                      DateParseCase{"14:07", QDateTime(QDate(1899, 12, 30), QTime(14, 7))},
                      DateParseCase{"31/04/2024", {}}, DateParseCase{"13/13/2024", {}}, DateParseCase{"05/03/2024 25:00", {}},
                      DateParseCase{"05/03-2024", {}}, DateParseCase{"hoy", {}}, DateParseCase{"", {}}, DateParseCase{"12", {}},
                      DateParseCase{"05/03/2024x", {}}));

TEST(DateTime, IsDateAndText) {
  EXPECT_TRUE(vb::IsDate(vb::Variant("29/02/2024")));
  EXPECT_FALSE(vb::IsDate(vb::Variant("29/02/2023")));
  EXPECT_FALSE(vb::IsDate(vb::Variant(45000.0)));
  EXPECT_TRUE(vb::IsDate(vb::Variant(vb::Date{45000.0})));
  EXPECT_EQ(vb::dateText(at(2024, 3, 5, 14, 7, 9)), "05/03/2024 14:07:09");
  EXPECT_EQ(vb::dateText(vb::Date{}), "00:00:00");
  struct Caso {
    vb::Date fecha;
    const char* texto;
  } const casos[] = {
      {at(2024, 3, 5), "05/03/2024"},           {at(100, 1, 1, 0, 0, 1), "01/01/0100 00:00:01"},
      {at(9999, 12, 31, 23, 59, 59), "31/12/9999 23:59:59"}, {at(1899, 12, 29, 6), "29/12/1899 06:00:00"},
      {at(1899, 12, 30, 12), "12:00:00"},     {at(1950, 10, 9, 9, 5), "09/10/1950 09:05:00"},
  };
  for (const Caso& c : casos) EXPECT_EQ(vb::dateText(c.fecha), QString::fromLatin1(c.texto)) << c.texto;
}

TEST(DateTime, CurrentTimeHasWholeSeconds) {
  const vb::Date now = vb::Now();
  EXPECT_EQ(now.time().msec(), 0);
  EXPECT_EQ(vb::Today().date(), now.date());  // may fail only at midnight
  EXPECT_LT(vb::Time().serial, 1.0);
  EXPECT_GE(vb::Timer(), 0.0);
}

}  // namespace
