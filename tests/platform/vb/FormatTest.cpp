#include "platform/vb/Format.h"
#include "platform/vb/Variant.h"

#include <gtest/gtest.h>

using vb::Variant;

namespace {

struct FormatCase {
  Variant value;
  const char* pattern;
  const char* expected;
};

void PrintTo(const FormatCase& c, std::ostream* os) { *os << '"' << c.pattern << "\" -> \"" << c.expected << '"'; }

class FormatNumber : public ::testing::TestWithParam<FormatCase> {};
class FormatDate : public ::testing::TestWithParam<FormatCase> {};
class FormatText : public ::testing::TestWithParam<FormatCase> {};

TEST_P(FormatNumber, Writes) {
  EXPECT_EQ(vb::Format(GetParam().value, QString::fromUtf8(GetParam().pattern)), QString::fromUtf8(GetParam().expected));
}
TEST_P(FormatDate, Writes) {
  EXPECT_EQ(vb::Format(GetParam().value, QString::fromUtf8(GetParam().pattern)), QString::fromUtf8(GetParam().expected));
}
TEST_P(FormatText, Writes) {
  EXPECT_EQ(vb::Format(GetParam().value, QString::fromUtf8(GetParam().pattern)), QString::fromUtf8(GetParam().expected));
}

INSTANTIATE_TEST_SUITE_P(
    Patterns, FormatNumber,
    ::testing::Values(
        FormatCase{Variant(5), "000", "005"}, FormatCase{Variant(12.0), "0000", "0012"},
        FormatCase{Variant(123456789), "0000", "123456789"}, FormatCase{Variant(123), "00000000", "00000123"},
        FormatCase{Variant(1234.5), "############0.00", "1234.50"},
        FormatCase{Variant(-1234.5), "########0.00", "-1234.50"},
        FormatCase{Variant(1234567.891), "#,##0.00", "1,234,567.89"}, FormatCase{Variant(0.5), "#,##0.00", "0.50"},
        FormatCase{Variant(-1234.0), "#,##0.00", "-1,234.00"}, FormatCase{Variant(999.999), "#,##0.00", "1,000.00"},
        FormatCase{Variant(0.5), "#####.00", ".50"}, FormatCase{Variant(0), "#####.00", ".00"},
        FormatCase{Variant(12.5), "#####.00", "12.50"}, FormatCase{Variant(1234.5), "############0.", "1235."},
        FormatCase{Variant(1234567), "###,###,###,###0.", "1,234,567."},
        FormatCase{Variant(1234.5), "###,###,###,###.#0", "1,234.50"},
        FormatCase{Variant(0.25), "###,###,###,###.#0", ".25"}, FormatCase{Variant(1.25), "#.#", "1.3"},
        FormatCase{Variant(3), "#.#", "3."}, FormatCase{Variant(0), "#.#", "."}, FormatCase{Variant(0), "###", ""},
        FormatCase{Variant(45.6), "###", "46"}, FormatCase{Variant(25.5), "#.#", "25.5"}, FormatCase{Variant(7), "#####00", "07"},
        FormatCase{Variant(123), "#####00", "123"}, FormatCase{Variant(3), "###0.00  ", "3.00  "},
        // halves go away from zero, from 15 significant digits
        FormatCase{Variant(0.125), "0.00", "0.13"}, FormatCase{Variant(2.675), "0.00", "2.68"},
        FormatCase{Variant(-2.5), "0", "-3"}, FormatCase{Variant(-0.001), "0.00", "-0.00"},
        FormatCase{Variant(1.1f), "0.000000000", "1.100000000"},
        FormatCase{Variant(*vb::Currency::parse(u"922337203685477.5807")), "#,##0.0000",
                   "922,337,203,685,477.5807"},
        FormatCase{Variant(*vb::Currency::parse(u"0.005")), "0.00", "0.01"},
        // sections, percent, scaling, exponent, literals
        FormatCase{Variant(-5), "0.00;(0.00)", "(5.00)"}, FormatCase{Variant(5), "0.00;(0.00)", "5.00"},
        FormatCase{Variant(0), "0.00;(0.00);\"cero\"", "cero"}, FormatCase{Variant(-5), "0.00;;\"cero\"", "-5.00"},
        FormatCase{Variant::Null(), "0;0;0;\"nada\"", "nada"}, FormatCase{Variant::Null(), "0.00", ""},
        FormatCase{Variant(0.256), "0.0%", "25.6%"}, FormatCase{Variant(1234567), "#,##0,", "1,235"},
        FormatCase{Variant(12345), "0.00E+00", "1.23E+04"}, FormatCase{Variant(0.00012), "0.0E-00", "1.2E-04"},
        FormatCase{Variant(5), "0 \"kg\"", "5 kg"}, FormatCase{Variant(5), "$#,##0.00", "$5.00"},
        FormatCase{Variant(5), "\\#0", "#5"}, FormatCase{Variant(true), "0", "-1"},
        FormatCase{Variant("12.5"), "0.00", "12.50"}, FormatCase{Variant("abc"), "0.00", "abc"},
        FormatCase{Variant(1234.5), "Standard", "1,234.50"}, FormatCase{Variant(2), "Fixed", "2.00"},
        FormatCase{Variant(1.5), "", "1.5"}, FormatCase{Variant(0.5), "General Number", "0.5"}));

const Variant kWhen(vb::Date::fromQDateTime(QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9))));

INSTANTIATE_TEST_SUITE_P(
    Patterns, FormatDate,
    ::testing::Values(FormatCase{kWhen, "dd/mm/yyyy", "05/03/2024"}, FormatCase{kWhen, "dd/mm/yy", "05/03/24"},
                      FormatCase{kWhen, "dd/mm/yy hh:mm", "05/03/24 14:07"}, FormatCase{kWhen, "hh:mm:ss", "14:07:09"},
                      FormatCase{kWhen, "yyyymmdd", "20240305"}, FormatCase{kWhen, "yyyymmddhhnnss", "20240305140709"},
                      FormatCase{kWhen, "mm-dd-yyyy", "03-05-2024"}, FormatCase{kWhen, "DD/MM/YYYY", "05/03/2024"},
                      FormatCase{kWhen, "DD/MM", "05/03"}, FormatCase{kWhen, "HH:MM", "14:07"},
                      FormatCase{kWhen, "yyyy/mm/dd", "2024/03/05"}, FormatCase{kWhen, "yyyy-MM-dd", "2024-03-05"},
                      FormatCase{kWhen, "dd/mm/yyyy hh:nn:ss", "05/03/2024 14:07:09"},
                      FormatCase{kWhen, "dd/mm/yyyy 00:00:00", "05/03/2024 00:00:00"},
                      FormatCase{kWhen, "d/m/yyyy", "5/3/2024"},
                      FormatCase{kWhen, "dddd d \"de\" mmmm", "martes 5 de marzo"},
                      FormatCase{kWhen, "ddd mmm", "mar mar"}, FormatCase{kWhen, "h:nn AM/PM", "2:07 PM"},
                      FormatCase{kWhen, "q w ww y", "1 3 10 65"}, FormatCase{kWhen, "Short Date", "05/03/2024"},
                      FormatCase{kWhen, "Long Time", "14:07:09"}, FormatCase{kWhen, "", "05/03/2024 14:07:09"},
                      FormatCase{Variant("05/03/2024"), "yyyy/mm/dd", "2024/03/05"},
                      FormatCase{Variant("no es fecha"), "yyyy/mm/dd", "no es fecha"},
                      FormatCase{Variant(45356.0), "dd/mm/yyyy", "05/03/2024"}));

INSTANTIATE_TEST_SUITE_P(Patterns, FormatText,
                         ::testing::Values(FormatCase{Variant("abc"), "@", "abc"}, FormatCase{Variant("ab"), "@@@@", "  ab"},
                                           FormatCase{Variant("ab"), "!@@@@", "ab  "}, FormatCase{Variant("ab"), "&&&&", "ab"},
                                           FormatCase{Variant("abc"), ">@", "ABC"},
                                           FormatCase{Variant("1234567"), "@@@-@@@@", "123-4567"},
                                           FormatCase{Variant(12.5), "@", "12.5"}, FormatCase{Variant(""), "@@", "  "}));

TEST(Format, OtherRegionalSeparators) {
  vb::setNumberSeparators({u',', u'.'});
  EXPECT_EQ(vb::Format(1234.567, "#,##0.00"), "1.234,57");
  EXPECT_EQ(vb::Format(1234.567, "0.00"), "1234,57");
  vb::setNumberSeparators({});
  EXPECT_EQ(vb::Format(1234.567, "#,##0.00"), "1,234.57");
}

}  // namespace
