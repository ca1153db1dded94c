#include "scene/KXFont.h"

#include <gtest/gtest.h>

namespace {
TEST(KXFont, PointSizeAndPixelHeightConvertAtTheFontsResolution) {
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

// Whatever the screen's setting, a font converts at 96 pixels per inch: the
// saver's 14- and 28-point writers are 19 and 37 pixels high.
TEST(KXFont, ConvertsAt96PixelsPerInchWhateverTheScreen) {
  TKXFont f;
  EXPECT_EQ(f.PixelsPerInch, 96);
  f.SetSize(14);
  EXPECT_EQ(f.Height, -19);
  f.SetSize(28);
  EXPECT_EQ(f.Height, -37);
}
}  // namespace
