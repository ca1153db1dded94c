// A device-independent bitmap of 24 or 32 bits per pixel whose rows lie top
// first in memory, blue, green, red (and a fourth byte) per pixel. Loads BMP
// files of every common kind through the system's own bitmap functions.
#pragma once
#include "forms/GdiObject.h"
#include "forms/Graphic.h"
#include "graphics/GXPictureReducer.h"

enum TPixelFormat { pf24bit, pf32bit };

class TBitmap : public TGraphic {
public:
  TBitmap() = default;
  TBitmap(const TBitmap& Other);
  TBitmap& operator=(const TBitmap& Other);
  TBitmap(TBitmap&& Other) noexcept { Swap(Other); }
  TBitmap& operator=(TBitmap&& Other) noexcept {
    Swap(Other);
    return *this;
  }
  void Swap(TBitmap& Other) noexcept;

  int GetWidth() const override { return FWidth; }
  int GetHeight() const override { return FHeight; }
  TPixelFormat GetPixelFormat() const { return FPixelFormat; }
  // A new size or format gives new, black pixels.
  void SetPixelFormat(TPixelFormat PixelFormat);
  void SetSize(int Width, int Height);
  // Bytes from one row to the next.
  int RowStride() const;
  // The first byte of row Row (0 is the top); raises ERangeError-like
  // EInvalidGraphic for a row outside the picture.
  uint8_t* ScanLine(int Row);
  const uint8_t* ScanLine(int Row) const;
  HBITMAP GetHandle() const { return static_cast<HBITMAP>(FHandle.Get()); }

  // As DecodeBMP with the default limit.
  void LoadFromStream(TStream& Stream) override;
  // Reads a whole BMP file held in memory; damaged data raises EInvalidGraphic.
  void LoadFromBMP(const uint8_t* Data, size_t Size);
  void Draw(HDC DC, const RECT& Rect) override;

private:
  void Allocate();
  int FWidth = 0, FHeight = 0;
  TPixelFormat FPixelFormat = pf24bit;
  TGdiObject FHandle;
  uint8_t* FBits = nullptr;
};

// Decodes the BMP file that starts at Source's position into Out as an opaque
// 32-bit picture, reduced to Limit while its rows are read: a band of rows at a
// time for an uncompressed file, the whole at once for an RLE one (which is
// refused when it is too large for that). Damaged data raises EInvalidGraphic,
// and Out is changed only when the picture was read.
void DecodeBMP(TStream& Source, const TGXPictureLimit& Limit, TBitmap& Out);
