// Stand-in for the graphics core's pixel formats, for the formats these tests
// use, until that library is part of this tree.
#include "graphics/GXPixelFormat.h"

// Bits per pixel for the four formats handled here. Any other format gives 0.
uint32_t FormatBits(TGXFormat Format) {
  switch (Format) {
    case GXFMT_A8R8G8B8: case GXFMT_X8R8G8B8: return 32;
    case GXFMT_A4R4G4B4: case GXFMT_A1R5G5B5: return 16;
    default: return 0;
  }
}
// Widens a Bits-wide value to 0..255. For example, a 4-bit 15 gives 15 * 255 / 15 = 255, and 8
// gives 2040 / 15 = 136.
uint32_t ScaleToByte(uint32_t Value, uint32_t Bits) { return Value * 255 / ((1u << Bits) - 1); }
// Components run 0..255, and the narrow formats keep only their top bits. So 255 becomes 0xF in
// A4R4G4B4, and an alpha of 128 gives 128 >> 7 = 1, the A1R5G5B5 alpha bit.
uint32_t ComponentsToPixel(uint32_t A, uint32_t R, uint32_t G, uint32_t B, TGXFormat Format) {
  switch (Format) {
    case GXFMT_A8R8G8B8: return A << 24 | R << 16 | G << 8 | B;
    case GXFMT_X8R8G8B8: return R << 16 | G << 8 | B;
    case GXFMT_A4R4G4B4: return (A >> 4) << 12 | (R >> 4) << 8 | (G >> 4) << 4 | B >> 4;
    case GXFMT_A1R5G5B5: return (A >> 7) << 15 | (R >> 3) << 10 | (G >> 3) << 5 | B >> 3;
    default: return 0;
  }
}
uint32_t ARGBToPixel(TGXColor C, TGXFormat Format) {
  return ComponentsToPixel(C >> 24, (C >> 16) & 255, (C >> 8) & 255, C & 255, Format);
}
TGXColor PixelToARGB(uint32_t P, TGXFormat Format) {
  switch (Format) {
    case GXFMT_A8R8G8B8: return P;
    // No alpha is stored, so the colour reads back as opaque.
    case GXFMT_X8R8G8B8: return 0xFF000000u | P;
    case GXFMT_A4R4G4B4:
      // Each 4-bit field is widened back to a byte, so 0xFFFF reads back as 0xFFFFFFFF.
      return ScaleToByte(P >> 12, 4) << 24 | ScaleToByte((P >> 8) & 15, 4) << 16 |
             ScaleToByte((P >> 4) & 15, 4) << 8 | ScaleToByte(P & 15, 4);
    default: return 0;
  }
}
