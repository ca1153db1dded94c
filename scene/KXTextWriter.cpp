/*
 * Measures the writer's font through the glyph source and draws text into a texture's level 0
 * through the glyph cache and a texture target.
 */
#include "scene/KXTextWriter.h"

#include "graphics/GXTexture.h"
#include "scene/KXTextDrawing.h"
#include "scene/KXTextureTarget.h"

TKXTextWriter::TKXTextWriter(TGXQuoxa* Quoxa, TGXFormat Format, int32_t CacheSize)
    : Quoxa(Quoxa),
      FFormat(Format),
      Bitmap(std::make_unique<TKXGdiGlyphSource>()),
      FCache(std::make_unique<TKXFontCache>(*Bitmap, Format, CacheSize)) {
  // Glyphs are drawn white by default.
  FFont.Color = 0xFFFFFF;
}

TKXTextWriter::~TKXTextWriter() {
  // The cache only refers to the bitmap; neither uses the other while going.
  Bitmap.reset();
  FCache.reset();
}

TKXTextSize TKXTextWriter::Extent(const std::string& Text) {
  // The font is selected on every measure because Font() lets callers change it in place.
  Bitmap->SelectFont(FFont);
  return Bitmap->TextExtent(Text);
}

int32_t TKXTextWriter::TextWidth(const std::string& Text) { return Extent(Text).CX; }

int32_t TKXTextWriter::TextHeight(const std::string& Text) { return Extent(Text).CY; }

void TKXTextWriter::DrawText(int32_t X, int32_t Y, const std::string& Text, TGXTexture* Texture) {
  if (!Texture) return;
  TKXTextureTarget target(*Texture);
  DrawGlyphRun(*FCache, FFont, FFormat, X, Y, Text, target);
}

TGXTexture* TKXTextWriter::CreateTextTexture(const std::string& Text, const std::vector<D3DFORMAT>& Formats,
                                             const std::string& Name) {
  const TKXTextSize size = Extent(Text);
  // The unique pointer frees the texture if sizing or drawing throws; release hands it to the
  // caller.
  auto texture = std::make_unique<TGXTexture>(Quoxa, Formats, 0, D3DPOOL_MANAGED, 1, Name);
  texture->SetSize(uint32_t(size.CX), uint32_t(size.CY));
  DrawText(0, 0, Text, texture.get());
  return texture.release();
}
