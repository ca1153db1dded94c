/*
 * Keeps a font's description and builds its GDI font lazily: each setter and assignment drops the
 * cached handle and runs OnChange, and GetHandle makes a new one from the current fields. Sizes
 * convert between points and pixels through the screen's vertical pixels per inch, read once.
 */
#include "forms/Font.h"

namespace {
// The font every form starts with until its description names another.
const char* const kDefaultFontName = "ＭＳ Ｐゴシック";
constexpr int kDefaultFontHeight = -12;
}  // namespace

int ScreenPixelsPerInch() {
  // Read once per process; with no screen device context or a non-positive value, 96 is used.
  static const int ppi = [] {
    HDC dc = GetDC(nullptr);
    const int value = dc ? GetDeviceCaps(dc, LOGPIXELSY) : 96;
    if (dc) ReleaseDC(nullptr, dc);
    return value > 0 ? value : 96;
  }();
  return ppi;
}

TFont::TFont() : FName(kDefaultFontName), FHeight(kDefaultFontHeight) {}

// OnChange and the handle are left out, so the copy makes its own GDI font.
TFont::TFont(const TFont& Other)
    : FName(Other.FName), FHeight(Other.FHeight), FStyle(Other.FStyle), FColor(Other.FColor),
      FCharset(Other.FCharset) {}

TFont& TFont::operator=(const TFont& Other) {
  if (this != &Other) {
    FName = Other.FName;
    FHeight = Other.FHeight;
    FStyle = Other.FStyle;
    FColor = Other.FColor;
    FCharset = Other.FCharset;
    Changed();
  }
  return *this;
}

void TFont::SetName(const std::string& Name) {
  FName = Name;
  Changed();
}
void TFont::SetHeight(int Height) {
  FHeight = Height;
  Changed();
}
// At 96 pixels per inch, height -16 gives -MulDiv(-16, 72, 96) = 12 points, and SetSize(12) gives
// back -16.
int TFont::GetSize() const { return -MulDiv(FHeight, 72, ScreenPixelsPerInch()); }
void TFont::SetSize(int Size) { SetHeight(-MulDiv(Size, ScreenPixelsPerInch(), 72)); }
void TFont::SetStyle(TFontStyles Style) {
  FStyle = Style;
  Changed();
}
void TFont::SetColor(TColor Color) {
  FColor = Color;
  Changed();
}
void TFont::SetCharset(BYTE Charset) {
  FCharset = Charset;
  Changed();
}

void TFont::Changed() {
  FHandle.Reset();
  if (OnChange) OnChange();
}

HFONT TFont::GetHandle() const {
  if (!FHandle.Get()) {
    FHandle.Reset(CreateFontA(FHeight, 0, 0, 0, (FStyle & fsBold) ? FW_BOLD : FW_NORMAL,
                              (FStyle & fsItalic) != 0, (FStyle & fsUnderline) != 0,
                              (FStyle & fsStrikeOut) != 0, FCharset, OUT_DEFAULT_PRECIS,
                              CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, FName.c_str()));
  }
  return static_cast<HFONT>(FHandle.Get());
}
