// The settings dialog's banner: a 465 x 74, 24-bit BMP file held in the program.
#pragma once
#include <cstddef>
#include <cstdint>

extern const uint8_t BannerPicture[];
extern const size_t BannerPictureSize;
