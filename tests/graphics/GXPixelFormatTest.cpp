// Pixel-format conversions, as tables: bits per pixel, packing from a colour and
// from channels, unpacking, and the field widening.
#include "graphics/GXPixelFormat.h"

#include <gtest/gtest.h>

namespace {

// The same FourCC as in the name table: a block-compressed format that none of the conversions
// below handle, so each one returns 0 for it.
constexpr TGXFormat kDXT1 = 0x31545844;

// Each argument is cut to its low byte before shifting. For example, 0x1FF becomes 0xFF and 0x100
// becomes 0; -1 and -2 become 0xFF and 0xFE, which gives 0xFFFE0001.
TEST(GXPixelFormat, ColorARGBKeepsTheLowByteOfEachArgument) {
  EXPECT_EQ(ColorARGB(255, 0, 0, 0), 0xFF000000u);
  EXPECT_EQ(ColorARGB(0x1FF, 0, 0, 0x100), 0xFF000000u);
  EXPECT_EQ(ColorARGB(0x12, 0x34, 0x56, 0x78), 0x12345678u);
  EXPECT_EQ(ColorARGB(-1, -2, 0, 1), 0xFFFE0001u);
}

// The table matches Value * 255 / (2^Bits - 1) truncated, not bit replication. For example, 16 of
// 5 bits gives 4080 / 31 = 131.6, so 131, where replication would give 132. 4 of 3 bits gives 1020
// / 7 = 145.7, so 145. At 8 bits the value is unchanged.
TEST(GXPixelFormat, ScaleToByte) {
  struct TCase {
    uint32_t Value, Bits, Expected;
  };
  const TCase cases[] = {
      {0, 5, 0},   {1, 5, 8},   {16, 5, 131}, {31, 5, 255}, {1, 6, 4},   {63, 6, 255},
      {1, 4, 17},  {15, 4, 255}, {1, 3, 36},  {4, 3, 145},  {7, 3, 255}, {1, 2, 85},
      {3, 2, 255}, {1, 1, 255}, {200, 8, 200},
  };
  for (const TCase& c : cases) EXPECT_EQ(ScaleToByte(c.Value, c.Bits), c.Expected) << c.Value << "/" << c.Bits;
}

// Formats with no packed per-pixel size report 0: unknown, index and vertex data, the FourCC, and
// an unused number.
TEST(GXPixelFormat, FormatBits) {
  struct TCase {
    TGXFormat Format;
    uint32_t Bits;
  };
  const TCase cases[] = {
      {GXFMT_R8G8B8, 24},   {GXFMT_A8R8G8B8, 32}, {GXFMT_X8R8G8B8, 32},     {GXFMT_R5G6B5, 16},
      {GXFMT_X1R5G5B5, 16}, {GXFMT_A1R5G5B5, 16}, {GXFMT_A4R4G4B4, 16},     {GXFMT_R3G3B2, 8},
      {GXFMT_A8, 8},        {GXFMT_A8R3G3B2, 16}, {GXFMT_X4R4G4B4, 16},     {GXFMT_A8P8, 16},
      {GXFMT_P8, 8},        {GXFMT_L8, 8},        {GXFMT_A8L8, 16},         {GXFMT_A4L4, 8},
      {GXFMT_V8U8, 16},     {GXFMT_L6V5U5, 16},   {GXFMT_X8L8V8U8, 32},     {GXFMT_Q8W8V8U8, 32},
      {GXFMT_V16U16, 32},   {GXFMT_D16_LOCKABLE, 16}, {GXFMT_D32, 32},      {GXFMT_D15S1, 16},
      {GXFMT_D24S8, 32},    {GXFMT_D24X8, 32},    {GXFMT_D24X4S4, 32},      {GXFMT_D16, 16},
      {GXFMT_UNKNOWN, 0},   {GXFMT_INDEX16, 0},   {GXFMT_VERTEXDATA, 0},    {kDXT1, 0},
      {42, 0},
  };
  for (const TCase& c : cases) EXPECT_EQ(FormatBits(c.Format), c.Bits) << c.Format;
}

// Both packings of one colour; they differ only for R8G8B8, which keeps the alpha.
TEST(GXPixelFormat, Packing) {
  struct TCase {
    TGXColor Color;
    TGXFormat Format;
    uint32_t FromColor, FromChannels;
  };
  // Each channel keeps its top bits. A1R5G5B5 from 0xFF102030: the alpha top bit gives 0x8000, red
  // 0x10 >> 3 = 2 at bit 10 gives 0x800, green 0x20 >> 3 = 4 at bit 5 gives 0x80, and blue 0x30 >>
  // 3 = 6. Together that is 0x8886. An alpha of 0x7F has its top bit clear, so the alpha bit drops
  // and the result is 0x0886.
  const TCase cases[] = {
      {0xFF102030, GXFMT_A1R5G5B5, 0x8886, 0x8886},
      {0x7F102030, GXFMT_A1R5G5B5, 0x0886, 0x0886},
      {0x80FFFFFF, GXFMT_R8G8B8, 0x80FFFFFF, 0x00FFFFFF},
      {0x12345678, GXFMT_A8R8G8B8, 0x12345678, 0x12345678},
      {0x12345678, GXFMT_Q8W8V8U8, 0x12345678, 0x12345678},
      {0x12345678, GXFMT_X8R8G8B8, 0x00345678, 0x00345678},
      {0x12345678, GXFMT_X8L8V8U8, 0x00345678, 0x00345678},
      {0xFFFFFFFF, GXFMT_R5G6B5, 0xFFFF, 0xFFFF},
      {0x00FF0000, GXFMT_R5G6B5, 0xF800, 0xF800},
      {0x0000FC00, GXFMT_R5G6B5, 0x07E0, 0x07E0},
      {0x00FFFFFF, GXFMT_X1R5G5B5, 0x7FFF, 0x7FFF},
      {0xF7F8F9FA, GXFMT_A4R4G4B4, 0xFFFF, 0xFFFF},
      {0x8F1F2F3F, GXFMT_A4R4G4B4, 0x8123, 0x8123},
      {0xFF1F2F3F, GXFMT_X4R4G4B4, 0x0123, 0x0123},
      {0x00E0E0C0, GXFMT_R3G3B2, 0xFF, 0xFF},
      {0x00FF0000, GXFMT_R3G3B2, 0xE0, 0xE0},
      {0xAB204080, GXFMT_A8R3G3B2, 0xAB2A, 0xAB2A},
      {0xAB123456, GXFMT_A8, 0xAB, 0xAB},
      {0xAB123456, GXFMT_L8, 0x12, 0x12},
      {0xAB123456, GXFMT_A8L8, 0xAB12, 0xAB12},
      {0xAB123456, GXFMT_A4L4, 0xA1, 0xA1},
      {0xAB123456, GXFMT_V8U8, 0x3456, 0x3456},
      {0x00FFFFFF, GXFMT_L6V5U5, 0xFFFF, 0xFFFF},
      {0x00840810, GXFMT_L6V5U5, 0x8422, 0x8422},
      {0xAB123456, GXFMT_V16U16, 0x34005600, 0x34005600},
      {0xFFFFFFFF, GXFMT_P8, 0, 0},
      {0xFFFFFFFF, GXFMT_A8P8, 0, 0},
      {0xFFFFFFFF, GXFMT_D16, 0, 0},
      {0xFFFFFFFF, GXFMT_D24S8, 0, 0},
      {0xFFFFFFFF, kDXT1, 0, 0},
  };
  // Both functions are fed the same colour: ARGBToPixel takes it packed, and ComponentsToPixel
  // takes it split into its four bytes. This is why both expected columns agree everywhere except
  // R8G8B8.
  for (const TCase& c : cases) {
    EXPECT_EQ(ARGBToPixel(c.Color, c.Format), c.FromColor) << std::hex << c.Color << " fmt " << std::dec << c.Format;
    EXPECT_EQ(ComponentsToPixel(c.Color >> 24, (c.Color >> 16) & 0xFF, (c.Color >> 8) & 0xFF, c.Color & 0xFF, c.Format),
              c.FromChannels)
        << std::hex << c.Color << " fmt " << std::dec << c.Format;
  }
}

// Packed fields are widened with ScaleToByte. For example, R5G6B5 0x0821 holds red 1, green 1 and
// blue 1; 1 of 5 bits becomes 8 and 1 of 6 bits becomes 4, giving 0xFF080408. Formats without an
// alpha field get 0xFF.
TEST(GXPixelFormat, Unpacking) {
  struct TCase {
    uint32_t Pixel;
    TGXFormat Format;
    TGXColor Expected;
  };
  // Not every format goes through ScaleToByte. L6V5U5 0xFFFF gives 0x00FCF8F8 because its fields
  // are only shifted up: 63 << 2 = 0xFC and 31 << 3 = 0xF8. L8 and A4L4 put the luminance in the
  // red byte.
  const TCase cases[] = {
      {0xFFFF, GXFMT_R5G6B5, 0xFFFFFFFF},
      {0x07E0, GXFMT_R5G6B5, 0xFF00FF00},
      {0x0821, GXFMT_R5G6B5, 0xFF080408},
      {0x03E0, GXFMT_X1R5G5B5, 0xFF00FF00},
      {0x8000, GXFMT_X1R5G5B5, 0xFF000000},
      {0x8000, GXFMT_A1R5G5B5, 0xFF000000},
      {0x7C00, GXFMT_A1R5G5B5, 0x00FF0000},
      {0x1234, GXFMT_A4R4G4B4, 0x11223344},
      {0xF234, GXFMT_X4R4G4B4, 0xFF223344},
      {0xE0, GXFMT_R3G3B2, 0xFFFF0000},
      {0x25, GXFMT_R3G3B2, 0xFF242455},
      {0xFF00, GXFMT_A8R3G3B2, 0xFF000000},
      {0x80E3, GXFMT_A8R3G3B2, 0x80FF00FF},
      {0x12, GXFMT_A8, 0x12000000},
      {0x12, GXFMT_L8, 0x00120000},
      {0xAB12, GXFMT_A8L8, 0xAB120000},
      {0x1F, GXFMT_A4L4, 0x11FF0000},
      {0x00FFFFFF, GXFMT_R8G8B8, 0xFFFFFFFF},
      {0x12345678, GXFMT_X8R8G8B8, 0xFF345678},
      {0x12345678, GXFMT_A8R8G8B8, 0x12345678},
      {0x12345678, GXFMT_Q8W8V8U8, 0x12345678},
      {0x12345678, GXFMT_X8L8V8U8, 0x12345678},
      {0x1234, GXFMT_V8U8, 0x1234},
      {0xFFFF, GXFMT_L6V5U5, 0x00FCF8F8},
      {0x12345678, GXFMT_V16U16, 0x00127678},
      {0xFFFFFFFF, GXFMT_P8, 0},
      {0xFFFFFFFF, GXFMT_A8P8, 0},
      {0xFFFFFFFF, GXFMT_D16_LOCKABLE, 0},
      {0xFFFFFFFF, GXFMT_D32, 0},
      {0xFFFFFFFF, kDXT1, 0},
  };
  for (const TCase& c : cases)
    EXPECT_EQ(PixelToARGB(c.Pixel, c.Format), c.Expected) << std::hex << c.Pixel << " fmt " << std::dec << c.Format;
}

}  // namespace
