// Writes wallpapers of the kinds the saver once failed on, for the end-to-end
// tests of the user's own files: each a 640 x 480 picture of four flat
// quadrants (the top right one in the colour the test looks for), as a 32-bit
// BMP whose fourth bytes are 0, a 16-bit 565 BMP with the 124-byte header, an
// RLE8 BMP, and a JPEG wider than any device takes. Same bytes in every build.
// Usage: UserWallpapers OUT_DIR
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/forms/BmpVariants.h"
#include "tests/forms/JpegFile.h"

namespace fs = std::filesystem;
using TBmpRgb = bmp_variants::TRgb;

namespace {
constexpr int Width = 640, Height = 480;
// Top left, top right, bottom left, bottom right.
const TBmpRgb Colours[4] = {{200, 40, 40}, {30, 150, 200}, {40, 160, 40}, {230, 230, 230}};

int Quadrant(int X, int Y) { return (Y >= Height / 2) * 2 + (X >= Width / 2); }

void Write(const fs::path& Path, const std::vector<uint8_t>& Bytes) {
  std::ofstream(Path, std::ios::binary).write(reinterpret_cast<const char*>(Bytes.data()), std::streamsize(Bytes.size()));
}

// Uncompressed rows, bottom row first, each pixel as Bytes little-endian bytes.
template <class F>
std::vector<uint8_t> Rows(int Bytes, F Pixel) {
  std::vector<uint8_t> out;
  for (int y = Height - 1; y >= 0; --y)
    for (int x = 0; x < Width; ++x) {
      const uint32_t v = Pixel(Colours[Quadrant(x, y)]);
      for (int i = 0; i < Bytes; ++i) out.push_back(uint8_t(v >> (8 * i)));
    }
  return out;
}

// Each row two colours of 320 pixels, as runs of at most 255.
std::vector<uint8_t> Rle8() {
  std::vector<uint8_t> out;
  for (int y = Height - 1; y >= 0; --y) {
    for (int half = 0; half < 2; ++half) {
      const uint8_t index = uint8_t(Quadrant(half * Width / 2, y));
      out.insert(out.end(), {255, index, uint8_t(Width / 2 - 255), index});
    }
    out.insert(out.end(), {0, uint8_t(y == 0 ? 1 : 0)});
  }
  return out;
}
}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: UserWallpapers OUT_DIR\n");
    return 2;
  }
  const fs::path out = argv[1];
  fs::create_directories(out);
  bmp_variants::TSpec s;
  s.Width = Width;
  s.Height = Height;
  s.BitCount = 32;
  Write(out / "zero-alpha.bmp",
        bmp_variants::File(s, Rows(4, [](TBmpRgb c) { return uint32_t(c.B) | uint32_t(c.G) << 8 | uint32_t(c.R) << 16; })));
  s.BitCount = 16;
  s.HeaderSize = 124;
  s.Compression = 3;
  s.Masks = {0xF800, 0x07E0, 0x001F};
  Write(out / "v5-565.bmp", bmp_variants::File(s, Rows(2, [](TBmpRgb c) {
          return uint32_t(c.R >> 3) << 11 | uint32_t(c.G >> 2) << 5 | uint32_t(c.B >> 3);
        })));
  bmp_variants::TSpec rle;
  rle.Width = Width;
  rle.Height = Height;
  rle.BitCount = 8;
  rle.Compression = 1;
  rle.Colours = 4;
  Write(out / "rle8.bmp", bmp_variants::File(rle, Rle8(), Colours));
  const ::TRgb quadrants[4] = {{200, 40, 40}, {30, 150, 200}, {40, 160, 40}, {230, 230, 230}};
  Write(out / "wide.jpg", EncodeJpeg(40000, 480, 3, quadrants));
  return 0;
}
