// A glyph source of scripted glyphs for the text tests: each code has metrics
// and a coverage per pixel (0..64); it answers the glyph query in either bitmap
// kind, can fail chosen codes, and records what was asked of it.
#pragma once
#include <algorithm>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "scene/KXGlyphConversion.h"
#include "scene/KXGlyphSource.h"

struct TFakeGlyph {
  TKXGlyphMetrics Metrics;
  std::vector<uint8_t> Coverage;  // BlackBoxX x BlackBoxY, row-major; empty: no bitmap
};

class TFakeGlyphSource : public TKXGlyphSource {
 public:
  std::map<uint32_t, TFakeGlyph> Glyphs;
  std::set<uint32_t> FailingCodes;
  bool AscentFails = false;
  int32_t AscentValue = 12;
  // Bytes the bitmap answer falls short of the announced size.
  uint32_t ShortBy = 0;
  std::vector<uint32_t> SizeQueries;  // codes whose size was asked
  std::vector<std::string> SelectedFonts;

  // A glyph W x H whose pixel (x, y) has coverage 1 + y * W + x, so every
  // pixel of a small box is told apart.
  static TFakeGlyph Numbered(uint32_t W, uint32_t H, int32_t OriginX, int32_t OriginY, int16_t CellIncX) {
    TFakeGlyph g;
    g.Metrics.BlackBoxX = W;
    g.Metrics.BlackBoxY = H;
    g.Metrics.OriginX = OriginX;
    g.Metrics.OriginY = OriginY;
    g.Metrics.CellIncX = CellIncX;
    g.Coverage.reserve(W * H);
    for (uint32_t i = 0; i < W * H; ++i) g.Coverage.push_back(uint8_t((1 + i) % 65));
    return g;
  }

  void SelectFont(const TKXFont& Font) override { SelectedFonts.push_back(Font.Name); }

  TKXTextSize TextExtent(const std::string& Text) override {
    return TKXTextSize{int32_t(Text.size()) * 8, AscentValue + 4};
  }

  uint32_t GlyphOutline(uint32_t Code, TKXGlyphKind Kind, TKXGlyphMetrics& Metrics,
                        uint32_t BufferSize, uint8_t* Buffer) override {
    if (!Buffer) SizeQueries.push_back(Code);
    if (FailingCodes.count(Code)) return KXGlyphError;
    const TFakeGlyph& g = Glyph(Code);
    Metrics = g.Metrics;
    if (g.Coverage.empty()) return 0;
    const std::vector<uint8_t> bits = Encode(g, Kind);
    const uint32_t size = uint32_t(bits.size()) - ShortBy;
    if (!Buffer) return size;
    std::memcpy(Buffer, bits.data(), std::min(size, BufferSize));
    return std::min(size, BufferSize);
  }

  bool Ascent(int32_t& Ascent) override {
    if (AscentFails) return false;
    Ascent = AscentValue;
    return true;
  }

  const TFakeGlyph& Glyph(uint32_t Code) {
    auto it = Glyphs.find(Code);
    if (it != Glyphs.end()) return it->second;
    return Glyphs[Code] = Numbered(3, 2, 1, 10, 8);
  }

  // The bitmap as the platform's glyph query lays it out.
  static std::vector<uint8_t> Encode(const TFakeGlyph& g, TKXGlyphKind Kind) {
    const uint32_t w = g.Metrics.BlackBoxX, h = g.Metrics.BlackBoxY;
    const size_t pitch = GlyphSourcePitch(Kind, w);
    std::vector<uint8_t> bits(pitch * h, 0);
    for (uint32_t y = 0; y < h; ++y)
      for (uint32_t x = 0; x < w; ++x) {
        const uint8_t level = g.Coverage[y * w + x];
        if (Kind == TKXGlyphKind::Gray65) {
          bits[y * pitch + x] = level;
        } else if (level >= 32) {
          bits[y * pitch + x / 8] |= uint8_t(0x80 >> (x % 8));
        }
      }
    return bits;
  }
};
