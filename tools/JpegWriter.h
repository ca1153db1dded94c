// Encodes a picture as a baseline JFIF 1.00 JPEG (96 dots per inch) with libjpeg.
#pragma once
#include <cstdint>
#include <vector>

#include "tools/Bitmap.h"

std::vector<uint8_t> EncodeJPEG(const TBitmap& Picture, int Quality);
