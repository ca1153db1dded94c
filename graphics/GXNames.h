// Names of Direct3D result codes and pixel formats, for the debug log.
#pragma once
#include <string>

#include "graphics/GXTypes.h"

// The result's name, or "UNKNOWN ERROR ... $XXXXXXXX".
std::string D3DErrorName(TGXResult Code);
// The format's name without "D3DFMT_", or "UNKNOWN".
std::string FormatName(TGXFormat Format);
