// The BMP layout: where the palette and masks lie behind headers of every size,
// and damaged headers refused before anything is read past the bytes given.
#include "graphics/GXBmpHeader.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "tests/graphics/BmpFile.h"

namespace {
std::vector<uint8_t> WithHeader(uint32_t Size, uint16_t Bits, uint32_t Compression, uint32_t Colours) {
  std::vector<uint8_t> b(14 + Size + Colours * 4 + 64, 0);
  b[0] = 'B';
  b[1] = 'M';
  TBmpFile::Put32(b, 10, 14 + Size + Colours * 4);
  TBmpFile::Put32(b, 14, Size);
  TBmpFile::Put32(b, 18, 4);
  TBmpFile::Put32(b, 22, uint32_t(-2));
  b[26] = 1;
  b[28] = uint8_t(Bits);
  TBmpFile::Put32(b, 30, Compression);
  TBmpFile::Put32(b, 46, Colours);
  return b;
}

TEST(GXBmpHeader, PaletteAndMasksFollowAHeaderOfAnySize) {
  struct Case {
    uint32_t Size, Colours;
  };
  // Planned from the first bytes only, as a decoder reads them: a palette behind
  // a long header lies beyond them, and is counted whole all the same.
  for (const Case c : {Case{40, 3}, Case{108, 3}, Case{124, 3}, Case{200, 256}, Case{600, 256}, Case{1164, 256}}) {
    SCOPED_TRACE(c.Size);
    auto b = WithHeader(c.Size, 8, 0, c.Colours);
    TGXBmpLayout l;
    ASSERT_EQ(PlanBmp(b.data(), std::min(b.size(), GXBmpHeadBytes), b.size(), l), nullptr);
    EXPECT_EQ(l.ColorOffset, 14 + c.Size);
    EXPECT_EQ(l.ColorCount, c.Colours);
    EXPECT_TRUE(l.TopDown);
    EXPECT_EQ(l.Rows, 2);
    EXPECT_EQ(l.RowBytes, 4u);
  }
  // 565 masks inside a 108-byte header, and behind a 40-byte one.
  auto v4 = WithHeader(108, 16, 3, 0);
  TBmpFile::Put32(v4, 54, 0xF800);
  TBmpFile::Put32(v4, 58, 0x07E0);
  TBmpFile::Put32(v4, 62, 0x001F);
  auto v3 = WithHeader(40, 16, 3, 3);  // three "colours" stand where the masks lie
  TBmpFile::Put32(v3, 54, 0xF800);
  TBmpFile::Put32(v3, 58, 0x07E0);
  TBmpFile::Put32(v3, 62, 0x001F);
  for (auto* b : {&v4, &v3}) {
    TGXBmpLayout l;
    ASSERT_EQ(PlanBmp(b->data(), b->size(), b->size(), l), nullptr);
    EXPECT_EQ(l.Compression, GXBmpBitFields);
    EXPECT_EQ(l.Masks[0], 0xF800u);
    EXPECT_EQ(l.Masks[2], 0x001Fu);
    EXPECT_EQ(l.ColorCount, 0u);
  }
}

TEST(GXBmpHeader, DamagedHeadersAreRefused) {
  auto with = [](size_t At, uint32_t V) {
    auto b = WithHeader(40, 8, 0, 4);
    TBmpFile::Put32(b, At, V);
    return b;
  };
  auto cut = WithHeader(40, 24, 0, 0);
  cut.resize(60);
  const std::vector<uint8_t> cases[] = {
      with(14, 2000),           // header longer than the file
      with(18, 0),              // no width
      with(18, 1u << 21),       // absurd width
      with(22, 0x80000000u),    // absurd height
      with(10, 20),             // pixels inside the header
      with(10, 100000),         // pixels past the end
      with(28, 7),              // no such depth
      with(30, 4),              // a JPEG inside
      with(30, 2),              // RLE4 on an 8-bit picture
      with(30, 1),              // RLE top-down
      with(10, 54),             // no room for a palette
      cut,                      // rows cut short
      {'B', 'M', 0, 0},         // nothing but the signature
  };
  for (const auto& b : cases) {
    TGXBmpLayout l;
    EXPECT_NE(PlanBmp(b.data(), b.size(), b.size(), l), nullptr) << (&b - cases);
  }
}

// Ordinary files at the edges of what is allowed, each beside the step past it:
// a palette named as none holds all the entries of its depth, a file may end at
// its last pixel byte but not one byte before it, the longest header accepted,
// and bit fields without a single mask are the plain layout of the depth.
TEST(GXBmpHeader, OrdinaryFilesAtTheEdgesArePlannedAndTheStepPastThemRefused) {
  auto unnamed = [](uint16_t Bits) {
    auto b = WithHeader(40, Bits, GXBmpRGB, 1u << Bits);
    TBmpFile::Put32(b, 46, 0);
    return b;
  };
  // 3 x 2 at 24 bits: rows of 9 bytes, padded to 12.
  auto cut = [](size_t Bytes) {
    auto b = Picture3x2().Bytes();
    b.resize(b.size() - Bytes);
    return b;
  };
  struct Case {
    const char* Name;
    std::vector<uint8_t> Bytes;
    bool Planned;
    uint32_t ColorCount, Compression;
  };
  const Case cases[] = {
      {"1-bit, palette named as none", unnamed(1), true, 2, GXBmpRGB},
      {"4-bit, palette named as none", unnamed(4), true, 16, GXBmpRGB},
      {"8-bit, palette named as none", unnamed(8), true, 256, GXBmpRGB},
      {"1-bit, one colour named", WithHeader(40, 1, GXBmpRGB, 1), true, 1, GXBmpRGB},
      {"last row without its padding", cut(3), true, 0, GXBmpRGB},
      {"last row one byte short", cut(4), false, 0, 0},
      {"1164-byte header", WithHeader(1164, 8, GXBmpRGB, 256), true, 256, GXBmpRGB},
      {"1165-byte header", WithHeader(1165, 8, GXBmpRGB, 256), false, 0, 0},
      {"16-bit bit fields, masks all 0", WithHeader(40, 16, GXBmpBitFields, 3), true, 0, GXBmpRGB},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    TGXBmpLayout l;
    const char* fault = PlanBmp(c.Bytes.data(), std::min(c.Bytes.size(), GXBmpHeadBytes), c.Bytes.size(), l);
    if (!c.Planned) {
      EXPECT_NE(fault, nullptr);
    } else if (fault) {
      ADD_FAILURE() << fault;
    } else {
      EXPECT_EQ(l.ColorCount, c.ColorCount);
      EXPECT_EQ(l.Compression, c.Compression);
    }
  }
}

TEST(GXBmpHeader, TwoBitRowsAreWidenedToFour) {
  const uint8_t rows[8] = {0x1B, 0xC0, 0, 0, 0xE4, 0x40, 0, 0};  // 0 1 2 3 3 0 / 3 2 1 0 1 0
  EXPECT_EQ(WidenTwoBitRows(rows, 2, 6, 4),
            (std::vector<uint8_t>{0x01, 0x23, 0x30, 0, 0x32, 0x10, 0x10, 0}));
}
}  // namespace
