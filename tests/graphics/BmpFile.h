// Builds BMP files in memory for the reader's tests: headers, a palette and rows
// given bottom row first, each padded to four bytes as a BMP stores it.
#pragma once
#include <cstdint>
#include <cstring>
#include <vector>

#include "rtl/MemoryStream.h"

struct TBmpFile {
  int32_t Width = 0;
  int32_t Height = 0;
  uint16_t BitCount = 24;
  uint32_t ClrUsed = 0;
  std::vector<uint8_t> Palette;            // written behind the headers when not empty
  std::vector<std::vector<uint8_t>> Rows;  // file order: the picture's bottom row first

  std::vector<uint8_t> Bytes() const {
    std::vector<uint8_t> out(54, 0);
    out.insert(out.end(), Palette.begin(), Palette.end());
    const uint32_t offBits = uint32_t(out.size());
    for (const auto& row : Rows) {
      out.insert(out.end(), row.begin(), row.end());
      while ((out.size() - offBits) % 4) out.push_back(0);
    }
    out[0] = 'B';
    out[1] = 'M';
    Put32(out, 2, uint32_t(out.size()));
    Put32(out, 10, offBits);
    Put32(out, 14, 40);
    Put32(out, 18, uint32_t(Width));
    Put32(out, 22, uint32_t(Height));
    out[26] = 1;
    out[28] = uint8_t(BitCount);
    out[29] = uint8_t(BitCount >> 8);
    Put32(out, 46, ClrUsed);
    return out;
  }

  static void Put32(std::vector<uint8_t>& Out, size_t At, uint32_t V) {
    for (int i = 0; i < 4; ++i) Out[At + i] = uint8_t(V >> (8 * i));
  }
};

inline void Fill(TMemoryStream& Stream, const std::vector<uint8_t>& Bytes) {
  Stream.Clear();
  Stream.Write(Bytes.data(), int32_t(Bytes.size()));
  Stream.SetPosition(0);
}

// A 24-bit picture of 3 x 2 pixels with distinct colours; Expected24 gives each
// pixel's colour by its place in the picture (row 0 at the top).
inline TBmpFile Picture3x2() {
  TBmpFile bmp;
  bmp.Width = 3;
  bmp.Height = 2;
  bmp.BitCount = 24;
  // Blue, green, red per pixel; the bottom row comes first.
  bmp.Rows = {{0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08, 0x09},
              {0x11, 0x12, 0x13, 0x14, 0x15, 0x16, 0x17, 0x18, 0x19}};
  return bmp;
}
inline uint32_t Expected3x2(int Row, int Column) {
  const uint32_t base = Row == 0 ? 0x11 : 0x01;
  const uint32_t b = base + 3 * Column;
  return 0xFF000000u | (b + 2) << 16 | (b + 1) << 8 | b;
}
