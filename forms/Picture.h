// Holds one picture of either kind, BMP or JPEG, chosen by the file's own
// signature rather than its name's ending; and the one decoder behind it, which
// the saver's wallpapers use as well, so that both read every file alike.
#pragma once
#include <memory>

#include "forms/Bitmap.h"

// Decodes the JPEG or BMP picture from Stream's position to its end, by its
// signature, into Out as an opaque 32-bit picture reduced to Limit. Data of
// neither kind, or damaged, raises EInvalidGraphic; Out is then unchanged.
void DecodePicture(TStream& Stream, const TGXPictureLimit& Limit, TBitmap& Out);
// As DecodePicture from a file: EFOpenError when it cannot be opened, and the
// path in front of the message of a picture that cannot be decoded.
void LoadPictureFile(const std::string& FileName, const TGXPictureLimit& Limit, TBitmap& Out);

class TPicture : public TObject {
public:
  // LoadPictureFile with the default limit.
  void LoadFromFile(const std::string& FileName);
  void LoadFromStream(TStream& Stream);
  TGraphic* GetGraphic() const { return FGraphic.get(); }
  void SetGraphic(std::unique_ptr<TGraphic> Graphic) { FGraphic = std::move(Graphic); }
  // The picture's pixels; an empty bitmap until something is loaded.
  TBitmap& GetBitmap();
  int GetWidth() const { return FGraphic ? FGraphic->GetWidth() : 0; }
  int GetHeight() const { return FGraphic ? FGraphic->GetHeight() : 0; }

private:
  std::unique_ptr<TGraphic> FGraphic;
};
