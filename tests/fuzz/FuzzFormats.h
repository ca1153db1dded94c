// The surface formats the fuzz targets choose from by one input byte: every
// format the engine names, and one it converts nothing into (a FourCC).
#pragma once
#include <cstddef>
#include <cstdint>

#include "graphics/GXTypes.h"

constexpr TGXFormat kFuzzFormats[] = {
    GXFMT_UNKNOWN, GXFMT_R8G8B8, GXFMT_A8R8G8B8, GXFMT_X8R8G8B8, GXFMT_R5G6B5, GXFMT_X1R5G5B5,
    GXFMT_A1R5G5B5, GXFMT_A4R4G4B4, GXFMT_R3G3B2, GXFMT_A8, GXFMT_A8R3G3B2, GXFMT_X4R4G4B4,
    GXFMT_A8P8, GXFMT_P8, GXFMT_L8, GXFMT_A8L8, GXFMT_A4L4, GXFMT_V8U8, GXFMT_L6V5U5,
    GXFMT_X8L8V8U8, GXFMT_Q8W8V8U8, GXFMT_V16U16, GXFMT_D16_LOCKABLE, GXFMT_D32, GXFMT_D15S1,
    GXFMT_D24S8, GXFMT_D24X8, GXFMT_D24X4S4, GXFMT_D16, 0x31545844 /* DXT1 */};

// Index 2 is A8R8G8B8, the format the saver's writers and textures use most.
inline TGXFormat FuzzFormat(uint8_t Index) { return kFuzzFormats[Index % (sizeof kFuzzFormats / sizeof kFuzzFormats[0])]; }
