// A decoded picture handed to a texture: the form layer's bitmap written as an
// uncompressed BMP file into a stream, which is how the texture takes pictures
// made in memory.
#pragma once
#include "forms/Bitmap.h"
#include "rtl/Stream.h"

// 24 or 32 bits per pixel as the bitmap holds them, bottom row first.
void WriteBitmapBMP(const TBitmap& Bitmap, TStream& Stream);
