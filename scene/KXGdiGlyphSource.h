// The glyph source of the program: a 4 x 4 24-bit bitmap selected into a
// memory device context only to carry the writer's font; GDI measures text and
// delivers glyph outlines through it. Nothing is ever drawn into the bitmap.
#pragma once
#include <windows.h>

#include "scene/KXFont.h"
#include "scene/KXGdiHandle.h"
#include "scene/KXGlyphSource.h"

class TKXGdiGlyphSource : public TKXGlyphSource {
 public:
  TKXGdiGlyphSource();
  // The device context, with the last selected font in it.
  HDC Handle() const { return DC.get(); }

  void SelectFont(const TKXFont& Font) override;
  TKXTextSize TextExtent(const std::string& Text) override;
  uint32_t GlyphOutline(uint32_t Code, TKXGlyphKind Kind, TKXGlyphMetrics& Metrics,
                        uint32_t BufferSize, uint8_t* Buffer) override;
  bool Ascent(int32_t& Ascent) override;

 private:
  // Declared before the DC, so the DC goes first and nothing is deleted while
  // still selected into it.
  TKXGdiObject<HBITMAP> Bitmap;
  TKXGdiObject<HFONT> FontHandle;
  TKXMemoryDC DC;
  TKXFont Selected;
  bool HasFont = false;
};
