// A GDI font described by name, height, style, colour and character set. A copy
// takes the description, not the GDI object; the object is made when first asked.
#pragma once
#include <windows.h>

#include <functional>
#include <string>

#include "forms/Color.h"
#include "forms/GdiObject.h"

using TFontStyles = unsigned;
enum : TFontStyles { fsBold = 1, fsItalic = 2, fsUnderline = 4, fsStrikeOut = 8 };

class TFont {
public:
  TFont();
  TFont(const TFont& Other);
  TFont& operator=(const TFont& Other);

  const std::string& GetName() const { return FName; }
  void SetName(const std::string& Name);
  // Negative: the character height in pixels; positive: the cell height.
  int GetHeight() const { return FHeight; }
  void SetHeight(int Height);
  // Points at the screen's pixels per inch.
  int GetSize() const;
  void SetSize(int Size);
  TFontStyles GetStyle() const { return FStyle; }
  void SetStyle(TFontStyles Style);
  TColor GetColor() const { return FColor; }
  void SetColor(TColor Color);
  BYTE GetCharset() const { return FCharset; }
  void SetCharset(BYTE Charset);

  HFONT GetHandle() const;
  // Runs after every change; not copied with the description.
  std::function<void()> OnChange;

private:
  void Changed();
  std::string FName;
  int FHeight;
  TFontStyles FStyle = 0;
  TColor FColor = clWindowText;
  BYTE FCharset = SHIFTJIS_CHARSET;
  mutable TGdiObject FHandle;
};

// The screen's logical pixels per inch, which converts points to pixels.
int ScreenPixelsPerInch();
