// The font a text writer measures and renders with: the properties of a form
// font that reach GDI, held by value so that a writer owns its own copy and a
// caller may change it in place. Portable: no platform header.
#pragma once
#include <cstdint>
#include <string>
#include <utility>

#include "graphics/GXTypes.h"

// Style flags, as the font-style file stores them.
enum : uint8_t { fsBold = 1, fsItalic = 2, fsUnderline = 4, fsStrikeOut = 8 };

// GDI character-set numbers the system names.
enum : uint8_t { KXDefaultCharset = 1, KXShiftJisCharset = 128 };

struct TKXFont {
  TKXFont() = default;
  TKXFont(std::string Name, int32_t Height, uint8_t Style, uint8_t Charset = KXDefaultCharset)
      : Name(std::move(Name)), Height(Height), Style(Style), Charset(Charset) {}

  std::string Name;  // code page 932
  // Negative: character height in pixels; positive: cell height.
  int32_t Height = -12;
  uint8_t Style = 0;
  TGXColor Color = 0xFFFFFF;
  uint8_t Charset = KXDefaultCharset;
  // Pixels per inch for the point size: fixed at 96, not taken from the screen,
  // since the saver's layout is made for the pixel heights that 96 gives.
  int32_t PixelsPerInch = 96;

  // Point size derived from Height, rounded as Windows' MulDiv rounds.
  int32_t Size() const;
  void SetSize(int32_t Points);
};
