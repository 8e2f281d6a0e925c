#include "platform/vb/Math.h"
#include "platform/vb/VbError.h"

#include <gtest/gtest.h>

namespace {

struct RoundCase {
  double x;
  int decimals;
  double expected;
};

class Round : public ::testing::TestWithParam<RoundCase> {};

TEST_P(Round, HalvesGoToEven) {
  EXPECT_DOUBLE_EQ(vb::Round(GetParam().x, GetParam().decimals), GetParam().expected)
      << GetParam().x << " to " << GetParam().decimals;
}

INSTANTIATE_TEST_SUITE_P(Values, Round,
                         ::testing::Values(RoundCase{2.5, 0, 2}, RoundCase{3.5, 0, 4}, RoundCase{-2.5, 0, -2},
                                           RoundCase{-3.5, 0, -4}, RoundCase{2.51, 0, 3}, RoundCase{0.125, 2, 0.12},
                                           RoundCase{0.375, 2, 0.38}, RoundCase{1.23456, 3, 1.235},
                                           RoundCase{-1.5, 0, -2}, RoundCase{1e300, 2, 1e300}));

TEST(Math, RoundKeepsTheType) {
  const float f = vb::Round(2.5f);
  EXPECT_EQ(f, 2.0f);
  EXPECT_EQ(vb::Round(*vb::Currency::parse(u"0.125"), 2).toString(), "0.12");
  EXPECT_EQ(vb::Round(*vb::Currency::parse(u"0.135"), 2).toString(), "0.14");
  EXPECT_THROW(vb::Round(1.0, -1), vb::VbError);
}

TEST(Math, IntFixAbsSgn) {
  EXPECT_EQ(vb::Int(-2.5), -3);
  EXPECT_EQ(vb::Fix(-2.5), -2);
  EXPECT_EQ(vb::Int(2.5), 2);
  EXPECT_EQ(vb::Int(*vb::Currency::parse(u"-2.0001")).toString(), "-3");
  EXPECT_EQ(vb::Fix(*vb::Currency::parse(u"-2.9999")).toString(), "-2");
  EXPECT_EQ(vb::Abs(-1.5), 1.5);
  EXPECT_EQ(vb::Abs(*vb::Currency::parse(u"-1.5")).toString(), "1.5");
  EXPECT_EQ(vb::Sgn(-0.1), -1);
  EXPECT_EQ(vb::Sgn(0.0), 0);
  EXPECT_EQ(vb::Sgn(*vb::Currency::parse(u"0.0001")), 1);
}

TEST(Math, IntegerDivisionRoundsOperandsFirst) {
  EXPECT_EQ(vb::IntDiv(10.5, 3), 3);  // 10.5 rounds to 10
  EXPECT_EQ(vb::IntDiv(11.5, 3), 4);  // 11.5 rounds to 12
  EXPECT_EQ(vb::IntDiv(-7, 2), -3);
  EXPECT_EQ(vb::Mod(-7, 2), -1);
  EXPECT_EQ(vb::Mod(7.5, 3), 2);  // 8 Mod 3
  EXPECT_THROW(vb::IntDiv(1, 0.4), vb::VbError);  // 0.4 rounds to 0
  EXPECT_THROW(vb::Mod(3e10, 7), vb::VbError);
}

}  // namespace
