// The input of the BMP reader's fuzz target: a prefix that chooses the surface,
// then the BMP file itself. Shared by the target and the seed writer.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "FuzzFormats.h"

struct TBmpFuzzSurface {
  static constexpr size_t PrefixSize = 5;

  uint8_t FormatIndex = 2;  // see FuzzFormat
  uint8_t Width = 0;        // pixels, modulo 65
  uint8_t Height = 0;       // rows, modulo 65
  // Bits 0-5: the pitch is the tight row length plus this less 32, so it can be
  // short, wide or negative. Bit 6: the locked area has no address.
  uint8_t PitchByte = 32;
  uint8_t FailAfterReads = 0;  // the stream's reads raise after this many; 0: never

  TGXFormat Format() const { return FuzzFormat(FormatIndex); }
  int32_t AreaWidth() const { return Width % 65; }
  int32_t AreaHeight() const { return Height % 65; }
  bool NoAddress() const { return PitchByte & 0x40; }
  int32_t Pitch(uint32_t FormatBits) const {
    return AreaWidth() * int32_t(FormatBits / 8) + int32_t(PitchByte & 0x3F) - 32;
  }

  static TBmpFuzzSurface From(const uint8_t* P) { return {P[0], P[1], P[2], P[3], P[4]}; }
  void AppendTo(std::vector<uint8_t>& Out) const {
    Out.insert(Out.end(), {FormatIndex, Width, Height, PitchByte, FailAfterReads});
  }
};
