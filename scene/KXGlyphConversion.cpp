/*
 * Turns GDI glyph bitmaps into rows of a pixel format. Every pixel is white, with alpha taken from
 * its coverage. Source rows follow GDI's four-byte row padding, and destination rows use the
 * caller's pitch.
 */
#include "scene/KXGlyphConversion.h"

#include "graphics/GXPixelFormat.h"

size_t GlyphSourcePitch(TKXGlyphKind Kind, uint32_t Width) {
  // For example, width 10 needs 2 bytes at 1 bit per pixel, padded to 4, and 10 bytes in grey,
  // padded to 12.
  const size_t bytes = Kind == TKXGlyphKind::Gray65 ? size_t(Width) : (size_t(Width) + 7) / 8;
  return (bytes + 3) & ~size_t(3);
}

size_t GlyphPixelPitch(uint32_t Width, uint32_t BytesPerPixel) {
  return (size_t(Width) * BytesPerPixel + 3) & ~size_t(3);
}

// Levels 0 to 63 give alpha 0 to 252 in steps of 4, and level 64 gives 255 so that full coverage
// is opaque.
uint32_t CoverageToAlpha(uint32_t Level) { return Level >= 64 ? 255 : Level * 4; }

void ConvertGlyphBitmap(const uint8_t* Source, size_t SourceSize, TKXGlyphKind Kind,
                        uint32_t Width, uint32_t Height, TGXFormat Format, size_t Pitch,
                        uint8_t* Pixels) {
  const uint32_t bpp = FormatBits(Format) / 8;
  const size_t sourcePitch = GlyphSourcePitch(Kind, Width);
  if (bpp == 0 || sourcePitch == 0 || !Source) return;
  const bool gray = Kind == TKXGlyphKind::Gray65;
  // Every coverage level maps to one pixel value: convert each level once.
  uint32_t pixelOf[65];
  for (uint32_t level = 0; level <= 64; ++level) {
    const uint32_t alpha = gray ? CoverageToAlpha(level) : (level ? 255 : 0);
    pixelOf[level] = ComponentsToPixel(alpha, 255, 255, 255, Format);
  }
  // Only complete source rows are read, and at most Height of them, so rows beyond a short buffer
  // keep their existing bytes.
  size_t rows = SourceSize / sourcePitch;
  if (rows > Height) rows = Height;
  for (size_t y = 0; y < rows; ++y) {
    const uint8_t* src = Source + y * sourcePitch;
    uint8_t* dst = Pixels + y * Pitch;
    for (uint32_t x = 0; x < Width; ++x) {
      uint32_t level;
      if (gray) {
        // Grey levels above 64 are clamped so they cannot index past pixelOf.
        level = src[x] > 64 ? 64 : src[x];
      } else {
        // Bit 7 of each byte is the leftmost of its eight pixels.
        level = (src[x / 8] >> (7 - x % 8)) & 1;
      }
      const uint32_t pixel = pixelOf[level];
      // Each pixel is stored least significant byte first.
      for (uint32_t b = 0; b < bpp; ++b) dst[size_t(x) * bpp + b] = uint8_t(pixel >> (8 * b));
    }
  }
}
