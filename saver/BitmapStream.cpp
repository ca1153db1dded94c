/*
 * Serialises a bitmap as an uncompressed BMP. The 14-byte file header and the 40-byte info header
 * are filled little-endian. Each row then goes out from the last to the first, at the bitmap's
 * stride.
 */
#include "saver/BitmapStream.h"

#include <cstdint>

namespace {
constexpr uint32_t FileHeaderSize = 14, InfoHeaderSize = 40;

void Put16(uint8_t* At, uint16_t V) {
  At[0] = uint8_t(V);
  At[1] = uint8_t(V >> 8);
}
void Put32(uint8_t* At, uint32_t V) {
  for (int i = 0; i < 4; ++i) At[i] = uint8_t(V >> (8 * i));
}
}  // namespace

void WriteBitmapBMP(const TBitmap& Bitmap, TStream& Stream) {
  const int Width = Bitmap.GetWidth(), Height = Bitmap.GetHeight();
  const uint32_t Stride = uint32_t(Bitmap.RowStride());
  // A 640 x 480 bitmap with a 1920-byte stride gives 921600 pixel bytes and a file size of 921654.
  const uint32_t Pixels = Stride * uint32_t(Height);
  uint8_t Header[FileHeaderSize + InfoHeaderSize] = {'B', 'M'};
  Put32(Header + 2, FileHeaderSize + InfoHeaderSize + Pixels);
  Put32(Header + 10, FileHeaderSize + InfoHeaderSize);
  Put32(Header + 14, InfoHeaderSize);
  Put32(Header + 18, uint32_t(Width));
  Put32(Header + 22, uint32_t(Height));  // positive: the bottom row comes first
  Put16(Header + 26, 1);
  Put16(Header + 28, Bitmap.GetPixelFormat() == pf32bit ? 32 : 24);
  Put32(Header + 34, Pixels);
  Stream.WriteBuffer(Header, sizeof Header);
  for (int Row = Height - 1; Row >= 0; --Row) Stream.WriteBuffer(Bitmap.ScanLine(Row), int32_t(Stride));
}
