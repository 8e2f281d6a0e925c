#include "platform/ui/Twips.h"

#include <gtest/gtest.h>

using namespace ui;

namespace {

struct TwipsCase {
  int twips;
  int pixels;
};

class TwipsToPixelsCase : public ::testing::TestWithParam<TwipsCase> {};

TEST_P(TwipsToPixelsCase, RoundsToTheNearestPixel) {
  EXPECT_EQ(TwipsToPixels(GetParam().twips), GetParam().pixels);
  EXPECT_EQ(TwipsToPixels(-GetParam().twips), -GetParam().pixels);
}

INSTANTIATE_TEST_SUITE_P(Values, TwipsToPixelsCase,
                         ::testing::Values(TwipsCase{0, 0}, TwipsCase{7, 0}, TwipsCase{8, 1}, TwipsCase{15, 1},
                                           TwipsCase{22, 1}, TwipsCase{23, 2}, TwipsCase{1000, 67},
                                           TwipsCase{1440, 96}, TwipsCase{11520, 768}));

TEST(Twips, PixelsConvertExactlyAndGeometryConvertsPerField) {
  EXPECT_EQ(PixelsToTwips(67), 1005);
  EXPECT_EQ(TwipsToPixels(PixelsToTwips(-13)), -13);
  EXPECT_EQ(TwipsToPixels(QRect(120, 1440, 1000, 300)), QRect(8, 96, 67, 20));
  EXPECT_EQ(PixelsToTwips(QRect(8, 96, 67, 20)), QRect(120, 1440, 1005, 300));
  EXPECT_EQ(TwipsToPixels(QSize(1500, 8)), QSize(100, 1));
  EXPECT_EQ(PixelsToTwips(QPoint(-2, 3)), QPoint(-30, 45));
}

}  // namespace
