// The name tables: trailing blanks that belong to names, gaps between named codes,
// FourCC formats and the fallbacks.
#include "graphics/GXNames.h"

#include <gtest/gtest.h>

namespace {

TEST(GXNames, ResultCodes) {
  struct TCase {
    uint32_t Code;
    const char* Name;
  };
  const TCase cases[] = {
      {0x00000000, "D3D_OK"},
      {0x8876017C, "D3DERR_OUTOFVIDEOMEMORY"},
      {0x88760819, "D3DERR_UNSUPPORTEDCOLOROPERATION "},
      {0x8876081E, "D3DERR_CONFLICTINGTEXTUREFILTER"},
      {0x88760820, "UNKNOWN ERROR ... $88760820"},  // between two named codes
      {0x88760826, "D3DERR_CONFLICTINGTEXTUREPALETTE "},
      {0x88760868, "D3DERR_DEVICELOST"},
      {0x8876086B, "D3DERR_INVALIDDEVICE "},
      {0x8876086C, "D3DERR_INVALIDCALL "},
      {0x8876086D, "D3DERR_DRIVERINVALIDCALL "},
      {0x8876086E, "UNKNOWN ERROR ... $8876086E"},
      {0x00000001, "UNKNOWN ERROR ... $00000001"},
      {0x8007000E, "UNKNOWN ERROR ... $8007000E"},
      {0xFFFFFFFF, "UNKNOWN ERROR ... $FFFFFFFF"},
  };
  for (const TCase& c : cases) EXPECT_EQ(D3DErrorName(TGXResult(c.Code)), c.Name) << std::hex << c.Code;
}

TEST(GXNames, Formats) {
  struct TCase {
    TGXFormat Format;
    const char* Name;
  };
  const TCase cases[] = {
      {0, "UNKNOWN"},           {20, "R8G8B8"},      {21, "A8R8G8B8"},    {30, "X4R4G4B4"},
      {31, "UNKNOWN"},          {41, "P8"},          {42, "UNKNOWN"},     {61, "L6V5U5"},
      {70, "D16_LOCKABLE"},     {72, "UNKNOWN"},     {80, "D16"},         {100, "VERTEXDATA"},
      {102, "INDEX32"},         {0x31545844, "DXT1"}, {0x35545844, "DXT5"}, {0x59565955, "UYVY"},
      {0x32595559, "YUY2"},     {0x44585431, "UNKNOWN"},  // DXT1's letters in the wrong byte order
      {0xFFFFFFFF, "UNKNOWN"},
  };
  for (const TCase& c : cases) EXPECT_EQ(FormatName(c.Format), c.Name) << c.Format;
}

}  // namespace
