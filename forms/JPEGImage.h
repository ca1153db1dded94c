// A JPEG picture, decoded with libjpeg with the floating-point inverse DCT into
// an opaque 32-bit bitmap when it is loaded, reduced as DecodeJPEG says. Grey
// pictures become RGB; pictures libjpeg cannot turn into RGB raise EJPEG.
#pragma once
#include "forms/Bitmap.h"

class EJPEG : public EInvalidGraphic {
public:
  using EInvalidGraphic::EInvalidGraphic;
};

class TJPEGImage : public TGraphic {
public:
  int GetWidth() const override { return FBitmap.GetWidth(); }
  int GetHeight() const override { return FBitmap.GetHeight(); }
  void LoadFromStream(TStream& Stream) override;
  // Decodes a whole JPEG file held in memory.
  void LoadFromJPEG(const uint8_t* Data, size_t Size);
  void Draw(HDC DC, const RECT& Rect) override { FBitmap.Draw(DC, Rect); }
  const TBitmap& GetBitmap() const { return FBitmap; }
  TBitmap& GetBitmap() { return FBitmap; }

private:
  TBitmap FBitmap;
};

// Decodes a whole JPEG file held in memory into Out, reduced to Limit: by
// libjpeg's own scaling as far as that goes, then by averaging rows. Out is
// changed only when the picture was read.
void DecodeJPEG(const uint8_t* Data, size_t Size, const TGXPictureLimit& Limit, TBitmap& Out);
