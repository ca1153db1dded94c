/*
 * Tests DrawGlyphRun, which writes glyph images from a font cache into a lockable text target. The
 * memory target records each lock rectangle and surrounds the surface with marker bytes. A glyph
 * that is drawn is written under one lock covering its box clipped to the surface, and pixels
 * outside that box stay marked. Numbered glyphs give each pixel its own coverage level, so
 * NumberedPixel predicts every written pixel. The cases cover clipping, pen advance, double-byte
 * codes, overlap, format conversion and refused targets.
 */
#include "scene/KXTextDrawing.h"

#include <gtest/gtest.h>

#include <vector>

#include "graphics/GXPixelFormat.h"
#include "tests/scene/FakeGlyphSource.h"

namespace {
constexpr uint32_t Untouched = 0x5A5A5A5A;

// A surface in memory, with a guard band of marked bytes around it so that a
// write outside the surface shows.
class TMemoryTarget : public TKXTextTarget {
 public:
  // Image size and surface size are separate, so a glyph may be written beyond the image but
  // inside the surface.
  TMemoryTarget(uint32_t ImageW, uint32_t ImageH, uint32_t SurfaceW, uint32_t SurfaceH,
                TGXFormat Format = GXFMT_A8R8G8B8)
      : ImageW(ImageW), ImageH(ImageH), Bpp(FormatBits(Format) / 8) {
    Desc.Width = SurfaceW;
    Desc.Height = SurfaceH;
    Desc.Format = Format;
    // Rows are 16 bytes wider than the surface, and there is one guard row above and one below.
    // All of these bytes start as 0x5A, so a write past a row's end or outside the rows changes a
    // marker.
    Pitch = int32_t(SurfaceW * Bpp + 16);  // rows wider than the surface
    Memory.assign(size_t(Pitch) * (SurfaceH + 2), 0x5A);
  }
  uint32_t ImageWidth() const override { return ImageW; }
  uint32_t ImageHeight() const override { return ImageH; }
  bool GetSurfaceDesc(TKXSurfaceDesc& D) override {
    D = Desc;
    // Setting HasSurface to false makes the description fail while still filling D.
    return HasSurface;
  }
  bool LockRect(const TGXRect& Rect, TGXLockedArea& Area) override {
    Locks.push_back(Rect);
    // Locks must not nest: each LockRect must be followed by UnlockRect before the next.
    EXPECT_FALSE(Locked);
    Locked = true;
    Area.Pitch = Pitch;
    // Bits point at the rectangle's top-left after the top guard row. Example: SurfaceW 10 in
    // A8R8G8B8 gives Pitch 56, and Rect (2, 1) starts at 56 × 2 + 2 × 4 = 120.
    Area.Bits = Memory.data() + size_t(Pitch) * (1 + size_t(Rect.Top)) + size_t(Rect.Left) * Bpp;
    return true;
  }
  void UnlockRect() override {
    EXPECT_TRUE(Locked);
    Locked = false;
  }
  // Pixel (X, Y) of the surface; Y may be -1 or SurfaceH (the guard rows),
  // X up to the end of the wide row.
  uint32_t Pixel(int32_t X, int32_t Y) const {
    uint32_t v = 0;
    // Y + 1 skips the top guard row, so Y = −1 reads it. The bytes are assembled least significant
    // first.
    const size_t at = size_t(Pitch) * size_t(Y + 1) + size_t(X) * Bpp;
    for (uint32_t b = 0; b < Bpp; ++b) v |= uint32_t(Memory[at + b]) << (8 * b);
    return v;
  }
  bool AllUntouched() const {
    for (uint8_t byte : Memory)
      if (byte != 0x5A) return false;
    return true;
  }

  uint32_t ImageW, ImageH, Bpp;
  TKXSurfaceDesc Desc;
  bool HasSurface = true;
  int32_t Pitch;
  std::vector<uint8_t> Memory;
  std::vector<TGXRect> Locks;
  bool Locked = false;
};

struct TDrawFixture {
  TFakeGlyphSource Source;
  TKXFontCache Cache{Source, GXFMT_A8R8G8B8, 16};
  TKXFont Font;
  void Draw(int32_t X, int32_t Y, const std::string& Text, TMemoryTarget& Target) {
    DrawGlyphRun(Cache, Font, GXFMT_A8R8G8B8, X, Y, Text, Target);
  }
};

// The A8R8G8B8 pixel a numbered W-wide glyph has at (GX, GY).
uint32_t NumberedPixel(uint32_t W, int64_t GX, int64_t GY) {
  // The level is one plus the pixel's row-major index, wrapped mod 65 to stay within 0..64. The
  // colour is white with alpha from the coverage. Example: W = 4 at (1, 1) gives level 6.
  const uint32_t level = uint32_t((1 + GY * W + GX) % 65);
  return CoverageToAlpha(level) << 24 | 0xFFFFFF;
}

struct TClipCase {
  const char* Name;
  int32_t X, Y;            // pen position
  int32_t OriginX, Top;    // glyph offsets (Top = ascent - origin Y)
  uint32_t SW, SH;         // surface; the image is the same unless told
  uint32_t IW, IH;
  bool Writes;
};

TEST(KXTextDrawing, GlyphBoxIsClippedAtEveryEdge) {
  const uint32_t W = 4, H = 3;
  const TClipCase cases[] = {
      {"inside", 2, 1, 0, 0, 10, 8, 10, 8, true},
      {"left edge, negative X", -2, 1, 0, 0, 10, 8, 10, 8, true},
      {"left edge, negative origin", 0, 1, -3, 0, 10, 8, 10, 8, true},
      {"right edge", 8, 1, 0, 0, 10, 8, 10, 8, true},
      {"top edge, negative Y", 1, -2, 0, 0, 10, 8, 10, 8, true},
      {"top edge, negative top", 1, 0, 0, -1, 10, 8, 10, 8, true},
      {"bottom edge", 1, 6, 0, 0, 10, 8, 10, 8, true},
      {"top-left corner", -3, -2, 0, 0, 10, 8, 10, 8, true},
      {"bottom-right corner", 9, 7, 0, 0, 10, 8, 10, 8, true},
      {"beyond the image, inside the surface", 7, 1, 0, 0, 16, 8, 9, 8, true},
      {"box wider than surface both sides", -1, 0, 0, 0, 2, 8, 2, 8, true},
      {"wholly left", -4, 1, 0, 0, 10, 8, 10, 8, false},
      {"wholly above", 1, -3, 0, 0, 10, 8, 10, 8, false},
      {"wholly right of the surface", 6, 1, 5, 0, 10, 8, 10, 8, false},
      {"wholly below the surface", 1, 6, 0, 2, 10, 8, 10, 8, false},
  };
  for (const auto& c : cases) {
    TDrawFixture f;
    f.Source.AscentValue = 10;
    // The origin Y is 10 − Top against an ascent of 10, so the box's top lies Top rows below the
    // pen.
    f.Source.Glyphs[0x41] = TFakeGlyphSource::Numbered(W, H, c.OriginX, 10 - c.Top, 30);
    TMemoryTarget target(c.IW, c.IH, c.SW, c.SH);
    f.Draw(c.X, c.Y, "A", target);
    EXPECT_EQ(target.Locks.size(), c.Writes ? 1u : 0u) << c.Name;
    // For "left edge, negative X" the box starts at (−2, 1), so surface columns 0 and 1 get glyph
    // columns 2 and 3.
    const int64_t bx = int64_t(c.X) + c.OriginX, by = int64_t(c.Y) + c.Top;
    // Every byte of the wide rows and the guard rows is checked.
    const int32_t rowPixels = target.Pitch / 4;
    // The scan includes the guard rows and spare columns, so anything outside the surface or the
    // box must still hold the marker.
    for (int32_t y = -1; y <= int32_t(c.SH); ++y)
      for (int32_t x = 0; x < rowPixels; ++x) {
        const bool inSurface = y >= 0 && y < int32_t(c.SH) && x < int32_t(c.SW);
        const bool inBox = x >= bx && x < bx + W && y >= by && y < by + H;
        const uint32_t expected = inSurface && inBox ? NumberedPixel(W, x - bx, y - by) : Untouched;
        ASSERT_EQ(target.Pixel(x, y), expected) << c.Name << " at " << x << "," << y;
      }
    if (c.Writes) {
      const TGXRect r = target.Locks[0];
      // The lock is the box clipped to the surface, not to the image. For "beyond the image,
      // inside the surface" the lock runs from 7 to 11 although the image is 9 wide.
      EXPECT_EQ(r.Left, std::max<int64_t>(bx, 0)) << c.Name;
      EXPECT_EQ(r.Top, std::max<int64_t>(by, 0)) << c.Name;
      EXPECT_EQ(r.Right, std::min<int64_t>(bx + W, c.SW)) << c.Name;
      EXPECT_EQ(r.Bottom, std::min<int64_t>(by + H, c.SH)) << c.Name;
    }
  }
}

// No lock and no write happen when the text is empty, when the start pen is at or past the image's
// width or height, or when the image has zero size.
TEST(KXTextDrawing, NothingIsWrittenOutsideTheImageStart) {
  const struct {
    const char* Name;
    int32_t X, Y;
    std::string Text;
    uint32_t IW, IH;
  } cases[] = {
      {"empty text", 0, 0, "", 10, 8},
      {"X at image width", 10, 0, "A", 10, 8},
      {"Y at image height", 0, 8, "A", 10, 8},
      {"never sized", 0, 0, "A", 0, 0},
      // A huge X must not wrap round to a small unsigned value, nor a negative
      // one compare as huge.
      {"X beyond the image by far", 0x7FFFFFFF, 0, "A", 10, 8},
  };
  for (const auto& c : cases) {
    TDrawFixture f;
    TMemoryTarget target(c.IW, c.IH, 16, 16);
    f.Draw(c.X, c.Y, c.Text, target);
    EXPECT_TRUE(target.Locks.empty()) << c.Name;
    EXPECT_TRUE(target.AllUntouched()) << c.Name;
  }
}

TEST(KXTextDrawing, NegativePositionsAreInsideTheImage) {
  TDrawFixture f;
  f.Source.Glyphs[0x41] = TFakeGlyphSource::Numbered(4, 3, 0, f.Source.AscentValue, 30);
  TMemoryTarget target(10, 8, 10, 8);
  // Negative pens count as inside. With origin 0 and top 0, surface pixel (0, 0) gets glyph pixel
  // (1, 1).
  f.Draw(-1, -1, "A", target);
  ASSERT_EQ(target.Locks.size(), 1u);
  EXPECT_EQ(target.Pixel(0, 0), NumberedPixel(4, 1, 1));
}

TEST(KXTextDrawing, PenAdvancesByCellIncrementAndStopsAtImageWidth) {
  TDrawFixture f;
  for (uint32_t code : {0x41u, 0x42u, 0x43u, 0x44u})
    f.Source.Glyphs[code] = TFakeGlyphSource::Numbered(2, 2, 1, f.Source.AscentValue, 5);
  // Image 11 wide: pens at 0, 5, 10 draw; after the third the pen is 15 >= 11.
  TMemoryTarget target(11, 4, 16, 4);
  f.Draw(0, 0, "ABCD", target);
  ASSERT_EQ(target.Locks.size(), 3u);
  // Each glyph's origin X of 1 puts its box one column right of the pen, so pens 0, 5 and 10 give
  // lock lefts 1, 6 and 11.
  EXPECT_EQ(target.Locks[0].Left, 1);
  EXPECT_EQ(target.Locks[1].Left, 6);
  EXPECT_EQ(target.Locks[2].Left, 11);  // in the surface's spare columns
  EXPECT_EQ(target.Locks[2].Right, 13);
  // D's size is never asked for because the pen stops before it.
  EXPECT_EQ(f.Source.SizeQueries, (std::vector<uint32_t>{0x41, 0x42, 0x43}));
}

TEST(KXTextDrawing, DoubleByteCharactersAreOneGlyphEach) {
  TDrawFixture f;
  TMemoryTarget target(100, 20, 100, 20);
  // Here 0x82 joins the following byte into one code (0x82A0, 0x82A2), and 0xB1 is a single byte.
  // A 0x82 at the end of the text is taken alone.
  f.Draw(0, 0, "\x82\xA0\xB1\x82\xA2\x82", target);
  EXPECT_EQ(f.Source.SizeQueries, (std::vector<uint32_t>{0x82A0, 0xB1, 0x82A2, 0x82}));
  EXPECT_EQ(target.Locks.size(), 4u);
}

TEST(KXTextDrawing, LaterGlyphReplacesOverlapAndBlankGlyphLeavesPixels) {
  TDrawFixture f;
  const int32_t ascent = f.Source.AscentValue;
  // A advances by 2 with a box 4 wide, so B at pen 2 covers A's columns 2 and 3. B's pixels
  // replace A's there rather than blending with them.
  f.Source.Glyphs[0x41] = TFakeGlyphSource::Numbered(4, 1, 0, ascent, 2);  // overlaps the next by 2
  f.Source.Glyphs[0x42] = TFakeGlyphSource::Numbered(4, 1, 0, ascent, 4);
  // The blank glyph has a 1 by 1 box and no other data. It moves the pen from 6 to 9 without
  // locking, so four characters give three locks.
  TFakeGlyph blank;
  blank.Metrics.BlackBoxX = 1;
  blank.Metrics.BlackBoxY = 1;
  blank.Metrics.CellIncX = 3;
  f.Source.Glyphs[0x20] = blank;
  TMemoryTarget target(20, 2, 20, 2);
  f.Draw(0, 0, "AB A", target);
  EXPECT_EQ(target.Pixel(0, 0), NumberedPixel(4, 0, 0));
  EXPECT_EQ(target.Pixel(1, 0), NumberedPixel(4, 1, 0));
  EXPECT_EQ(target.Pixel(2, 0), NumberedPixel(4, 0, 0));  // B's first column over A's third
  EXPECT_EQ(target.Pixel(5, 0), NumberedPixel(4, 3, 0));
  EXPECT_EQ(target.Pixel(6, 0), Untouched);  // under the blank, pen 6..8
  EXPECT_EQ(target.Pixel(8, 0), Untouched);
  EXPECT_EQ(target.Pixel(9, 0), NumberedPixel(4, 0, 0));  // the second A at pen 9
  EXPECT_EQ(target.Locks.size(), 3u);
}

TEST(KXTextDrawing, SurfaceOfAnotherFormatGetsConvertedPixelsWithoutOverrun) {
  TDrawFixture f;
  f.Source.Glyphs[0x41] = TFakeGlyphSource::Numbered(4, 2, 0, f.Source.AscentValue, 30);
  // Coverage 64, 32, 0 and 16 become alpha nibbles F, 8, 0 and 4 in A4R4G4B4, with every colour
  // nibble F.
  f.Source.Glyphs[0x41].Coverage = {64, 32, 0, 16, 64, 64, 64, 64};
  TMemoryTarget target(4, 2, 4, 2, GXFMT_A4R4G4B4);
  f.Draw(0, 0, "A", target);
  ASSERT_EQ(target.Locks.size(), 1u);
  const uint32_t row0[] = {0xFFFF, 0x8FFF, 0x0FFF, 0x4FFF};
  for (int32_t x = 0; x < 4; ++x) EXPECT_EQ(target.Pixel(x, 0), row0[x]) << x;
  EXPECT_EQ(target.Pixel(3, 1), 0xFFFFu);
  // The bytes right of the 8-byte rows are untouched.
  for (int32_t y = 0; y < 2; ++y) EXPECT_EQ(target.Pixel(4, y), 0x5A5Au);
}

TEST(KXTextDrawing, RefusesSurfacesItCannotWrite) {
  const struct {
    const char* Name;
    bool HasSurface;
    TGXFormat Format;
  } cases[] = {{"no surface", false, GXFMT_A8R8G8B8}, {"format of unknown size", true, GXFMT_UNKNOWN}};
  for (const auto& c : cases) {
    TDrawFixture f;
    TMemoryTarget target(8, 8, 8, 8);
    target.HasSurface = c.HasSurface;
    target.Desc.Format = c.Format;
    // A failed surface description or a format without a known pixel size refuses the run before
    // any lock.
    f.Draw(0, 0, "AB", target);
    EXPECT_TRUE(target.Locks.empty()) << c.Name;
    EXPECT_TRUE(target.AllUntouched()) << c.Name;
  }
}
}  // namespace
