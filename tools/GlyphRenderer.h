// Draws Japanese text into a canvas from a TrueType font through FreeType, for
// the pictures that show the saver's texts (the preview and the banner). When
// the generator is built without FreeType, or the font is missing, it draws
// nothing and those pictures simply carry no text.
#pragma once
#include <memory>
#include <string>

#include "tools/Canvas.h"

class TGlyphRenderer {
public:
  explicit TGlyphRenderer(const std::string& FontFile);
  ~TGlyphRenderer();
  bool Available() const;
  // Text drawn with its cell's top-left corner at (X, Y), as GDI places text;
  // PixelHeight is the character height, Weight thickens the strokes by that many
  // pixels (a synthetic bold). Returns the advance width in pixels.
  int DrawText(TCanvas& Canvas, float X, float Y, const std::u16string& Text, int PixelHeight, float Weight,
               const TRGBA& Colour);
  int TextWidth(const std::u16string& Text, int PixelHeight, float Weight);

private:
  struct TState;
  std::unique_ptr<TState> FState;
  int Run(TCanvas* Canvas, float X, float Y, const std::u16string& Text, int PixelHeight, float Weight,
          const TRGBA& Colour);
};
