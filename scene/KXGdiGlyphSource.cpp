/*
 * Implements the glyph source on GDI. The constructor sets up a memory DC with white text on a
 * black background, and SelectFont creates and selects a new font only when name, height, style or
 * charset change. TextExtent, GlyphOutline and Ascent query whichever font is selected, so the
 * font must be selected first. Without a DC they report an error, false or a zero size.
 */
#include "scene/KXGdiGlyphSource.h"

#include <cstring>

#include "scene/KXCodePage932.h"

namespace {
// The face name as LOGFONTA holds it: at most 31 bytes, never ending inside a
// double-byte character.
void CopyFaceName(const std::string& Name, char (&Face)[LF_FACESIZE]) {
  size_t end = 0;
  // Steps one whole character at a time and keeps the last end that fits in 31 bytes. For example,
  // sixteen double-byte characters keep only fifteen, 30 bytes.
  for (size_t pos = 0; pos < Name.size();) {
    NextCharCode(Name, pos);
    if (pos > LF_FACESIZE - 1) break;
    end = pos;
  }
  std::memcpy(Face, Name.data(), end);
  // end never exceeds 31, so the terminator fits in the 32-byte face.
  Face[end] = '\0';
}

bool SameGdiFont(const TKXFont& A, const TKXFont& B) {
  // Colour and PixelsPerInch do not reach the GDI font, so they are left out of the comparison.
  return A.Name == B.Name && A.Height == B.Height && A.Style == B.Style && A.Charset == B.Charset;
}
}  // namespace

TKXGdiGlyphSource::TKXGdiGlyphSource() {
  DC.reset(CreateCompatibleDC(nullptr));
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(info.bmiHeader);
  info.bmiHeader.biWidth = 4;
  info.bmiHeader.biHeight = 4;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 24;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  Bitmap.reset(CreateDIBSection(DC.get(), &info, DIB_RGB_COLORS, &bits, nullptr, 0));
  if (DC && Bitmap) SelectObject(DC.get(), Bitmap.get());
  if (DC) {
    SetTextColor(DC.get(), RGB(255, 255, 255));
    SetBkColor(DC.get(), RGB(0, 0, 0));
    SelectObject(DC.get(), GetStockObject(BLACK_BRUSH));
  }
}

void TKXGdiGlyphSource::SelectFont(const TKXFont& Font) {
  // The cache calls this before every render, so returning early for the same font avoids making a
  // font per glyph.
  if (!DC || (HasFont && SameGdiFont(Font, Selected))) return;
  LOGFONTA log{};
  log.lfHeight = Font.Height;
  log.lfWeight = (Font.Style & fsBold) ? FW_BOLD : FW_NORMAL;
  log.lfItalic = (Font.Style & fsItalic) ? 1 : 0;
  log.lfUnderline = (Font.Style & fsUnderline) ? 1 : 0;
  log.lfStrikeOut = (Font.Style & fsStrikeOut) ? 1 : 0;
  log.lfCharSet = Font.Charset;
  log.lfOutPrecision = OUT_DEFAULT_PRECIS;
  log.lfClipPrecision = CLIP_DEFAULT_PRECIS;
  log.lfQuality = DEFAULT_QUALITY;
  log.lfPitchAndFamily = DEFAULT_PITCH;
  CopyFaceName(Font.Name, log.lfFaceName);
  TKXGdiObject<HFONT> font(CreateFontIndirectA(&log));
  // On failure the previous font stays selected and Selected still describes it, so the next call
  // tries again.
  if (!font) return;
  // Selecting the new font first releases the old one from the DC.
  SelectObject(DC.get(), font.get());
  // The old handle is deleted here, only after the new font has replaced it in the DC.
  FontHandle = std::move(font);
  Selected = Font;
  HasFont = true;
}

TKXTextSize TKXGdiGlyphSource::TextExtent(const std::string& Text) {
  SIZE size{0, 0};
  if (DC) GetTextExtentPoint32A(DC.get(), Text.data(), int(Text.size()), &size);
  return TKXTextSize{int32_t(size.cx), int32_t(size.cy)};
}

uint32_t TKXGdiGlyphSource::GlyphOutline(uint32_t Code, TKXGlyphKind Kind, TKXGlyphMetrics& Metrics,
                                         uint32_t BufferSize, uint8_t* Buffer) {
  if (!DC) return KXGlyphError;
  // This is the identity matrix in fixed point (fraction 0, value 1), so glyphs come unscaled and
  // unrotated.
  static const MAT2 identity{{0, 1}, {0, 0}, {0, 0}, {0, 1}};
  GLYPHMETRICS gm{};
  // Kind's numeric value is passed straight through as GDI's format argument.
  const DWORD result = GetGlyphOutlineA(DC.get(), Code, UINT(Kind), &gm, BufferSize, Buffer, &identity);
  if (result == GDI_ERROR) return KXGlyphError;
  Metrics.BlackBoxX = gm.gmBlackBoxX;
  Metrics.BlackBoxY = gm.gmBlackBoxY;
  Metrics.OriginX = gm.gmptGlyphOrigin.x;
  Metrics.OriginY = gm.gmptGlyphOrigin.y;
  Metrics.CellIncX = gm.gmCellIncX;
  Metrics.CellIncY = gm.gmCellIncY;
  // With no buffer the result is the size the bitmap needs; with a buffer it is GDI's success
  // value.
  return result;
}

bool TKXGdiGlyphSource::Ascent(int32_t& Ascent) {
  TEXTMETRICA tm{};
  if (!DC || !GetTextMetricsA(DC.get(), &tm)) return false;
  Ascent = tm.tmAscent;
  return true;
}
