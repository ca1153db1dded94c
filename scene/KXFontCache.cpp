/*
 * Keeps rendered glyphs keyed by code, font name, height and style. GetGlyph picks a bucket by the
 * code's low byte and scans its live entries from most to least recently used. On a hit it copies
 * the entry and moves it to the front. On a miss it takes the last slot if the bucket is full, or
 * the next free slot otherwise, rotates that slot to the front, resets it and renders into it
 * through the glyph source. Every bucket vector is Capacity long, and Counts says how many of its
 * leading entries are live.
 */
#include "scene/KXFontCache.h"

#include <algorithm>

#include "graphics/GXPixelFormat.h"
#include "scene/KXGlyphConversion.h"

TKXFontCache::TKXFontCache(TKXGlyphSource& Source, TGXFormat Format, int32_t Capacity)
    : Source(Source), Format(Format) {
  // Without this sizing every bucket would have no slots for GetGlyph to use.
  SetCapacity(Capacity);
  AntiAlias = true;
}

TKXFontCache::~TKXFontCache() { Clear(); }

void TKXFontCache::Clear() {
  // Swapping with an empty vector frees each bucket's storage, not only its entries, so bucket
  // lengths are zero until SetCapacity resizes them.
  for (auto& bucket : Buckets) std::vector<TKXFontCacheData>().swap(bucket);
  Counts.fill(0);
}

void TKXFontCache::SetCapacity(int32_t NewCapacity) {
  Clear();
  Capacity = std::max<int32_t>(NewCapacity, 1);
  for (auto& bucket : Buckets) bucket.resize(size_t(Capacity));
}

void TKXFontCache::GetGlyph(int32_t Code, const TKXFont& Font, TKXFontCacheData& Glyph) {
  const int32_t b = Code & 0xFF;
  std::vector<TKXFontCacheData>& bucket = Buckets[size_t(b)];
  for (int32_t k = 0; k < Counts[size_t(b)]; ++k) {
    const TKXFontCacheData& e = bucket[size_t(k)];
    // Charset and colour are not part of the key, so fonts that differ only in those share glyphs.
    if (e.Code == Code && e.FontHeight == Font.Height && e.FontStyle == Font.Style &&
        e.FontName == Font.Name) {
      Glyph = e;
      MoveToFront(b, k);
      return;
    }
  }
  // A full bucket reuses its least recently used entry. For example, with Capacity 3 and entries A
  // B C, a miss leaves new A B.
  if (Counts[size_t(b)] == Capacity) {
    MoveToFront(b, Capacity - 1);
  } else {
    MoveToFront(b, Counts[size_t(b)]);
    ++Counts[size_t(b)];
  }
  TKXFontCacheData& e = bucket[0];
  e = TKXFontCacheData();
  e.Code = Code;
  e.FontName = Font.Name;
  e.FontHeight = Font.Height;
  e.FontStyle = Font.Style;
  RenderGlyph(e, Font);
  Glyph = e;
}

void TKXFontCache::MoveToFront(int32_t Bucket, int32_t Index) {
  // Index 0 is already at the front, so no move is needed.
  if (Index <= 0) return;
  auto& bucket = Buckets[size_t(Bucket)];
  // Shifts entries 0 to Index - 1 back one place and brings entry Index to position 0.
  std::rotate(bucket.begin(), bucket.begin() + Index, bucket.begin() + Index + 1);
}

// A failing query leaves the entry as it was reset: no pixels, zero metrics.
void TKXFontCache::RenderGlyph(TKXFontCacheData& Entry, const TKXFont& Font) {
  Source.SelectFont(Font);
  const TKXGlyphKind kind = AntiAlias ? TKXGlyphKind::Gray65 : TKXGlyphKind::Bitmap1;
  TKXGlyphMetrics metrics;
  // With no buffer, this first query returns only the metrics and the byte size the bitmap needs.
  const uint32_t size = Source.GlyphOutline(uint32_t(Entry.Code), kind, metrics, 0, nullptr);
  int32_t ascent = 0;
  if (size == KXGlyphError || !Source.Ascent(ascent)) return;

  const uint32_t bpp = FormatBits(Format) / 8;
  const size_t pitch = GlyphPixelPitch(metrics.BlackBoxX, bpp);
  Entry.Width = int32_t(metrics.BlackBoxX);
  Entry.Height = int32_t(metrics.BlackBoxY);
  Entry.Pitch = int32_t(pitch);
  Entry.OriginX = metrics.OriginX;
  // Top is the distance from the cell's top to the glyph's top row. For example, ascent 14 with
  // OriginY 10 gives 4.
  Entry.Top = ascent - metrics.OriginY;
  Entry.CellIncX = metrics.CellIncX;
  Entry.CellIncY = metrics.CellIncY;
  // Blank glyphs such as a space keep their metrics and advance but carry no pixels.
  if (size == 0 || pitch == 0 || metrics.BlackBoxY == 0) return;

  std::vector<uint8_t> bitmap(size);
  TKXGlyphMetrics again;
  const uint32_t got = Source.GlyphOutline(uint32_t(Entry.Code), kind, again, size, bitmap.data());
  if (got == KXGlyphError || got == 0) return;
  auto pixels = std::make_shared<std::vector<uint8_t>>(pitch * metrics.BlackBoxY, uint8_t(0));
  // Passes the smaller of the reported and allocated sizes, so conversion reads no more than was
  // filled.
  ConvertGlyphBitmap(bitmap.data(), std::min<size_t>(got, size), kind, metrics.BlackBoxX,
                     metrics.BlackBoxY, Format, pitch, pixels->data());
  Entry.Pixels = std::move(pixels);
}
