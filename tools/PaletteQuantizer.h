// Reduces a picture to a palette by median cut, for 8-bit BMP files.
#pragma once
#include <cstdint>
#include <vector>

#include "tools/Bitmap.h"

struct TPalettePicture {
  std::vector<uint32_t> Palette;  // 0xRRGGBB, at most 256 entries
  std::vector<uint8_t> Index;     // one per pixel, top row first
};

// Pixels equal to Key get entry 0, which holds Key exactly; the others share
// at most 255 further entries, none of which is Key.
TPalettePicture QuantizePicture(const TBitmap& Picture, uint32_t Key);
