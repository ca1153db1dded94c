// The BMP reader: fills a locked surface area of any format from a BMP file held
// in a stream. Portable; it writes only through the pitch and address it is given.
#pragma once
#include "graphics/GXTypes.h"

class TStream;

// Reads the BMP at Source's position 0 into Locked (Area gives its width and
// height, Format its pixel format). Never raises of its own: failures are logged.
void ReadBMP(const TGXLockedArea& Locked, const TGXRect& Area, TGXFormat Format, TStream& Source);
