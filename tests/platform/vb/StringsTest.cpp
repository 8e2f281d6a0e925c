#include "platform/vb/Strings.h"
#include "platform/vb/VbError.h"

#include <gtest/gtest.h>

namespace {

TEST(Strings, TrimRemovesBlanksOnly) {
  EXPECT_EQ(vb::Trim(u"  a b  "), "a b");
  EXPECT_EQ(vb::Trim(u"\t a \n"), "\t a \n");
  EXPECT_EQ(vb::LTrim(u"  a  "), "a  ");
  EXPECT_EQ(vb::RTrim(u"  a \t "), "  a \t");
  EXPECT_EQ(vb::Trim(u"    "), "");
}

TEST(Strings, PositionsAreOneBasedAndClamped) {
  EXPECT_EQ(vb::Left(u"abc", 2), "ab");
  EXPECT_EQ(vb::Left(u"abc", 10), "abc");
  EXPECT_EQ(vb::Right(u"abc", 2), "bc");
  EXPECT_EQ(vb::Right(u"abc", 10), "abc");
  EXPECT_EQ(vb::Mid(u"abcdef", 2, 3), "bcd");
  EXPECT_EQ(vb::Mid(u"abcdef", 4), "def");
  EXPECT_EQ(vb::Mid(u"abcdef", 5, 10), "ef");
  EXPECT_EQ(vb::Mid(u"abc", 4), "");
  EXPECT_EQ(vb::Mid(u"abc", 1, 0), "");
  EXPECT_THROW(vb::Mid(u"abc", 0), vb::VbError);
  EXPECT_THROW(vb::Left(u"abc", -1), vb::VbError);
  EXPECT_THROW(vb::Mid(u"abc", 1, -2), vb::VbError);
}

TEST(Strings, InStrAndInStrRev) {
  EXPECT_EQ(vb::InStr(u"abcabc", u"c"), 3);
  EXPECT_EQ(vb::InStr(4, u"abcabc", u"c"), 6);
  EXPECT_EQ(vb::InStr(u"abc", u"x"), 0);
  EXPECT_EQ(vb::InStr(u"abc", u"B"), 0);
  EXPECT_EQ(vb::InStr(u"abc", u"B", vb::Compare::Text), 2);
  EXPECT_EQ(vb::InStr(2, u"abc", u""), 2);
  EXPECT_EQ(vb::InStr(5, u"abc", u"a"), 0);
  EXPECT_EQ(vb::InStr(u"", u""), 0);
  EXPECT_THROW(vb::InStr(0, u"abc", u"a"), vb::VbError);
  EXPECT_EQ(vb::InStrRev(u"a\\b\\c", u"\\"), 4);
  EXPECT_EQ(vb::InStrRev(u"a\\b\\c", u"\\", 3), 2);
  EXPECT_EQ(vb::InStrRev(u"abcabc", u"BC", -1, vb::Compare::Text), 5);
  EXPECT_EQ(vb::InStrRev(u"abcabc", u"bc", 5), 2);  // must end at or before 5
  EXPECT_EQ(vb::InStrRev(u"abc", u"x"), 0);
  EXPECT_EQ(vb::InStrRev(u"abc", u"a", 9), 0);
}

TEST(Strings, ReplaceSplitJoin) {
  EXPECT_EQ(vb::Replace(u"a,b,,c", u",", u";"), "a;b;;c");
  EXPECT_EQ(vb::Replace(u"aXbxc", u"x", u"-", 1, -1, vb::Compare::Text), "a-b-c");
  EXPECT_EQ(vb::Replace(u"abcabc", u"b", u"x", 3), "caxc");
  EXPECT_EQ(vb::Replace(u"aaaa", u"a", u"b", 1, 2), "bbaa");
  EXPECT_EQ(vb::Replace(u"abc", u"", u"x"), "abc");
  EXPECT_EQ(vb::Split(u"a;b;;c", u";"), (QStringList{"a", "b", "", "c"}));
  EXPECT_EQ(vb::Split(u"a;b;c", u";", 2), (QStringList{"a", "b;c"}));
  EXPECT_EQ(vb::Split(u"aXbxc", u"x", -1, vb::Compare::Text), (QStringList{"a", "b", "c"}));
  EXPECT_TRUE(vb::Split(u"", u";").isEmpty());
  EXPECT_EQ(vb::Split(u"abc", u""), QStringList{"abc"});
  EXPECT_EQ(vb::Join({"a", "b", ""}, u"|"), "a|b|");
}

TEST(Strings, ComparisonAndBuilders) {
  EXPECT_EQ(vb::StrComp(u"a", u"B"), 1);  // binary: "a" (97) after "B" (66)
  EXPECT_EQ(vb::StrComp(u"a", u"B", vb::Compare::Text), -1);
  EXPECT_EQ(vb::StrComp(u"ÁRBOL", u"árbol", vb::Compare::Text), 0);
  EXPECT_TRUE(vb::EqualsNoCase(u"Ñandú", u"ñANDÚ"));
  EXPECT_FALSE(vb::EqualsNoCase(u"abc", u"abc "));
  EXPECT_EQ(vb::Space(3), "   ");
  EXPECT_EQ(vb::String(3, u'*'), "***");
  EXPECT_EQ(vb::UCase(u"año"), "AÑO");
  EXPECT_EQ(vb::StrReverse(u"abc"), "cba");
  EXPECT_THROW(vb::Space(-1), vb::VbError);
}

TEST(Strings, ChrAscUseWindows1252) {
  EXPECT_EQ(vb::Chr(65), "A");
  EXPECT_EQ(vb::Chr(128), QString(QChar(0x20AC)));
  EXPECT_EQ(vb::Chr(209), "Ñ");
  EXPECT_EQ(vb::Asc(QString(QChar(0x20AC))), 128);
  EXPECT_EQ(vb::Asc(u"ñ"), 241);
  EXPECT_EQ(vb::Asc(u"€uro"), 128);
  EXPECT_EQ(vb::AscW(u"€"), 0x20AC);
  EXPECT_THROW(vb::Chr(256), vb::VbError);
  EXPECT_THROW(vb::Asc(u""), vb::VbError);
}

struct ValCase {
  const char* text;
  double value;
};

class Val : public ::testing::TestWithParam<ValCase> {};

TEST_P(Val, ReadsTheLeadingNumber) {
  double got = -999;
  EXPECT_NO_THROW(got = vb::Val(QString::fromUtf8(GetParam().text)));
  EXPECT_DOUBLE_EQ(got, GetParam().value) << GetParam().text;
}

INSTANTIATE_TEST_SUITE_P(
    Texts, Val,
    ::testing::Values(ValCase{"12abc", 12}, ValCase{"  -3.5kg", -3.5}, ValCase{"1 2 3", 123}, ValCase{"\t4\n5", 45},
                      ValCase{"1,234.5", 1}, ValCase{"1.2.3", 1.2}, ValCase{".5", 0.5}, ValCase{"abc", 0},
                      ValCase{"", 0}, ValCase{"-", 0}, ValCase{".", 0}, ValCase{"+7", 7}, ValCase{"1e3x", 1000},
                      ValCase{"2D2", 200}, ValCase{"1e", 1}, ValCase{"1e+", 1}, ValCase{"&HFF", 255},
                      ValCase{"&hFFFF", -1}, ValCase{"&H10000", 65536}, ValCase{"&O17z", 15}, ValCase{"&H", 0},
                      ValCase{"&X1", 0}, ValCase{"1e999", 0}, ValCase{"\r5", 0}, ValCase{"$5", 0},
                      ValCase{"12,5", 12}, ValCase{"\xF0\x9F\x98\x80 9", 0}));

TEST(Strings, IsNumericNeverThrows) {
  EXPECT_TRUE(vb::IsNumeric(u" 12.5 "));
  EXPECT_TRUE(vb::IsNumeric(u"-1,234"));
  EXPECT_TRUE(vb::IsNumeric(u"1E5"));
  for (const char16_t* garbage : {u"", u" ", u"1.2.3", u"--1", u"1,2", u"e5", u"&H", u"&HZZ", u"1e", u"∞", u"NaN", u"inf"})
    EXPECT_FALSE(vb::IsNumeric(garbage)) << QString::fromUtf16(garbage).toStdString();
}

}  // namespace
