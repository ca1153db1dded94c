// Writes a picture as an uncompressed BMP file of 8 (palette), 16 (X1R5G5B5),
// 24 or 32 bits per pixel: the depths the saver's BMP reader takes.
#pragma once
#include <cstdint>
#include <vector>

#include "tools/Bitmap.h"

// Key: in a 16- or 32-bit file, pixels of this colour carry a clear top bit or
// alpha byte and every other pixel a set one; an 8-bit file gives the key colour
// a palette entry of its own so that no other pixel maps onto it.
std::vector<uint8_t> EncodeBMP(const TBitmap& Picture, int BitsPerPixel, uint32_t Key = 0);
