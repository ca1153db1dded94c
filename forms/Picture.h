// Holds one picture of either kind, BMP or JPEG, chosen by the file's own
// signature rather than its name's ending.
#pragma once
#include <memory>

#include "forms/Bitmap.h"

class TPicture : public TObject {
public:
  // Raises EFOpenError for a file that cannot be opened and EInvalidGraphic for
  // data of neither kind.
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
