// The name tables: every named result code and format, each written out here
// with its trailing blank where the name has one, the gaps between named codes,
// FourCC formats and the fallbacks.
#include "graphics/GXNames.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// The code is written as uint32_t and converted to TGXResult in ExpectNames, so values such as
// 0x88760868 and 0xFFFFFFFF can be written as plain hex literals.
struct TCodeCase {
  uint32_t Code;
  const char* Name;
};

// The comparison is on the exact string, so a missing or extra trailing blank fails. The failing
// code is streamed in hex, so it can be matched against the table.
void ExpectNames(const std::vector<TCodeCase>& Cases) {
  for (const TCodeCase& c : Cases) EXPECT_EQ(D3DErrorName(TGXResult(c.Code)), c.Name) << std::hex << c.Code;
}

// 0x88760820 is left out of this list on purpose: it falls between two named codes and is checked
// as unnamed in the next test.
TEST(GXNames, EveryNamedResultCode) {
  ExpectNames({
      {0x00000000, "D3D_OK"},
      {0x8876017C, "D3DERR_OUTOFVIDEOMEMORY"},
      {0x88760818, "D3DERR_WRONGTEXTUREFORMAT"},
      {0x88760819, "D3DERR_UNSUPPORTEDCOLOROPERATION "},
      {0x8876081A, "D3DERR_UNSUPPORTEDCOLORARG "},
      {0x8876081B, "D3DERR_UNSUPPORTEDALPHAOPERATION "},
      {0x8876081C, "D3DERR_UNSUPPORTEDALPHAARG "},
      {0x8876081D, "D3DERR_TOOMANYOPERATIONS "},
      {0x8876081E, "D3DERR_CONFLICTINGTEXTUREFILTER"},
      {0x8876081F, "D3DERR_UNSUPPORTEDFACTORVALUE"},
      {0x88760821, "D3DERR_CONFLICTINGRENDERSTATE"},
      {0x88760822, "D3DERR_UNSUPPORTEDTEXTUREFILTER"},
      {0x88760826, "D3DERR_CONFLICTINGTEXTUREPALETTE "},
      {0x88760827, "D3DERR_DRIVERINTERNALERROR "},
      {0x88760866, "D3DERR_NOTFOUND"},
      {0x88760867, "D3DERR_MOREDATA"},
      {0x88760868, "D3DERR_DEVICELOST"},
      {0x88760869, "D3DERR_DEVICENOTRESET"},
      {0x8876086A, "D3DERR_NOTAVAILABLE"},
      {0x8876086B, "D3DERR_INVALIDDEVICE "},
      {0x8876086C, "D3DERR_INVALIDCALL "},
      {0x8876086D, "D3DERR_DRIVERINVALIDCALL "},
  });
}

// The fallback is "UNKNOWN ERROR ... $" followed by eight upper-case hex digits, zero-padded. For
// example, 1 becomes $00000001 and 0x8876086E, one past the last named code, stays a number.
TEST(GXNames, UnnamedResultCodesGiveTheirNumber) {
  ExpectNames({
      {0x88760820, "UNKNOWN ERROR ... $88760820"},  // between two named codes
      {0x8876086E, "UNKNOWN ERROR ... $8876086E"},
      {0x00000001, "UNKNOWN ERROR ... $00000001"},
      {0x8007000E, "UNKNOWN ERROR ... $8007000E"},
      {0xFFFFFFFF, "UNKNOWN ERROR ... $FFFFFFFF"},
  });
}

// The numbers skip values (31 to 39, 42 to 49, 72, 74 and so on), and the next test checks that
// those gaps are unnamed.
TEST(GXNames, EveryNamedFormat) {
  struct TCase {
    TGXFormat Format;
    const char* Name;
  };
  const TCase cases[] = {
      {20, "R8G8B8"},         {21, "A8R8G8B8"},     {22, "X8R8G8B8"},   {23, "R5G6B5"},
      {24, "X1R5G5B5"},       {25, "A1R5G5B5"},     {26, "A4R4G4B4"},   {27, "R3G3B2"},
      {28, "A8"},             {29, "A8R3G3B2"},     {30, "X4R4G4B4"},   {40, "A8P8"},
      {41, "P8"},             {50, "L8"},           {51, "A8L8"},       {52, "A4L4"},
      {60, "V8U8"},           {61, "L6V5U5"},       {62, "X8L8V8U8"},   {63, "Q8W8V8U8"},
      {64, "V16U16"},         {70, "D16_LOCKABLE"}, {71, "D32"},        {73, "D15S1"},
      {75, "D24S8"},          {77, "D24X8"},        {79, "D24X4S4"},    {80, "D16"},
      {100, "VERTEXDATA"},    {101, "INDEX16"},     {102, "INDEX32"},
      // FourCC codes: the letters from the lowest byte up.
      {0x31545844, "DXT1"},   {0x32545844, "DXT2"}, {0x33545844, "DXT3"}, {0x34545844, "DXT4"},
      {0x35545844, "DXT5"},   {0x59565955, "UYVY"}, {0x32595559, "YUY2"},
  };
  for (const TCase& c : cases) EXPECT_EQ(FormatName(c.Format), c.Name) << c.Format;
}

// 0, values that fall in the gaps between named formats, a FourCC with its bytes reversed, and the
// largest value all have to fall back to "UNKNOWN".
TEST(GXNames, UnnamedFormatsAreUnknown) {
  const TGXFormat cases[] = {0, 31, 42, 72, 74, 81, 0x44585431 /* DXT1's letters the wrong way round */, 0xFFFFFFFF};
  for (TGXFormat f : cases) EXPECT_EQ(FormatName(f), "UNKNOWN") << f;
}

}  // namespace
