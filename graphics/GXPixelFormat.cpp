// Pixel-format conversions. Packing keeps the top bits of each channel and never
// rounds; unpacking widens every field of fewer than 8 bits back to 0..255.
#include "graphics/GXPixelFormat.h"

namespace {

// The field of Bits bits at bit Shift of Pixel, widened to 0..255.
uint32_t Field(uint32_t Pixel, uint32_t Shift, uint32_t Bits) {
  // For R5G6B5 green, Shift 5 and Bits 6 take (Pixel>>5)&63, so 63 widens to 255.
  return ScaleToByte((Pixel >> Shift) & ((1u << Bits) - 1), Bits);
}

// Each channel must already be in 0..255. Nothing here masks them, so a larger value would spill
// into the channel above.
TGXColor Argb(uint32_t A, uint32_t R, uint32_t G, uint32_t B) { return A << 24 | R << 16 | G << 8 | B; }

uint32_t PackR3G3B2(uint32_t R, uint32_t G, uint32_t B) { return (R >> 5) << 5 | (G >> 5) << 2 | B >> 6; }

}  // namespace

TGXColor ColorARGB(int32_t A, int32_t R, int32_t G, int32_t B) {
  // Each argument is cut to its low byte, so 256 becomes 0 and -1 becomes 255.
  return Argb(uint32_t(A) & 0xFF, uint32_t(R) & 0xFF, uint32_t(G) & 0xFF, uint32_t(B) & 0xFF);
}

// Bits per pixel for each listed format. Any format the switch does not list gives 0.
uint32_t FormatBits(TGXFormat Format) {
  switch (Format) {
    case GXFMT_R8G8B8:
      return 24;
    case GXFMT_A8R8G8B8: case GXFMT_X8R8G8B8: case GXFMT_X8L8V8U8: case GXFMT_Q8W8V8U8:
    case GXFMT_V16U16: case GXFMT_D32: case GXFMT_D24S8: case GXFMT_D24X8: case GXFMT_D24X4S4:
      return 32;
    case GXFMT_R5G6B5: case GXFMT_X1R5G5B5: case GXFMT_A1R5G5B5: case GXFMT_A4R4G4B4:
    case GXFMT_A8R3G3B2: case GXFMT_X4R4G4B4: case GXFMT_A8P8: case GXFMT_A8L8: case GXFMT_V8U8:
    case GXFMT_L6V5U5: case GXFMT_D16_LOCKABLE: case GXFMT_D16: case GXFMT_D15S1:
      return 16;
    case GXFMT_R3G3B2: case GXFMT_A8: case GXFMT_P8: case GXFMT_L8: case GXFMT_A4L4:
      return 8;
    default:
      return 0;
  }
}

// Channels are expected in 0..255. Each field keeps its channel's top bits by shifting right, with
// no rounding. For example, R5G6B5 from R=255, G=128, B=0 gives 31<<11 | 32<<5 | 0 = 0xFC00.
uint32_t ComponentsToPixel(uint32_t A, uint32_t R, uint32_t G, uint32_t B, TGXFormat Format) {
  switch (Format) {
    case GXFMT_A8R8G8B8: case GXFMT_Q8W8V8U8:
      return Argb(A, R, G, B);
    // These formats have no alpha field, so the top byte is left 0. R8G8B8 only reaches here
    // through a direct call, since ARGBToPixel handles it itself.
    case GXFMT_R8G8B8: case GXFMT_X8R8G8B8: case GXFMT_X8L8V8U8:
      return Argb(0, R, G, B);
    case GXFMT_R5G6B5:
      return (R >> 3) << 11 | (G >> 2) << 5 | B >> 3;
    case GXFMT_X1R5G5B5:
      return (R >> 3) << 10 | (G >> 3) << 5 | B >> 3;
    case GXFMT_A1R5G5B5:
      return (A >> 7) << 15 | (R >> 3) << 10 | (G >> 3) << 5 | B >> 3;
    case GXFMT_A4R4G4B4:
      return (A >> 4) << 12 | (R >> 4) << 8 | (G >> 4) << 4 | B >> 4;
    case GXFMT_X4R4G4B4:
      return (R >> 4) << 8 | (G >> 4) << 4 | B >> 4;
    case GXFMT_R3G3B2:
      return PackR3G3B2(R, G, B);
    case GXFMT_A8R3G3B2:
      return A << 8 | PackR3G3B2(R, G, B);
    case GXFMT_A8:
      return A;
    case GXFMT_L8:  // red stands for the luminance
      return R;
    case GXFMT_A8L8:
      return A << 8 | R;
    case GXFMT_A4L4:
      return (A >> 4) << 4 | R >> 4;
    case GXFMT_V8U8:
      // V8U8 and V16U16 take green and blue as their two fields and drop red and alpha. In V16U16
      // each byte lands in the high byte of its 16-bit field.
      return G << 8 | B;
    case GXFMT_L6V5U5:
      return (R >> 2) << 10 | (G >> 3) << 5 | B >> 3;
    case GXFMT_V16U16:
      return G << 24 | B << 8;
    default:
      return 0;
  }
}

uint32_t ARGBToPixel(TGXColor Color, TGXFormat Format) {
  // R8G8B8 keeps the alpha byte; only the low three bytes reach the surface.
  if (Format == GXFMT_R8G8B8) return Color;
  // Splits the colour into its four bytes for ComponentsToPixel.
  return ComponentsToPixel(Color >> 24, (Color >> 16) & 0xFF, (Color >> 8) & 0xFF, Color & 0xFF, Format);
}

uint32_t ScaleToByte(uint32_t Value, uint32_t Bits) {
  // Zero or more than 32 bits give 0. The 64-bit arithmetic keeps both Value*255 and the mask for
  // 32 bits from overflowing. For 5 bits, 31 gives 255 and 16 gives 131.
  if (Bits == 0 || Bits > 32) return 0;
  return uint32_t(uint64_t(Value) * 255 / ((uint64_t(1) << Bits) - 1));
}

// Formats without an alpha field come back with alpha 255 for colour layouts. L8 and L6V5U5 return
// alpha 0 instead.
TGXColor PixelToARGB(uint32_t Pixel, TGXFormat Format) {
  switch (Format) {
    case GXFMT_A8R8G8B8: case GXFMT_Q8W8V8U8: case GXFMT_X8L8V8U8: case GXFMT_V8U8:
      // These formats are passed through as the same 32 bits, alpha byte included.
      return Pixel;
    case GXFMT_R8G8B8: case GXFMT_X8R8G8B8:
      return 0xFF000000u | (Pixel & 0xFFFFFF);
    case GXFMT_R5G6B5:
      return Argb(255, Field(Pixel, 11, 5), Field(Pixel, 5, 6), Field(Pixel, 0, 5));
    case GXFMT_X1R5G5B5:
      return Argb(255, Field(Pixel, 10, 5), Field(Pixel, 5, 5), Field(Pixel, 0, 5));
    case GXFMT_A1R5G5B5:
      // The single alpha bit widens to either 0 or 255.
      return Argb(Pixel & 0x8000 ? 255 : 0, Field(Pixel, 10, 5), Field(Pixel, 5, 5), Field(Pixel, 0, 5));
    case GXFMT_A4R4G4B4:
      return Argb(Field(Pixel, 12, 4), Field(Pixel, 8, 4), Field(Pixel, 4, 4), Field(Pixel, 0, 4));
    case GXFMT_X4R4G4B4:
      return Argb(255, Field(Pixel, 8, 4), Field(Pixel, 4, 4), Field(Pixel, 0, 4));
    case GXFMT_R3G3B2:
      // Blue has only two bits, so 0b11 widens to 255 and 0b01 to 85.
      return Argb(255, Field(Pixel, 5, 3), Field(Pixel, 2, 3), Field(Pixel, 0, 2));
    case GXFMT_A8R3G3B2:
      return Argb((Pixel >> 8) & 0xFF, Field(Pixel, 5, 3), Field(Pixel, 2, 3), Field(Pixel, 0, 2));
    case GXFMT_A8:
      return Argb(Pixel & 0xFF, 0, 0, 0);
    case GXFMT_L8:
      // Luminance comes back in red with alpha 0, matching ComponentsToPixel, which reads
      // luminance from red.
      return Argb(0, Pixel & 0xFF, 0, 0);
    case GXFMT_A8L8:
      return Argb((Pixel >> 8) & 0xFF, Pixel & 0xFF, 0, 0);
    case GXFMT_A4L4:
      return Argb(Field(Pixel, 4, 4), Field(Pixel, 0, 4), 0, 0);
    case GXFMT_L6V5U5:  // shifted into place, not scaled
      return Argb(0, ((Pixel >> 10) & 0x3F) * 4, ((Pixel >> 5) & 0x1F) * 8, (Pixel & 0x1F) * 8);
    case GXFMT_V16U16:
      return (Pixel & 0xFFFF) | (Pixel >> 16) << 8;
    default:
      return 0;
  }
}
