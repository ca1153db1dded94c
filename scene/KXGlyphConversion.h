// Turning a glyph's coverage bitmap into pixels of a surface format: white,
// with the coverage as alpha. Done once per glyph when it enters the cache, so
// that drawing is plain row copies. Portable.
#pragma once
#include <cstddef>
#include <cstdint>

#include "graphics/GXTypes.h"
#include "scene/KXGlyphSource.h"

// Bytes from one row of the query's bitmap to the next (rows are 4-byte aligned).
size_t GlyphSourcePitch(TKXGlyphKind Kind, uint32_t Width);

// Bytes from one row of converted pixels to the next: Width x BytesPerPixel
// raised to a multiple of 4.
size_t GlyphPixelPitch(uint32_t Width, uint32_t BytesPerPixel);

// Alpha of a 65-level coverage: 255 for full coverage, else level x 4.
uint32_t CoverageToAlpha(uint32_t Level);

// Writes Width x Height pixels of Format into Pixels (rows Pitch bytes apart,
// already zeroed). Only rows that Source holds completely are converted; the
// others stay zero, so a short answer from the query never reads past Source.
void ConvertGlyphBitmap(const uint8_t* Source, size_t SourceSize, TKXGlyphKind Kind,
                        uint32_t Width, uint32_t Height, TGXFormat Format, size_t Pitch,
                        uint8_t* Pixels);
