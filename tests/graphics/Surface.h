// A locked area in plain memory for the BMP reader's tests: Height rows of Pitch
// bytes with one guard row above and one below, every byte first set to Untouched.
#pragma once
#include <cstdint>
#include <vector>

#include "graphics/GXPixelFormat.h"
#include "graphics/GXTypes.h"

struct TSurface {
  static constexpr uint8_t Untouched = 0xCD;

  TSurface(int32_t Width, int32_t Height, int32_t Pitch, TGXFormat Format)
      : Width(Width), Height(Height), Pitch(Pitch), Format(Format),
        Memory(size_t((Height + 2) * Pitch), Untouched) {}

  TGXLockedArea Locked() { return {Pitch, Memory.data() + Pitch}; }
  TGXRect Area() const { return {0, 0, Width, Height}; }

  uint8_t Byte(int32_t Row, int32_t Offset) const { return Memory[size_t((Row + 1) * Pitch + Offset)]; }
  uint32_t Pixel(int32_t Row, int32_t Column) const {
    const int32_t bytes = int32_t(FormatBits(Format) / 8);
    uint32_t v = 0;
    for (int32_t b = 0; b < bytes; ++b) v |= uint32_t(Byte(Row, Column * bytes + b)) << (8 * b);
    return v;
  }
  bool RowUntouched(int32_t Row) const {
    for (int32_t i = 0; i < Pitch; ++i)
      if (Byte(Row, i) != Untouched) return false;
    return true;
  }
  bool AllUntouched() const {
    for (uint8_t b : Memory)
      if (b != Untouched) return false;
    return true;
  }
  bool GuardsIntact() const { return RowUntouched(-1) && RowUntouched(Height); }

  int32_t Width, Height, Pitch;
  TGXFormat Format;
  std::vector<uint8_t> Memory;
};
