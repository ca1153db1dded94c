/*
 * Serialises a TBitmap as an uncompressed BMP. The layout is a 14-byte file header, a 40-byte info
 * header, a 1024-byte palette at 8 bits only, then rows written bottom-up and padded to four
 * bytes. At 8 bits QuantizePicture supplies both the palette and the index of every pixel. At 16
 * and 32 bits the key colour decides the top bit or the alpha byte.
 */
#include "tools/BmpWriter.h"

#include <stdexcept>

#include "tools/PaletteQuantizer.h"

namespace {
void Put16(std::vector<uint8_t>& O, uint32_t V) { O.push_back(uint8_t(V)); O.push_back(uint8_t(V >> 8)); }
void Put32(std::vector<uint8_t>& O, uint32_t V) { Put16(O, V & 0xFFFF); Put16(O, V >> 16); }
// Rescales 0..255 to 0..31 with rounding: 255 gives 31, 128 gives 4095 / 255 = 16, 0 gives 0.
uint32_t Five(uint32_t V) { return (V * 31 + 127) / 255; }
}  // namespace

std::vector<uint8_t> EncodeBMP(const TBitmap& Picture, int BitsPerPixel, uint32_t Key) {
  if (BitsPerPixel != 8 && BitsPerPixel != 16 && BitsPerPixel != 24 && BitsPerPixel != 32)
    throw std::invalid_argument("EncodeBMP: unsupported depth");
  const uint32_t Bytes = uint32_t(BitsPerPixel / 8);
  // Rows are padded to a multiple of four bytes. For example, width 465 at 24 bits gives 1395
  // bytes, padded to 1396.
  const uint32_t Row = (uint32_t(Picture.Width) * Bytes + 3) & ~3u;
  const uint32_t PaletteBytes = BitsPerPixel == 8 ? 1024 : 0;
  const uint32_t OffBits = 14 + 40 + PaletteBytes;
  const uint32_t ImageBytes = Row * uint32_t(Picture.Height);

  std::vector<uint8_t> O;
  O.reserve(OffBits + ImageBytes);
  O.push_back('B'); O.push_back('M');
  Put32(O, OffBits + ImageBytes); Put32(O, 0); Put32(O, OffBits);
  Put32(O, 40); Put32(O, uint32_t(Picture.Width)); Put32(O, uint32_t(Picture.Height));
  Put16(O, 1); Put16(O, uint32_t(BitsPerPixel)); Put32(O, 0); Put32(O, ImageBytes);
  Put32(O, 3780); Put32(O, 3780);  // 96 dots per inch
  // The colours-used field is 256 only when a palette follows. The colours-important field is 0.
  Put32(O, BitsPerPixel == 8 ? 256 : 0); Put32(O, 0);

  TPalettePicture Pal;
  if (BitsPerPixel == 8) {
    Pal = QuantizePicture(Picture, Key);
    for (size_t I = 0; I < 256; ++I) {
      // Palette slots past those the quantizer filled are written as black. Entries are stored as
      // blue, green, red, 0.
      uint32_t C = I < Pal.Palette.size() ? Pal.Palette[I] : 0;
      O.push_back(uint8_t(C)); O.push_back(uint8_t(C >> 8)); O.push_back(uint8_t(C >> 16)); O.push_back(0);
    }
  }
  for (int Y = Picture.Height - 1; Y >= 0; --Y) {  // BMP rows run from the bottom up
    size_t Start = O.size();
    for (int X = 0; X < Picture.Width; ++X) {
      uint32_t C = Picture.Pixel(X, Y);
      uint32_t R = (C >> 16) & 255, G = (C >> 8) & 255, B = C & 255;
      switch (BitsPerPixel) {
        // Index is addressed with the top-first Y of the loop, so only the file's row order flips.
        case 8: O.push_back(Pal.Index[size_t(Y) * Picture.Width + X]); break;
        // Non-key white becomes 0x8000 | 31 << 10 | 31 << 5 | 31 = 0xFFFF. The key becomes the
        // same colour bits with the top bit clear.
        case 16: Put16(O, (C == Key ? 0 : 0x8000) | Five(R) << 10 | Five(G) << 5 | Five(B)); break;
        case 24: O.push_back(uint8_t(B)); O.push_back(uint8_t(G)); O.push_back(uint8_t(R)); break;
        case 32: Put32(O, (C == Key ? 0 : 0xFF000000u) | C); break;
      }
    }
    while (O.size() - Start < Row) O.push_back(0);
  }
  return O;
}
