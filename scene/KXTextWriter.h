// The text writer: writes code-page-932 text into textures as white pixels
// with coverage alpha in its own pixel format, glyph by glyph from its glyph
// cache, each glyph box replacing the texture's pixels. Its font is measured
// and rendered through a small GDI bitmap's device context.
#pragma once
#include <d3d9.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "graphics/GXTypes.h"
#include "scene/KXFont.h"
#include "scene/KXFontCache.h"
#include "scene/KXGdiGlyphSource.h"

class TGXQuoxa;
class TGXTexture;

class TKXTextWriter {
 public:
  TKXTextWriter(TGXQuoxa* Quoxa, TGXFormat Format, int32_t CacheSize);
  ~TKXTextWriter();
  TKXTextWriter(const TKXTextWriter&) = delete;
  TKXTextWriter& operator=(const TKXTextWriter&) = delete;

  // The writer's own font; change it in place or assign a copy.
  TKXFont& Font() { return FFont; }
  void SetFont(const TKXFont& Value) { FFont = Value; }

  int32_t TextWidth(const std::string& Text);
  int32_t TextHeight(const std::string& Text);
  // Writes Text into level 0 of Texture with the top-left corner of its first
  // cell at (X, Y). The texture keeps its size.
  void DrawText(int32_t X, int32_t Y, const std::string& Text, TGXTexture* Texture);
  // A new texture just large enough for Text, with Text drawn in it; the
  // caller owns it.
  TGXTexture* CreateTextTexture(const std::string& Text, const std::vector<D3DFORMAT>& Formats,
                                const std::string& Name);

  TGXFormat Format() const { return FFormat; }
  TKXFontCache& Cache() { return *FCache; }

 private:
  TKXTextSize Extent(const std::string& Text);

  TGXQuoxa* Quoxa;
  TGXFormat FFormat;
  // The bitmap is declared first: the cache renders through it.
  std::unique_ptr<TKXGdiGlyphSource> Bitmap;
  std::unique_ptr<TKXFontCache> FCache;
  TKXFont FFont;
};
