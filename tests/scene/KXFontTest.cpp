#include "scene/KXFont.h"

#include <gtest/gtest.h>

namespace {
TEST(KXFont, PointSizeAndPixelHeightConvertAtTheScreensResolution) {
  const struct {
    int32_t Points, PixelsPerInch, Height;
  } cases[] = {{14, 96, -19}, {28, 96, -37}, {16, 96, -21}, {9, 96, -12}, {14, 120, -23}, {0, 96, 0}};
  for (const auto& c : cases) {
    TKXFont f;
    f.PixelsPerInch = c.PixelsPerInch;
    f.SetSize(c.Points);
    EXPECT_EQ(f.Height, c.Height) << c.Points << " pt at " << c.PixelsPerInch;
    EXPECT_EQ(f.Size(), c.Points) << c.Height << " px at " << c.PixelsPerInch;
  }
  TKXFont f;
  f.Height = -21;  // 15.75 points
  EXPECT_EQ(f.Size(), 16);
}
}  // namespace
