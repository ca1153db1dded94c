// Name tables of Direct3D result codes and pixel formats, as the debug log shows them.
#include "graphics/GXNames.h"

#include <cstdio>

namespace {

// One row of a lookup table, a numeric code and the name the log shows for it. Both tables below
// share the type, so one search serves both.
struct TCodeName {
  uint32_t Code;
  const char* Name;
};

// Some names end in a blank; the log has always shown them so.
const TCodeName kErrorNames[] = {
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
};

// Packs four characters into one 32-bit code, the first in the lowest byte:
// FourCC('D','X','T','1') puts 'D' in bits 0-7 and '1' in bits 24-31. Being constexpr, the table
// rows below are fixed at compile time.
constexpr uint32_t FourCC(char A, char B, char C, char D) {
  return uint32_t(uint8_t(A)) | uint32_t(uint8_t(B)) << 8 | uint32_t(uint8_t(C)) << 16 |
         uint32_t(uint8_t(D)) << 24;
}

// Codes for plain formats are small numbers, while compressed and video formats use character
// codes built by FourCC. FormatName searches both kinds alike.
const TCodeName kFormatNames[] = {
    {20, "R8G8B8"},      {21, "A8R8G8B8"},     {22, "X8R8G8B8"},   {23, "R5G6B5"},
    {24, "X1R5G5B5"},    {25, "A1R5G5B5"},     {26, "A4R4G4B4"},   {27, "R3G3B2"},
    {28, "A8"},          {29, "A8R3G3B2"},     {30, "X4R4G4B4"},   {40, "A8P8"},
    {41, "P8"},          {50, "L8"},           {51, "A8L8"},       {52, "A4L4"},
    {60, "V8U8"},        {61, "L6V5U5"},       {62, "X8L8V8U8"},   {63, "Q8W8V8U8"},
    {64, "V16U16"},      {70, "D16_LOCKABLE"}, {71, "D32"},        {73, "D15S1"},
    {75, "D24S8"},       {77, "D24X8"},        {79, "D24X4S4"},    {80, "D16"},
    {100, "VERTEXDATA"}, {101, "INDEX16"},     {102, "INDEX32"},
    {FourCC('D', 'X', 'T', '1'), "DXT1"}, {FourCC('D', 'X', 'T', '2'), "DXT2"},
    {FourCC('D', 'X', 'T', '3'), "DXT3"}, {FourCC('D', 'X', 'T', '4'), "DXT4"},
    {FourCC('D', 'X', 'T', '5'), "DXT5"}, {FourCC('U', 'Y', 'V', 'Y'), "UYVY"},
    {FourCC('Y', 'U', 'Y', '2'), "YUY2"},
};

// A linear search where the first match wins, so a duplicated code would always show its earlier
// name. It returns nullptr when no row holds the code. N is taken from the array itself, so no
// table needs a separate count.
template <size_t N>
const char* Find(const TCodeName (&Table)[N], uint32_t Code) {
  for (const TCodeName& entry : Table)
    if (entry.Code == Code) return entry.Name;
  return nullptr;
}

}  // namespace

std::string D3DErrorName(TGXResult Code) {
  // Code 0 finds D3D_OK, so a success also has a name when it is logged.
  if (const char* name = Find(kErrorNames, uint32_t(Code))) return name;
  char text[32];
  // An unlisted result is shown as eight zero-padded upper-case hex digits. The code is first
  // taken as uint32_t, so the digits show its bit pattern and never a sign.
  std::snprintf(text, sizeof text, "UNKNOWN ERROR ... $%.8X", unsigned(uint32_t(Code)));
  return text;
}

std::string FormatName(TGXFormat Format) {
  // An unlisted format yields the word UNKNOWN, not its number, unlike D3DErrorName.
  const char* name = Find(kFormatNames, Format);
  return name ? name : "UNKNOWN";
}
