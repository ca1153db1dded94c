// The real GDI glyph source under Wine, with the Japanese font of the prefix.
#include "scene/KXGdiGlyphSource.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "scene/KXFontCache.h"
#include "scene/KXGlyphConversion.h"

namespace {
// Height -21 is what SetSize gives 16 points at 96 pixels per inch; bold and the Shift-JIS charset
// make GDI choose a double-byte face.
TKXFont MinchoFont() { return TKXFont("ＭＳ Ｐ明朝", -21, fsBold, KXShiftJisCharset); }

TEST(KXGdiGlyphSource, JapaneseFontReportsShiftJis) {
  TKXGdiGlyphSource source;
  // Without a device context every later query would fail, so the test stops here instead of
  // reporting a cascade of failures.
  ASSERT_NE(source.Handle(), nullptr);
  source.SelectFont(MinchoFont());
  // Reading the charset back from the device context shows that GDI really selected a Shift-JIS
  // font and did not fall back to a face of another charset.
  EXPECT_EQ(GetTextCharset(source.Handle()), SHIFTJIS_CHARSET);
  int32_t ascent = 0;
  // The ascent must lie above 10 pixels and within the 21-pixel height asked for.
  ASSERT_TRUE(source.Ascent(ascent));
  EXPECT_GT(ascent, 10);
  EXPECT_LE(ascent, 21);
  const TKXTextSize one = source.TextExtent("四");
  const TKXTextSize four = source.TextExtent("四字熟語");
  EXPECT_GE(one.CX, 15);
  // Four glyphs should take about four single advances; the 4-pixel slack lets the string come out
  // slightly narrower.
  EXPECT_GE(four.CX, 4 * one.CX - 4);
  EXPECT_GE(one.CY, 21);
}

TEST(KXGdiGlyphSource, DoubleByteCodeGivesAKanjiGlyphInBothKinds) {
  TKXGdiGlyphSource source;
  source.SelectFont(MinchoFont());
  const uint32_t code = 0x8E6C;  // 四
  for (TKXGlyphKind kind : {TKXGlyphKind::Gray65, TKXGlyphKind::Bitmap1}) {
    TKXGlyphMetrics m;
    // With a zero size and a null buffer the call only reports how many bytes the bitmap needs,
    // and fills the metrics.
    const uint32_t size = source.GlyphOutline(code, kind, m, 0, nullptr);
    ASSERT_NE(size, KXGlyphError);
    ASSERT_GT(size, 0u);
    EXPECT_GE(m.BlackBoxX, 10u);
    EXPECT_LE(m.BlackBoxX, 24u);
    EXPECT_GE(m.BlackBoxY, 10u);
    EXPECT_GE(m.CellIncX, 15);
    // The byte count must be exactly rows times the padded source pitch, since the conversion code
    // steps through rows by GlyphSourcePitch.
    EXPECT_EQ(size, GlyphSourcePitch(kind, m.BlackBoxX) * m.BlackBoxY);
    std::vector<uint8_t> bits(size);
    ASSERT_NE(source.GlyphOutline(code, kind, m, size, bits.data()), KXGlyphError);
    size_t set = 0, full = 0;
    for (uint8_t b : bits) {
      set += b != 0;
      // 64 is the top level of the 65-level grey kind, so `full` is only meaningful there; in the
      // one-bit kind a 64 byte is just a bit pattern.
      full += b == 64;
      if (kind == TKXGlyphKind::Gray65) {
        EXPECT_LE(b, 64);
      }
    }
    EXPECT_GT(set, 10u);
    if (kind == TKXGlyphKind::Gray65) {
      EXPECT_GT(full, 10u);
    }
  }
}

TEST(KXGdiGlyphSource, SpaceHasAnAdvanceAndNoBitmap) {
  TKXGdiGlyphSource source;
  source.SelectFont(MinchoFont());
  TKXGlyphMetrics m;
  // A space has no ink, so no bitmap bytes, but it must still move the pen.
  EXPECT_EQ(source.GlyphOutline(0x20, TKXGlyphKind::Gray65, m, 0, nullptr), 0u);
  EXPECT_GT(m.CellIncX, 0);
}

TEST(KXGdiGlyphSource, CachedKanjiIsWhiteWithCoverageAlpha) {
  TKXGdiGlyphSource source;
  TKXFontCache cache(source, GXFMT_A8R8G8B8, 16);
  TKXFontCacheData g;
  cache.GetGlyph(0x8E9A, MinchoFont(), g);  // 字
  ASSERT_TRUE(g.HasPixels());
  EXPECT_GE(g.Top, 0);
  // The glyph must sit wholly inside the first 24 rows of its cell.
  EXPECT_LE(g.Top + g.Height, 24) << g.Top << " " << g.Height;
  size_t opaque = 0;
  for (int32_t y = 0; y < g.Height; ++y)
    for (int32_t x = 0; x < g.Width; ++x) {
      // Four bytes per pixel, rows Pitch bytes apart.
      const uint8_t* p = g.Pixels->data() + size_t(y) * g.Pitch + size_t(x) * 4;
      // All three colour bytes are 255, so the glyph is pure white and only the alpha byte carries
      // coverage.
      EXPECT_EQ(p[0] & p[1] & p[2], 255);
      opaque += p[3] == 255;
    }
  EXPECT_GT(opaque, 10u);
}

// The face name as GDI is given it: at most 31 bytes, cut before a double-byte
// character that would not fit whole. 明 and 朝 are two bytes each, ｱ is one.
TEST(KXGdiGlyphSource, FaceNameIsCutTo31BytesBetweenCharacters) {
  const std::string A28(28, 'A'), A29(29, 'A'), A30(30, 'A'), A31(31, 'A');
  const std::string Mei = "\x96\xBE", Cho = "\x92\xA9", Katakana = "\xB1";
  const struct {
    std::string Name, Face;
  } cases[] = {
      {A29 + Mei, A29 + Mei},                // 31 bytes: whole
      {A30 + Mei, A30},                      // the last character would end at byte 32
      {A31 + "B", A31},
      {A30 + Katakana + "B", A30 + Katakana},  // a one-byte character fills byte 31
      {A28 + Mei + Cho, A28 + Mei},
      {"", ""},
  };
  for (const auto& c : cases) {
    TKXGdiGlyphSource source;
    // Only the face name varies; height, style and charset stay fixed.
    source.SelectFont(TKXFont(c.Name, -21, 0, KXShiftJisCharset));
    LOGFONTA log{};
    // GetObjectA copies the LOGFONTA of the font now selected into the device context, and returns
    // the full structure size when it succeeds.
    ASSERT_EQ(GetObjectA(GetCurrentObject(source.Handle(), OBJ_FONT), sizeof log, &log), int(sizeof log));
    // lfFaceName holds 32 bytes, so the 31-byte cap leaves room for the terminating zero.
    EXPECT_EQ(std::string(log.lfFaceName), c.Face) << c.Name.size() << " bytes";
  }
}
}  // namespace
