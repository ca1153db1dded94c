// The glyph cache of a text writer: 256 buckets chosen by the low byte of the
// character code, each a most-recently-used list of Capacity glyphs, so that a
// character costs the font engine's queries only on its first use per font.
// Renders through a glyph source; portable.
#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "graphics/GXTypes.h"
#include "scene/KXFont.h"
#include "scene/KXFontCacheData.h"
#include "scene/KXGlyphSource.h"

class TKXFontCache {
 public:
  // Source and Format are what the owning writer renders with.
  TKXFontCache(TKXGlyphSource& Source, TGXFormat Format, int32_t Capacity);
  ~TKXFontCache();
  TKXFontCache(const TKXFontCache&) = delete;
  TKXFontCache& operator=(const TKXFontCache&) = delete;

  void Clear();
  // Empties the cache; a capacity below 1 is taken as 1.
  void SetCapacity(int32_t Capacity);
  // A copy of the glyph of Code in Font, rendered and cached on a miss.
  void GetGlyph(int32_t Code, const TKXFont& Font, TKXFontCacheData& Glyph);

  // Read by the writer's tests; changed only through the operations above.
  std::array<int32_t, 256> Counts{};
  std::array<std::vector<TKXFontCacheData>, 256> Buckets;
  int32_t Capacity = 1;
  // 65-level grey glyphs when true, 1-bit glyphs when false.
  bool AntiAlias = true;

 private:
  void RenderGlyph(TKXFontCacheData& Entry, const TKXFont& Font);
  void MoveToFront(int32_t Bucket, int32_t Index);

  TKXGlyphSource& Source;
  TGXFormat Format;
};
