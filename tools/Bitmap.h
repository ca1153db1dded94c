// The generator's finished pictures: 8-bit RGB rows from the top, as they are
// written to BMP and JPEG files, and the conversion from a drawn canvas.
#pragma once
#include <cstdint>
#include <vector>

#include "tools/Canvas.h"

struct TBitmap {
  int Width = 0, Height = 0;
  std::vector<uint8_t> RGB;  // Width * Height * 3, top row first
  uint32_t Pixel(int X, int Y) const;  // 0xRRGGBB
  void SetPixel(int X, int Y, uint32_t RGB);
};

// The canvas composited over an opaque background colour.
TBitmap FlattenCanvas(const TCanvas& Canvas, uint32_t Background = 0);

// The canvas for a colour-keyed picture: a pixel at least Threshold opaque keeps
// its colour (its soft edge composited over Matte, the colour the picture is
// usually seen on), every other pixel becomes Key. No kept pixel is left equal
// to Key, even after its channels are cut to four bits.
TBitmap KeyCanvas(const TCanvas& Canvas, uint32_t Key, uint32_t Matte, float Threshold = 0.5f);
