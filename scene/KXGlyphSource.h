// What the text writer needs of the platform's font engine: the extent of a
// string, and per character code the glyph's metrics and coverage bitmap, and
// the font's ascent. GDI supplies it in the program; tests supply a fake.
#pragma once
#include <cstdint>
#include <string>

#include "scene/KXFont.h"

// The two coverage bitmaps the glyph query can deliver (the GDI format numbers).
enum class TKXGlyphKind : uint32_t {
  Bitmap1 = 1,  // 1 bit per pixel, most significant bit first
  Gray65 = 6,   // one byte per pixel, coverage 0..64
};

// The glyph query's answer for a failure: no size, no metrics to trust.
constexpr uint32_t KXGlyphError = 0xFFFFFFFFu;

struct TKXGlyphMetrics {
  uint32_t BlackBoxX = 0, BlackBoxY = 0;
  // Black box's top-left corner relative to the pen on the baseline, y upwards.
  int32_t OriginX = 0, OriginY = 0;
  int16_t CellIncX = 0, CellIncY = 0;
};

struct TKXTextSize {
  int32_t CX = 0, CY = 0;
};

class TKXGlyphSource {
 public:
  virtual ~TKXGlyphSource() = default;
  // Makes Font the one that every later call measures and renders with.
  virtual void SelectFont(const TKXFont& Font) = 0;
  virtual TKXTextSize TextExtent(const std::string& Text) = 0;
  // With no buffer: the byte count of the glyph's bitmap; with one: the bytes
  // written into it. KXGlyphError when the query fails. Metrics are filled
  // on success.
  virtual uint32_t GlyphOutline(uint32_t Code, TKXGlyphKind Kind, TKXGlyphMetrics& Metrics,
                                uint32_t BufferSize, uint8_t* Buffer) = 0;
  // False when the font's metrics cannot be read.
  virtual bool Ascent(int32_t& Ascent) = 0;
};
