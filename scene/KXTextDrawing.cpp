/*
 * Draws a line of text into a target one glyph at a time. Each glyph comes from the cache, and its
 * box is clipped on both axes with ClipSpan. Only that rectangle is locked, and CopyGlyphBox fills
 * it row by row before it is unlocked. The pen then moves right by the glyph's cell increment.
 */
#include "scene/KXTextDrawing.h"

#include <cstring>

#include "graphics/GXPixelFormat.h"
#include "scene/KXCodePage932.h"

// Example: Pos -3, Length 10 and Size 5 give Skip 3, Pos 0 and Length 7, and the right-edge cut
// then makes Length 5. Pos equal to Size, or a span ending at or before 0, is not visible.
bool ClipSpan(int64_t& Pos, int64_t& Length, int64_t Size, int64_t& Skip) {
  if (Pos >= Size || Pos + Length <= 0) return false;
  Skip = 0;
  if (Pos < 0) {
    Skip = -Pos;
    Length += Pos;
    Pos = 0;
  }
  if (Pos + Length > Size) Length = Size - Pos;
  return true;
}

void CopyGlyphBox(const TKXFontCacheData& Glyph, int64_t SkipX, int64_t SkipY, int64_t Width,
                  int64_t Height, TGXFormat Format, TGXFormat TargetFormat, const TGXLockedArea& Area) {
  const size_t bpp = FormatBits(Format) / 8;
  const size_t targetBpp = FormatBits(TargetFormat) / 8;
  const uint8_t* src = Glyph.Pixels->data();
  for (int64_t r = 0; r < Height; ++r) {
    const uint8_t* from = src + size_t(SkipY + r) * size_t(Glyph.Pitch) + size_t(SkipX) * bpp;
    uint8_t* to = static_cast<uint8_t*>(Area.Bits) + ptrdiff_t(r) * Area.Pitch;
    if (TargetFormat == Format) {
      std::memcpy(to, from, size_t(Width) * bpp);
      continue;
    }
    for (int64_t x = 0; x < Width; ++x) {
      uint32_t pixel = 0;
      // Source pixels are read little-endian, so bytes 0x34, 0x12 of a two-byte pixel make 0x1234;
      // the converted pixel is written back the same way.
      for (size_t b = 0; b < bpp; ++b) pixel |= uint32_t(from[size_t(x) * bpp + b]) << (8 * b);
      const uint32_t out = ARGBToPixel(PixelToARGB(pixel, Format), TargetFormat);
      for (size_t b = 0; b < targetBpp; ++b) to[size_t(x) * targetBpp + b] = uint8_t(out >> (8 * b));
    }
  }
}

void DrawGlyphRun(TKXFontCache& Cache, const TKXFont& Font, TGXFormat Format, int32_t X, int32_t Y,
                  const std::string& Text, TKXTextTarget& Target) {
  // Signed positions against unsigned sizes: compared as 64-bit numbers, so a
  // negative position is inside.
  const int64_t imageWidth = Target.ImageWidth();
  if (!(int64_t(X) < imageWidth && int64_t(Y) < int64_t(Target.ImageHeight()))) return;
  TKXSurfaceDesc desc;
  if (!Target.GetSurfaceDesc(desc)) return;
  // A surface whose pixels cannot be written in a known size is left alone
  // rather than overrun.
  if (FormatBits(desc.Format) / 8 == 0 || FormatBits(Format) / 8 == 0) return;

  int64_t penX = X;
  const int64_t penY = Y;
  TKXFontCacheData glyph;
  size_t i = 0;
  while (i < Text.size()) {
    // NextCharCode moves i past the character it returns, so the loop ends.
    const int32_t code = NextCharCode(Text, i);
    Cache.GetGlyph(code, Font, glyph);
    int64_t bx = penX + glyph.OriginX, by = penY + glyph.Top;
    int64_t bw = glyph.Width, bh = glyph.Height;
    int64_t skipX = 0, skipY = 0;
    if (glyph.HasPixels() && ClipSpan(bx, bw, desc.Width, skipX) &&
        ClipSpan(by, bh, desc.Height, skipY)) {
      const TGXRect rect{int32_t(bx), int32_t(by), int32_t(bx + bw), int32_t(by + bh)};
      TGXLockedArea area{0, nullptr};
      if (Target.LockRect(rect, area)) {
        CopyGlyphBox(glyph, skipX, skipY, bw, bh, Format, desc.Format, area);
        Target.UnlockRect();
      }
    }
    penX += glyph.CellIncX;
    // Glyphs whose pen starts at or beyond the image's right edge are never fetched.
    if (penX >= imageWidth) break;
  }
}
