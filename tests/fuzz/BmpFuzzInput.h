// The input of the BMP reader's fuzz target: a prefix that chooses the surface,
// then the BMP file itself. Shared by the target and the seed writer.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "graphics/GXTypes.h"

// Every format the engine names, and one it converts nothing into (a FourCC).
constexpr TGXFormat kBmpFuzzFormats[] = {
    GXFMT_UNKNOWN, GXFMT_R8G8B8, GXFMT_A8R8G8B8, GXFMT_X8R8G8B8, GXFMT_R5G6B5, GXFMT_X1R5G5B5,
    GXFMT_A1R5G5B5, GXFMT_A4R4G4B4, GXFMT_R3G3B2, GXFMT_A8, GXFMT_A8R3G3B2, GXFMT_X4R4G4B4,
    GXFMT_A8P8, GXFMT_P8, GXFMT_L8, GXFMT_A8L8, GXFMT_A4L4, GXFMT_V8U8, GXFMT_L6V5U5,
    GXFMT_X8L8V8U8, GXFMT_Q8W8V8U8, GXFMT_V16U16, GXFMT_D16_LOCKABLE, GXFMT_D32, GXFMT_D15S1,
    GXFMT_D24S8, GXFMT_D24X8, GXFMT_D24X4S4, GXFMT_D16, 0x31545844 /* DXT1 */};
constexpr size_t kBmpFuzzFormatCount = sizeof kBmpFuzzFormats / sizeof kBmpFuzzFormats[0];

struct TBmpFuzzSurface {
  static constexpr size_t PrefixSize = 5;

  uint8_t FormatIndex = 2;  // modulo the number of formats
  uint8_t Width = 0;        // pixels, modulo 65
  uint8_t Height = 0;       // rows, modulo 65
  // Bits 0-5: the pitch is the tight row length plus this less 32, so it can be
  // short, wide or negative. Bit 6: the locked area has no address.
  uint8_t PitchByte = 32;
  uint8_t FailAfterReads = 0;  // the stream's reads raise after this many; 0: never

  TGXFormat Format() const { return kBmpFuzzFormats[FormatIndex % kBmpFuzzFormatCount]; }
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
