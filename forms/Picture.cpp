#include "forms/Picture.h"

#include "forms/JPEGImage.h"
#include "rtl/MemoryStream.h"

void TPicture::LoadFromFile(const std::string& FileName) {
  LoadGraphicFile(FileName, [this](TStream& Stream) { LoadFromStream(Stream); });
}

void TPicture::LoadFromStream(TStream& Stream) {
  const int64_t start = Stream.GetPosition();
  uint8_t signature[3] = {0, 0, 0};
  Stream.Read(signature, 3);
  Stream.SetPosition(start);
  std::unique_ptr<TGraphic> graphic;
  if (signature[0] == 0xFF && signature[1] == 0xD8 && signature[2] == 0xFF)
    graphic = std::make_unique<TJPEGImage>();
  else if (signature[0] == 'B' && signature[1] == 'M')
    graphic = std::make_unique<TBitmap>();
  else
    throw EInvalidGraphic("unknown picture format");
  graphic->LoadFromStream(Stream);
  FGraphic = std::move(graphic);
}

TBitmap& TPicture::GetBitmap() {
  if (auto* jpeg = dynamic_cast<TJPEGImage*>(FGraphic.get())) return jpeg->GetBitmap();
  if (!dynamic_cast<TBitmap*>(FGraphic.get())) FGraphic = std::make_unique<TBitmap>();
  return *static_cast<TBitmap*>(FGraphic.get());
}
