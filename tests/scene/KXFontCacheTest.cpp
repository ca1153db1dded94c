/*
 * Tests TKXFontCache on a TFakeGlyphSource. A lookup goes to the bucket picked by the code's low
 * byte, whose entries are kept most recent first and keyed by code, font name, height and style; a
 * hit moves to the front, and a miss renders through the source and, once the bucket is full,
 * takes the oldest entry's place. Rendered coverage becomes 32-bit pixels, failed or blank glyphs
 * are cached without pixels, and pixels handed out survive reuse of their entry.
 */
#include "scene/KXFontCache.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/scene/FakeGlyphSource.h"

namespace {
TKXFont MakeFont(const std::string& Name, int32_t Height = -21, uint8_t Style = 0) {
  return TKXFont(Name, Height, Style);
}

// Only the first Counts[Bucket] entries are live; the bucket keeps Capacity slots whether filled
// or not.
std::vector<int32_t> BucketCodes(const TKXFontCache& Cache, int32_t Bucket) {
  std::vector<int32_t> codes;
  for (int32_t k = 0; k < Cache.Counts[size_t(Bucket)]; ++k) codes.push_back(Cache.Buckets[size_t(Bucket)][size_t(k)].Code);
  return codes;
}

TEST(KXFontCache, BucketsAreMostRecentlyUsedListsThatReuseTheOldest) {
  TFakeGlyphSource source;
  TKXFontCache cache(source, GXFMT_A8R8G8B8, 3);
  const TKXFont font = MakeFont("F");
  TKXFontCacheData g;
  // Codes sharing the low byte $41 share a bucket; $42 lives elsewhere.
  const struct {
    int32_t Code;
    std::vector<int32_t> Order;  // bucket $41 after the lookup, most recent first
    size_t Renders;              // glyph queries so far
  } steps[] = {
      {0x41, {0x41}, 1},
      {0x8241, {0x8241, 0x41}, 2},
      {0x42, {0x8241, 0x41}, 3},
      {0x8341, {0x8341, 0x8241, 0x41}, 4},
      {0x41, {0x41, 0x8341, 0x8241}, 4},          // hit moves to the front
      {0x8441, {0x8441, 0x41, 0x8341}, 5},        // full: the oldest ($8241) goes
      {0x8241, {0x8241, 0x8441, 0x41}, 6},        // rendered again, $8341 goes
      {0x8241, {0x8241, 0x8441, 0x41}, 6},        // hit at the front changes nothing
  };
  // Renders counts size queries on the source, one per render, so a hit must leave it unchanged.
  for (const auto& s : steps) {
    cache.GetGlyph(s.Code, font, g);
    EXPECT_EQ(g.Code, s.Code);
    EXPECT_EQ(BucketCodes(cache, 0x41), s.Order) << "after " << std::hex << s.Code;
    EXPECT_EQ(source.SizeQueries.size(), s.Renders) << "after " << std::hex << s.Code;
  }
  EXPECT_EQ(BucketCodes(cache, 0x42), std::vector<int32_t>{0x42});
}

TEST(KXFontCache, KeyIsCodeFontNameHeightAndStyle) {
  TFakeGlyphSource source;
  TKXFontCache cache(source, GXFMT_A8R8G8B8, 16);
  TKXFontCacheData g;
  const TKXFont fonts[] = {MakeFont("A"), MakeFont("a"), MakeFont("A", -28), MakeFont("A", -21, fsBold)};
  for (const auto& f : fonts) cache.GetGlyph(0x8E6C, f, g);
  EXPECT_EQ(source.SizeQueries.size(), 4u);
  // The four keys differ only in font, so all sit in bucket $6C, the low byte of $8E6C; "A" and
  // "a" count as different names.
  EXPECT_EQ(cache.Counts[0x6C], 4);
  for (const auto& f : fonts) cache.GetGlyph(0x8E6C, f, g);
  EXPECT_EQ(source.SizeQueries.size(), 4u) << "every key is found again";
  // g keeps the last lookup, the bold "A".
  EXPECT_EQ(g.FontName, "A");
  EXPECT_EQ(g.FontStyle, fsBold);
  // Rendering used the font of the key it fills.
  EXPECT_EQ(source.SelectedFonts, (std::vector<std::string>{"A", "a", "A", "A"}));
}

TEST(KXFontCache, CapacityBelowOneIsOne) {
  for (int32_t capacity : {0, -5}) {
    TFakeGlyphSource source;
    TKXFontCache cache(source, GXFMT_A8R8G8B8, capacity);
    EXPECT_EQ(cache.Capacity, 1);
    TKXFontCacheData g;
    // Capacity 1: $241 shares bucket $41 with $141 and pushes it out.
    cache.GetGlyph(0x141, MakeFont("F"), g);
    cache.GetGlyph(0x241, MakeFont("F"), g);
    EXPECT_EQ(BucketCodes(cache, 0x41), std::vector<int32_t>{0x241});
  }
}

TEST(KXFontCache, GlyphFieldsComeFromMetricsAndAscent) {
  TFakeGlyphSource source;
  source.AscentValue = 18;
  source.Glyphs[0x8E9A] = TFakeGlyphSource::Numbered(5, 4, -2, 15, 21);
  source.Glyphs[0x8E9A].Metrics.CellIncY = 3;
  TKXFontCache cache(source, GXFMT_A8R8G8B8, 16);
  TKXFontCacheData g;
  cache.GetGlyph(0x8E9A, MakeFont("F"), g);
  EXPECT_EQ(g.Width, 5);
  EXPECT_EQ(g.Height, 4);
  // Pitch is bytes per row: 5 pixels of 4 bytes. Top is ascent 18 less OriginY 15.
  EXPECT_EQ(g.Pitch, 20);
  EXPECT_EQ(g.OriginX, -2);
  EXPECT_EQ(g.Top, 3);
  EXPECT_EQ(g.CellIncX, 21);
  EXPECT_EQ(g.CellIncY, 3);
  ASSERT_TRUE(g.HasPixels());
  // Four rows of 20 bytes.
  ASSERT_EQ(g.Pixels->size(), 80u);
  // Pixel (1, 2) had coverage 1 + 2 * 5 + 1 = 12.
  const uint8_t* p = g.Pixels->data() + 2 * 20 + 1 * 4;
  EXPECT_EQ(p[3], 48);
  EXPECT_EQ(p[0] & p[1] & p[2], 255);
}

TEST(KXFontCache, OneBitGlyphsWhenNotAntiAliased) {
  TFakeGlyphSource source;
  TFakeGlyph g2;
  g2.Metrics.BlackBoxX = 3;
  g2.Metrics.BlackBoxY = 1;
  g2.Coverage = {64, 10, 40};
  source.Glyphs[0x41] = g2;
  TKXFontCache cache(source, GXFMT_A8R8G8B8, 16);
  cache.AntiAlias = false;
  TKXFontCacheData g;
  cache.GetGlyph(0x41, MakeFont("F"), g);
  ASSERT_TRUE(g.HasPixels());
  const uint8_t* p = g.Pixels->data();
  // The fake sets a bit for coverage 32 or more, so 64 and 40 become alpha 255 and 10 becomes 0,
  // with pixels 4 bytes apart.
  EXPECT_EQ(p[3], 255);
  EXPECT_EQ(p[7], 0);
  EXPECT_EQ(p[11], 255);
}

TEST(KXFontCache, FailedQueriesGiveEmptyGlyphs) {
  const struct {
    const char* Name;
    bool OutlineFails, AscentFails;
  } cases[] = {{"glyph query", true, false}, {"text metrics", false, true}};
  for (const auto& c : cases) {
    TFakeGlyphSource source;
    if (c.OutlineFails) source.FailingCodes.insert(0x8E6C);
    source.AscentFails = c.AscentFails;
    TKXFontCache cache(source, GXFMT_A8R8G8B8, 16);
    TKXFontCacheData g;
    cache.GetGlyph(0x8E6C, MakeFont("F"), g);
    EXPECT_FALSE(g.HasPixels()) << c.Name;
    EXPECT_EQ(g.Code, 0x8E6C) << c.Name;
    // Every size field is zero and only Code is filled in.
    EXPECT_EQ(g.Width | g.Height | g.Pitch | g.OriginX | g.Top | g.CellIncX, 0) << c.Name;
    // The failure is cached like any glyph.
    cache.GetGlyph(0x8E6C, MakeFont("F"), g);
    // The first lookup made the one query; the cached failure answers the second.
    EXPECT_EQ(source.SizeQueries.size(), 1u) << c.Name;
  }
}

TEST(KXFontCache, BlankGlyphHasMetricsButNoPixels) {
  TFakeGlyphSource source;
  TFakeGlyph space;
  space.Metrics.BlackBoxX = 1;
  space.Metrics.BlackBoxY = 1;
  space.Metrics.CellIncX = 7;
  source.Glyphs[0x20] = space;
  TKXFontCache cache(source, GXFMT_A8R8G8B8, 16);
  TKXFontCacheData g;
  cache.GetGlyph(0x20, MakeFont("F"), g);
  // The fake returns 0 for an empty coverage, so the glyph keeps its metrics but gets no pixels.
  EXPECT_FALSE(g.HasPixels());
  EXPECT_EQ(g.CellIncX, 7);
}

TEST(KXFontCache, ShortBitmapAnswerConvertsOnlyWholeRows) {
  TFakeGlyphSource source;
  source.Glyphs[0x41] = TFakeGlyphSource::Numbered(4, 3, 0, 10, 8);
  source.ShortBy = 5;  // the last row and one byte of the one before are missing
  TKXFontCache cache(source, GXFMT_A8R8G8B8, 16);
  TKXFontCacheData g;
  cache.GetGlyph(0x41, MakeFont("F"), g);
  ASSERT_TRUE(g.HasPixels());
  // The glyph still gets all 3 rows of 4 pixels at 4 bytes each; what the answer lacks stays zero.
  ASSERT_EQ(g.Pixels->size(), 48u);
  EXPECT_EQ((*g.Pixels)[3], 4);        // row 0 converted (coverage 1)
  EXPECT_EQ((*g.Pixels)[16 + 3], 0);   // row 1 incomplete: left zero
  EXPECT_EQ((*g.Pixels)[32 + 15], 0);  // row 2 missing
}

TEST(KXFontCache, HandedOutGlyphOutlivesReuseOfItsEntry) {
  TFakeGlyphSource source;
  source.Glyphs[0x141] = TFakeGlyphSource::Numbered(2, 2, 0, 10, 8);
  TKXFontCache cache(source, GXFMT_A8R8G8B8, 1);
  TKXFontCacheData first, second;
  cache.GetGlyph(0x141, MakeFont("F"), first);
  const std::vector<uint8_t> before = *first.Pixels;
  cache.GetGlyph(0x241, MakeFont("F"), second);
  // With capacity 1 the single slot of bucket $41 now holds $241, yet first keeps the pixels and
  // code it was given.
  EXPECT_EQ(cache.Buckets[0x41][0].Code, 0x241);
  EXPECT_EQ(*first.Pixels, before);
  EXPECT_EQ(first.Code, 0x141);
}

TEST(KXFontCache, SetCapacityEmptiesEveryBucket) {
  TFakeGlyphSource source;
  TKXFontCache cache(source, GXFMT_A8R8G8B8, 4);
  TKXFontCacheData g;
  for (int32_t code : {0x41, 0x42, 0x8241}) cache.GetGlyph(code, MakeFont("F"), g);
  cache.SetCapacity(2);
  for (size_t b = 0; b < 256; ++b) {
    EXPECT_EQ(cache.Counts[b], 0);
    EXPECT_EQ(cache.Buckets[b].size(), 2u);
  }
  cache.GetGlyph(0x41, MakeFont("F"), g);
  // $41 was cached before SetCapacity, so looking it up again renders it: a fourth query after the
  // three from the fill.
  EXPECT_EQ(source.SizeQueries.size(), 4u);
}
}  // namespace
