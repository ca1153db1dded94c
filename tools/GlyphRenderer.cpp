/*
 * Renders UTF-16 text glyph by glyph through FreeType onto a canvas. DrawText and TextWidth both
 * go through Run, which draws only when it is given a canvas, so measuring and drawing advance the
 * pen in the same way. Without PX_HAVE_FREETYPE, stubs are compiled that report no font and draw
 * nothing.
 */
#include "tools/GlyphRenderer.h"

#include <cmath>

#ifdef PX_HAVE_FREETYPE
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

struct TGlyphRenderer::TState {
  FT_Library Library = nullptr;
  FT_Face Face = nullptr;
  ~TState() {
    if (Face) FT_Done_Face(Face);
    if (Library) FT_Done_FreeType(Library);
  }
};

TGlyphRenderer::TGlyphRenderer(const std::string& FontFile) : FState(new TState) {
  // An empty font name or a failed library start leaves Face null, and Face is all that Available
  // checks. The destructor still releases a library whose face failed to open.
  if (FontFile.empty() || FT_Init_FreeType(&FState->Library) != 0) return;
  if (FT_New_Face(FState->Library, FontFile.c_str(), 0, &FState->Face) != 0) FState->Face = nullptr;
}

bool TGlyphRenderer::Available() const { return FState->Face != nullptr; }

int TGlyphRenderer::Run(TCanvas* Canvas, float X, float Y, const std::u16string& Text, int PixelHeight, float Weight,
                        const TRGBA& Colour) {
  if (!Available()) return 0;
  FT_Face F = FState->Face;
  FT_Set_Pixel_Sizes(F, 0, FT_UInt(PixelHeight));
  // FreeType metrics are 26.6 fixed point, hence the division by 64. Adding the ascender turns the
  // top of the cell into the baseline.
  float Baseline = Y + float(F->size->metrics.ascender) / 64.0f;
  float Pen = X;
  for (char16_t Ch : Text) {
    // A character that fails to load is skipped without moving the pen.
    if (FT_Load_Char(F, FT_ULong(Ch), FT_LOAD_NO_BITMAP | FT_LOAD_NO_HINTING) != 0) continue;
    FT_GlyphSlot G = F->glyph;
    // Emboldening widens strokes by Weight pixels, so the pen also gains Weight per glyph: with
    // Weight 1, five characters measure 5 pixels wider.
    if (Weight > 0 && G->format == FT_GLYPH_FORMAT_OUTLINE) FT_Outline_Embolden(&G->outline, FT_Pos(Weight * 64));
    if (Canvas && FT_Render_Glyph(G, FT_RENDER_MODE_NORMAL) == 0) {
      const FT_Bitmap& B = G->bitmap;
      // bitmap_left and bitmap_top offset the bitmap from the rounded pen and baseline; pitch is
      // the byte stride of one row.
      int Left = int(std::lround(Pen)) + G->bitmap_left, Top = int(std::lround(Baseline)) - G->bitmap_top;
      for (unsigned J = 0; J < B.rows; ++J)
        for (unsigned I = 0; I < B.width; ++I) {
          unsigned char V = B.buffer[int(J) * B.pitch + int(I)];
          if (V) Canvas->Blend(Left + int(I), Top + int(J), Colour, float(V) / 255.0f);
        }
    }
    Pen += float(G->advance.x) / 64.0f + Weight;
  }
  return int(std::lround(Pen - X));
}
#else
struct TGlyphRenderer::TState {};
TGlyphRenderer::TGlyphRenderer(const std::string&) : FState(new TState) {}
bool TGlyphRenderer::Available() const { return false; }
int TGlyphRenderer::Run(TCanvas*, float, float, const std::u16string&, int, float, const TRGBA&) { return 0; }
#endif

// Defined here, where TState is complete, because unique_ptr must be able to destroy it.
TGlyphRenderer::~TGlyphRenderer() = default;

int TGlyphRenderer::DrawText(TCanvas& Canvas, float X, float Y, const std::u16string& Text, int PixelHeight,
                             float Weight, const TRGBA& Colour) {
  return Run(&Canvas, X, Y, Text, PixelHeight, Weight, Colour);
}

int TGlyphRenderer::TextWidth(const std::u16string& Text, int PixelHeight, float Weight) {
  return Run(nullptr, 0, 0, Text, PixelHeight, Weight, TRGBA{});
}
