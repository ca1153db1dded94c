/*
 * These tests check how glyph bitmaps in the source's layout become texture pixels. A source holds
 * 65-level grey bytes or one-bit rows, each row padded to a multiple of four bytes. The output is
 * white texture pixels whose alpha is the coverage. GlyphSourcePitch gives the source row stride
 * and GlyphPixelPitch the destination stride. ConvertGlyphBitmap reads by the first, writes by the
 * second, and uses the source length to stop at the rows that are really present.
 */
#include "scene/KXGlyphConversion.h"

#include <gtest/gtest.h>

#include <vector>

namespace {
// Builds the pixel little-endian: byte b fills bits 8b to 8b+7, so in A8R8G8B8 the fourth byte is
// alpha.
uint32_t PixelAt(const std::vector<uint8_t>& Pixels, size_t Pitch, uint32_t Bpp, uint32_t X, uint32_t Y) {
  uint32_t v = 0;
  for (uint32_t b = 0; b < Bpp; ++b) v |= uint32_t(Pixels[Y * Pitch + X * Bpp + b]) << (8 * b);
  return v;
}

TEST(KXGlyphConversion, GreyCoverageBecomesWhiteWithCoverageAlpha) {
  const struct {
    uint8_t Level;
    uint32_t Pixel;
  } cases[] = {{0, 0x00FFFFFF}, {1, 0x04FFFFFF}, {32, 0x80FFFFFF}, {63, 0xFCFFFFFF}, {64, 0xFFFFFFFF}};
  // One row of five pixels: the source row is padded to 8 bytes.
  std::vector<uint8_t> source(8, 0xEE);
  // Only five bytes get levels; the three 0xEE padding bytes lie past the width and must not reach
  // any pixel.
  for (size_t i = 0; i < 5; ++i) source[i] = cases[i].Level;
  // Five 4-byte pixels make 20 bytes, already a multiple of four.
  const size_t pitch = GlyphPixelPitch(5, 4);
  std::vector<uint8_t> pixels(pitch, 0);
  ConvertGlyphBitmap(source.data(), source.size(), TKXGlyphKind::Gray65, 5, 1, GXFMT_A8R8G8B8, pitch,
                     pixels.data());
  // Alpha is the level times four with 64 capped at 255: 1 gives 0x04, 32 gives 0x80, 63 gives
  // 0xFC, 64 gives 0xFF.
  for (uint32_t x = 0; x < 5; ++x) EXPECT_EQ(PixelAt(pixels, pitch, 4, x, 0), cases[x].Pixel) << "level " << int(cases[x].Level);
}

TEST(KXGlyphConversion, OneBitBitmapIsReadMostSignificantBitFirst) {
  // Width 10: two bytes of bits per row, padded to four; two rows.
  const uint8_t source[] = {0xA0, 0x40, 0xFF, 0xFF,   // 1010 0000 01..
                            0x01, 0x80, 0x00, 0x00};  // 0000 0001 10..
  const size_t pitch = GlyphPixelPitch(10, 4);
  std::vector<uint8_t> pixels(pitch * 2, 0);
  // The 0xFF padding bytes after each row's two bytes of bits must be ignored.
  ConvertGlyphBitmap(source, sizeof source, TKXGlyphKind::Bitmap1, 10, 2, GXFMT_A8R8G8B8, pitch, pixels.data());
  const char* rows[] = {"1010000001", "0000000110"};
  for (uint32_t y = 0; y < 2; ++y)
    for (uint32_t x = 0; x < 10; ++x)
      EXPECT_EQ(PixelAt(pixels, pitch, 4, x, y), rows[y][x] == '1' ? 0xFFFFFFFFu : 0x00FFFFFFu)
          << "x " << x << " y " << y;
}

TEST(KXGlyphConversion, TwoBytePixelsKeepRowsAlignedAndPaddingZero) {
  // Width 3 in a 2-byte format: 6 bytes of pixels in an 8-byte row.
  EXPECT_EQ(GlyphPixelPitch(3, 2), 8u);
  // Source pitch for width 3 is 4, so each row is three levels and one padding byte.
  const uint8_t source[] = {64, 32, 0, 0, 0, 64, 16, 0};
  std::vector<uint8_t> pixels(16, 0);
  ConvertGlyphBitmap(source, sizeof source, TKXGlyphKind::Gray65, 3, 2, GXFMT_A4R4G4B4, 8, pixels.data());
  EXPECT_EQ(PixelAt(pixels, 8, 2, 0, 0), 0xFFFFu);
  // In the 4-bit alpha format the level is divided by four with 64 capped at 15: 32 gives 8, 16
  // gives 4 at (2, 1), 64 gives F.
  EXPECT_EQ(PixelAt(pixels, 8, 2, 1, 0), 0x8FFFu);
  EXPECT_EQ(PixelAt(pixels, 8, 2, 2, 0), 0x0FFFu);
  EXPECT_EQ(PixelAt(pixels, 8, 2, 1, 1), 0xFFFFu);
  EXPECT_EQ(PixelAt(pixels, 8, 2, 2, 1), 0x4FFFu);
  // Bytes 6, 7, 14 and 15 lie past the three 2-byte pixels of each 8-byte row.
  for (size_t pad : {6, 7, 14, 15}) EXPECT_EQ(pixels[pad], 0) << "padding byte " << pad;
}

TEST(KXGlyphConversion, ConvertsOnlyRowsTheSourceHolds) {
  // Three rows announced, one and a half delivered: the second and third stay zero.
  const uint8_t source[] = {64, 64, 0, 0, 64, 64};
  std::vector<uint8_t> pixels(3 * 8, 0);
  // At a source pitch of 4, six bytes hold one full row and half of the next; the half row is
  // dropped, so even its 64 levels leave row 1 zero.
  ConvertGlyphBitmap(source, sizeof source, TKXGlyphKind::Gray65, 2, 3, GXFMT_A8R8G8B8, 8, pixels.data());
  EXPECT_EQ(PixelAt(pixels, 8, 4, 1, 0), 0xFFFFFFFFu);
  for (uint32_t y = 1; y < 3; ++y)
    for (uint32_t x = 0; x < 2; ++x) EXPECT_EQ(PixelAt(pixels, 8, 4, x, y), 0u);
}

TEST(KXGlyphConversion, SourceRowsAreFourByteAligned) {
  // Grey rows take one byte per pixel rounded up to four bytes: width 1 gives 4, width 5 gives 8.
  EXPECT_EQ(GlyphSourcePitch(TKXGlyphKind::Gray65, 1), 4u);
  EXPECT_EQ(GlyphSourcePitch(TKXGlyphKind::Gray65, 5), 8u);
  // One-bit rows take one bit per pixel: 32 pixels fill 4 bytes, 33 need 8.
  EXPECT_EQ(GlyphSourcePitch(TKXGlyphKind::Bitmap1, 32), 4u);
  EXPECT_EQ(GlyphSourcePitch(TKXGlyphKind::Bitmap1, 33), 8u);
}
}  // namespace
