// Conversions between D3DCOLOR values, separate channels and the raw pixel values
// of Direct3D surface formats. Pure functions of 32-bit numbers.
#pragma once
#include <cstdint>

#include "graphics/GXTypes.h"

TGXColor ColorARGB(int32_t A, int32_t R, int32_t G, int32_t B);
// Bits per pixel: 8, 16, 24 or 32; 0 for a format the engine does not convert.
uint32_t FormatBits(TGXFormat Format);
uint32_t ARGBToPixel(TGXColor Color, TGXFormat Format);
uint32_t ComponentsToPixel(uint32_t A, uint32_t R, uint32_t G, uint32_t B, TGXFormat Format);
// Value * 255 / (2^Bits - 1), rounded down: an n-bit field scaled to 0..255.
uint32_t ScaleToByte(uint32_t Value, uint32_t Bits);
TGXColor PixelToARGB(uint32_t Pixel, TGXFormat Format);
