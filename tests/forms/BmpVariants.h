// BMP files of every common kind, written here byte by byte, all of one small
// picture of six by three pixels in four colours (two for the 1-bit kind), and
// the colour each pixel must decode to.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

// One case: the file's bytes, the allowed error per channel, and whether the file holds only the
// two colours of the 1-bit kind.
struct TBmpVariant {
  std::string Name;
  std::vector<uint8_t> Bytes;
  int Tolerance;  // per channel: 16-bit kinds keep only 5 or 6 bits
  // When set, only the grid index's low bit counts, so even indices decode as Colours[0] and odd
  // ones as Colours[1].
  bool TwoColours;
};

constexpr int BmpVariantWidth = 6, BmpVariantHeight = 3;

namespace bmp_variants {
// The picture as palette indices, top row first.
inline const int Grid[BmpVariantHeight][BmpVariantWidth] = {
    {0, 1, 2, 3, 0, 1},
    {1, 1, 1, 2, 2, 2},
    {3, 2, 1, 0, 3, 3},
};
struct TRgb {
  uint8_t R, G, B;
};
// Indexed by the values in Grid, which also makes it the palette order of every paletted file.
inline const TRgb Colours[4] = {{200, 30, 40}, {20, 180, 60}, {40, 60, 220}, {250, 250, 250}};

// Writes the low Bytes bytes of V in little-endian order, growing B when needed. For example,
// V=0x0102 with Bytes=2 at offset 10 gives B[10]=0x02 and B[11]=0x01. Growing is what lets callers
// append by passing At=b.size().
inline void Put(std::vector<uint8_t>& B, size_t At, uint32_t V, int Bytes) {
  if (B.size() < At + Bytes) B.resize(At + Bytes);
  for (int i = 0; i < Bytes; ++i) B[At + i] = uint8_t(V >> (8 * i));
}

struct TSpec {
  int Width = BmpVariantWidth, Height = BmpVariantHeight;
  // 12 selects the core header with 16-bit fields; larger sizes use the 32-bit layout, and at 52
  // and 108 extra fields are written.
  uint32_t HeaderSize = 40;
  bool TopDown = false;
  uint16_t BitCount = 24;
  uint32_t Compression = 0;
  std::vector<uint32_t> Masks;  // red, green, blue (, alpha)
  bool MasksBehindHeader = false;
  uint32_t Colours = 0;         // palette entries written
};

// Headers, masks and palette (the first entries of Palette), then Pixels.
inline std::vector<uint8_t> File(const TSpec& S, const std::vector<uint8_t>& Pixels, const TRgb* Palette = Colours) {
  // 14 bytes of file header, then the info header, zero-filled so that every field not written
  // stays 0.
  std::vector<uint8_t> b(14 + S.HeaderSize, 0);
  b[0] = 'B';
  b[1] = 'M';
  Put(b, 14, S.HeaderSize, 4);
  // The core header has only width, height, planes and bit count, with no compression or
  // palette-count fields.
  if (S.HeaderSize == 12) {
    Put(b, 18, uint32_t(S.Width), 2);
    Put(b, 20, uint32_t(S.Height), 2);
    Put(b, 22, 1, 2);
    Put(b, 24, S.BitCount, 2);
  } else {
    Put(b, 18, uint32_t(S.Width), 4);
    // A negative height marks rows stored top-down.
    Put(b, 22, uint32_t(S.TopDown ? -S.Height : S.Height), 4);
    Put(b, 26, 1, 2);
    Put(b, 28, S.BitCount, 2);
    Put(b, 30, S.Compression, 4);
    Put(b, 34, uint32_t(Pixels.size()), 4);
    Put(b, 46, S.Colours, 4);
    // Masks go inside headers of 52 bytes or more, starting at offset 54.
    if (S.HeaderSize >= 52)
      for (size_t i = 0; i < S.Masks.size(); ++i) Put(b, 54 + 4 * i, S.Masks[i], 4);
    if (S.HeaderSize >= 108) Put(b, 70, 0x73524742, 4);  // 'sRGB'
  }
  // For a 40-byte header the masks follow it directly, ahead of any palette.
  if (S.MasksBehindHeader)
    for (uint32_t m : S.Masks) Put(b, b.size(), m, 4);
  // Entries past the fourth are black; the 4-bit kind writes 16 entries, but its pixels use only
  // the first four.
  for (uint32_t i = 0; i < S.Colours; ++i) {
    const TRgb c = i < 4 ? Palette[i] : TRgb{0, 0, 0};
    const size_t at = b.size();
    b.push_back(c.B);
    b.push_back(c.G);
    b.push_back(c.R);
    // Core headers take 3-byte entries, all other headers 4-byte ones.
    if (S.HeaderSize != 12) b.push_back(at % 7 == 0 ? 0x55 : 0);  // the fourth byte is not looked at
  }
  // The pixel offset can only be known once the palette is written; the file size at offset 2
  // comes last, after the pixels.
  Put(b, 10, uint32_t(b.size()), 4);
  b.insert(b.end(), Pixels.begin(), Pixels.end());
  Put(b, 2, uint32_t(b.size()), 4);
  return b;
}

// Rows in file order: the bottom row first unless TopDown.
template <class F>
std::vector<uint8_t> Rows(bool TopDown, F Row) {
  // Each row is padded to a multiple of 4 bytes: a 24-bit row of 18 bytes becomes 20.
  std::vector<uint8_t> out;
  for (int i = 0; i < BmpVariantHeight; ++i) {
    const int y = TopDown ? i : BmpVariantHeight - 1 - i;
    std::vector<uint8_t> row = Row(y);
    while (row.size() % 4) row.push_back(0);
    out.insert(out.end(), row.begin(), row.end());
  }
  return out;
}

// Indices are packed from the high bits down. With Bits=4, row 0 {0,1,2,3,0,1} gives 0x01, 0x23,
// 0x01. With Bits=1 the mask keeps the low bits 0,1,0,1,0,1, which gives 0x54.
inline std::vector<uint8_t> Packed(int Bits, int Y) {
  std::vector<uint8_t> row((BmpVariantWidth * Bits + 7) / 8, 0);
  for (int x = 0; x < BmpVariantWidth; ++x) {
    const int index = Grid[Y][x] & ((1 << Bits) - 1);
    const int bit = x * Bits;
    row[bit / 8] |= uint8_t(index << (8 - Bits - bit % 8));
  }
  return row;
}

template <class F>
std::vector<uint8_t> Direct(int Y, int Bytes, F Pixel) {
  std::vector<uint8_t> row;
  for (int x = 0; x < BmpVariantWidth; ++x) {
    const uint32_t v = Pixel(Colours[Grid[Y][x]]);
    for (int i = 0; i < Bytes; ++i) row.push_back(uint8_t(v >> (8 * i)));
  }
  return row;
}

// RLE: the top row in absolute mode, the others as runs; rows bottom up.
inline std::vector<uint8_t> Rle(bool Four) {
  // Row 1 {1,1,1,2,2,2} becomes the runs (3,1) and (3,2). Row 2 {3,2,1,0,3,3} becomes (1,3),
  // (1,2), (1,1), (1,0) and (2,3). RLE4 repeats the index in both nibbles.
  std::vector<uint8_t> out;
  for (int y = BmpVariantHeight - 1; y >= 0; --y) {
    // In absolute mode an escape 0 is followed by the count 6 and then the indices: 6 bytes for
    // RLE8, or 3 packed bytes for RLE4. Those 5 bytes make the total odd, so one pad byte restores
    // the even alignment the format requires.
    if (y == 0) {
      out.insert(out.end(), {0, uint8_t(BmpVariantWidth)});
      if (Four) {
        for (int x = 0; x < BmpVariantWidth; x += 2) out.push_back(uint8_t(Grid[y][x] << 4 | Grid[y][x + 1]));
      } else {
        for (int x = 0; x < BmpVariantWidth; ++x) out.push_back(uint8_t(Grid[y][x]));
      }
      if (out.size() % 2) out.push_back(0);
    } else {
      for (int x = 0; x < BmpVariantWidth;) {
        int n = 1;
        while (x + n < BmpVariantWidth && Grid[y][x + n] == Grid[y][x]) ++n;
        const int i = Grid[y][x];
        out.insert(out.end(), {uint8_t(n), uint8_t(Four ? (i << 4 | i) : i)});
        x += n;
      }
    }
    out.insert(out.end(), {0, uint8_t(y == 0 ? 1 : 0)});  // end of line, or of the picture
  }
  return out;
}
}  // namespace bmp_variants

// The compression values are the BMP standard's: 1 for RLE8, 2 for RLE4, 3 for bit fields, 0 for
// none.
inline std::vector<TBmpVariant> BmpVariants() {
  using namespace bmp_variants;
  // Colour 0 (200,30,40) becomes 25<<10 | 3<<5 | 5. Dropping three low bits loses at most 7 per
  // channel, which is within Tolerance 8.
  auto rgb555 = [](TRgb c) { return uint32_t(c.R >> 3) << 10 | uint32_t(c.G >> 3) << 5 | uint32_t(c.B >> 3); };
  auto rgb565 = [](TRgb c) { return uint32_t(c.R >> 3) << 11 | uint32_t(c.G >> 2) << 5 | uint32_t(c.B >> 3); };
  // Red goes in bits 16 to 23, so written little-endian the bytes come out as B, G, R.
  auto bgr = [](TRgb c) { return uint32_t(c.B) | uint32_t(c.G) << 8 | uint32_t(c.R) << 16; };
  // Red sits in the low byte, matching x32's masks, whose first mask is 0x000000FF.
  auto xbgr = [](TRgb c) { return uint32_t(c.R) | uint32_t(c.G) << 8 | uint32_t(c.B) << 16; };
  auto paletted = [](int Bits, uint32_t Header, bool TopDown, uint32_t Colours) {
    TSpec s;
    s.HeaderSize = Header;
    s.TopDown = TopDown;
    s.BitCount = uint16_t(Bits);
    s.Colours = Colours;
    return File(s, Rows(TopDown, [&](int y) { return Packed(Bits, y); }));
  };
  auto direct = [](TSpec s, int Bytes, auto Pixel) {
    return File(s, Rows(s.TopDown, [&](int y) { return Direct(y, Bytes, Pixel); }));
  };
  auto spec = [](uint16_t Bits, uint32_t Compression, uint32_t Header, std::vector<uint32_t> Masks,
                 bool MasksBehind, bool TopDown, uint32_t Colours) {
    TSpec s;
    s.BitCount = Bits;
    s.Compression = Compression;
    s.HeaderSize = Header;
    s.Masks = std::move(Masks);
    s.MasksBehindHeader = MasksBehind;
    s.TopDown = TopDown;
    s.Colours = Colours;
    return s;
  };
  const std::vector<uint32_t> m565 = {0xF800, 0x07E0, 0x001F};
  const TSpec rle8 = spec(8, 1, 40, {}, false, false, 4), rle4 = spec(4, 2, 40, {}, false, false, 4);
  const TSpec s16 = spec(16, 0, 40, {}, false, false, 0), s565 = spec(16, 3, 40, m565, true, false, 0);
  const TSpec v4565 = spec(16, 3, 108, m565, false, false, 0);
  const TSpec s24 = spec(24, 0, 40, {}, false, false, 0), s24Down = spec(24, 0, 40, {}, false, true, 0);
  const TSpec v4Down24 = spec(24, 0, 108, {}, false, true, 0), core24 = spec(24, 0, 12, {}, false, false, 0);
  const TSpec s32 = spec(32, 0, 40, {}, false, false, 0);
  const TSpec x32 = spec(32, 3, 40, {0x000000FF, 0x0000FF00, 0x00FF0000}, true, false, 0);
  // bgr leaves the top byte at 0, so under this alpha mask every pixel has alpha 0.
  const TSpec v532 = spec(32, 3, 124, {0x00FF0000, 0x0000FF00, 0x000000FF, 0xFF000000}, false, false, 0);
  return {
      {"1-bit", paletted(1, 40, false, 2), 0, true},
      {"2-bit", paletted(2, 40, false, 4), 0, false},
      {"4-bit", paletted(4, 40, false, 16), 0, false},
      {"8-bit, four colours named", paletted(8, 40, false, 4), 0, false},
      {"8-bit, top-down", paletted(8, 40, true, 4), 0, false},
      {"8-bit, 124-byte header", paletted(8, 124, false, 4), 0, false},
      {"4-bit, 108-byte header", paletted(4, 108, false, 4), 0, false},
      {"RLE8", File(rle8, Rle(false)), 0, false},
      {"RLE4", File(rle4, Rle(true)), 0, false},
      {"16-bit 555", direct(s16, 2, rgb555), 8, false},
      {"16-bit 565 bit fields", direct(s565, 2, rgb565), 8, false},
      {"16-bit 565, 108-byte header", direct(v4565, 2, rgb565), 8, false},
      {"24-bit", direct(s24, 3, bgr), 0, false},
      {"24-bit, top-down", direct(s24Down, 3, bgr), 0, false},
      {"24-bit, top-down, 108-byte header", direct(v4Down24, 3, bgr), 0, false},
      {"24-bit, 12-byte core header", direct(core24, 3, bgr), 0, false},
      {"32-bit, fourth bytes 0", direct(s32, 4, bgr), 0, false},
      {"32-bit xbgr bit fields", direct(x32, 4, xbgr), 0, false},
      {"32-bit, 124-byte header, alpha mask, alpha 0", direct(v532, 4, bgr), 0, false},
  };
}

// The colour pixel (X, Y) of every variant decodes to, as 0xRRGGBB.
inline uint32_t BmpVariantColour(const TBmpVariant& V, int X, int Y) {
  using namespace bmp_variants;
  // Returns the same colour for every variant except the two-colour one, whose pixels decode by
  // the index's low bit.
  const TRgb& c = Colours[V.TwoColours ? Grid[Y][X] & 1 : Grid[Y][X]];
  return uint32_t(c.R) << 16 | uint32_t(c.G) << 8 | c.B;
}
