// The size a decoded picture is handed on at, the scale libjpeg is asked for,
// and the averaging of rows into the smaller picture.
#include "graphics/GXPictureReducer.h"

#include <gtest/gtest.h>

namespace {
TEST(GXPictureReducer, SizesFitTheLimitAndStillCoverTheScreen) {
  const TGXPictureLimit device;  // 4096 each way, a 640 x 480 screen
  TGXPictureLimit small;
  small.MaxWidth = small.MaxHeight = 256;
  struct Case {
    uint32_t W, H;
    TGXPictureLimit Limit;
    TGXPictureSize Size;
    uint32_t Denom;
  } cases[] = {
      {640, 480, device, {640, 480}, 1},          // the built-in wallpapers: untouched
      {320, 200, device, {320, 200}, 1},          // smaller than the screen: untouched
      {1280, 960, device, {640, 480}, 2},         // libjpeg alone does it
      {800, 600, device, {640, 480}, 1},          // averaged rows alone
      {1278, 961, device, {640, 481}, 1},         // only the width decides: at a half, 639 wide
      {1279, 961, device, {640, 481}, 2},
      {1279, 1280, device, {640, 641}, 1},        // only the height decides: at a half, 640 high
      {1279, 1281, device, {640, 641}, 2},
      {5000, 320, device, {4096, 262}, 1},        // wider than the device takes
      {30000, 20000, device, {720, 480}, 8},      // decoded at an eighth: 3750 x 2500, not gigabytes
      {100000, 10, device, {4096, 1}, 8},         // never 0 high
      {2000, 1000, small, {256, 128}, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.W) + " x " + std::to_string(c.H));
    const TGXPictureSize s = GXReducedSize(c.W, c.H, c.Limit);
    EXPECT_EQ(s.Width, c.Size.Width);
    EXPECT_EQ(s.Height, c.Size.Height);
    EXPECT_EQ(GXJpegScaleDenom(c.W, c.H, s), c.Denom);
  }
}

// 4 x 2 into 2 x 1: each target pixel is the mean of its 2 x 2 block, opaque.
TEST(GXPictureReducer, AveragesEachBlockAndMakesItOpaque) {
  std::vector<uint8_t> out(2 * 4, 0x11);
  TGXPictureReducer r(4, 2, {2, 1}, [&](uint32_t Row) {
    EXPECT_EQ(Row, 0u);
    return out.data();
  });
  const uint8_t top[16] = {0, 0, 0, 0, 100, 10, 20, 0, 200, 200, 200, 0, 0, 0, 0, 0};
  const uint8_t bottom[16] = {100, 10, 20, 0, 0, 2, 0, 0, 100, 100, 100, 0, 0, 0, 0, 7};
  r.AddRow(top);
  EXPECT_EQ(out[0], 0x11);  // written only once the row is complete
  r.AddRow(bottom);
  EXPECT_EQ(out, (std::vector<uint8_t>{50, 6, 10, 255, 75, 75, 75, 255}));
}

TEST(GXPictureReducer, AnUnreducedRowIsCopiedAndMadeOpaque) {
  std::vector<uint8_t> out(8, 0);
  TGXPictureReducer r(2, 1, {2, 1}, [&](uint32_t) { return out.data(); });
  const uint8_t row[8] = {1, 2, 3, 0, 4, 5, 6, 0};
  r.AddRow(row);
  EXPECT_EQ(out, (std::vector<uint8_t>{1, 2, 3, 255, 4, 5, 6, 255}));
}
}  // namespace
