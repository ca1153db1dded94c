/*
 * Picks a decoder from the stream's first bytes rather than the file name, and decodes into a
 * bitmap. TPicture holds one owned graphic, which each load replaces.
 */
#include "forms/Picture.h"

#include "forms/JPEGImage.h"

void DecodePicture(TStream& Stream, const TGXPictureLimit& Limit, TBitmap& Out) {
  const int64_t start = Stream.GetPosition();
  uint8_t signature[3] = {0, 0, 0};
  Stream.Read(signature, 3);
  // Rewinds so that the chosen decoder starts at the signature itself. A stream shorter than three
  // bytes leaves zeros, which match neither kind.
  Stream.SetPosition(start);
  if (signature[0] == 0xFF && signature[1] == 0xD8 && signature[2] == 0xFF) {
    const std::vector<uint8_t> bytes = TGraphic::ReadRest(Stream);
    DecodeJPEG(bytes.data(), bytes.size(), Limit, Out);
  } else if (signature[0] == 'B' && signature[1] == 'M') {
    DecodeBMP(Stream, Limit, Out);
  } else {
    throw EInvalidGraphic("画像の形式が分かりません。");
  }
}

void LoadPictureFile(const std::string& FileName, const TGXPictureLimit& Limit, TBitmap& Out) {
  LoadGraphicFile(FileName, [&](TStream& Stream) { DecodePicture(Stream, Limit, Out); });
}

void TPicture::LoadFromFile(const std::string& FileName) {
  LoadGraphicFile(FileName, [this](TStream& Stream) { LoadFromStream(Stream); });
}

void TPicture::LoadFromStream(TStream& Stream) {
  auto bitmap = std::make_unique<TBitmap>();
  // Decodes into a fresh bitmap and swaps it in only afterwards, so a decode that throws keeps the
  // previous graphic.
  DecodePicture(Stream, TGXPictureLimit(), *bitmap);
  FGraphic = std::move(bitmap);
}

TBitmap& TPicture::GetBitmap() {
  if (auto* jpeg = dynamic_cast<TJPEGImage*>(FGraphic.get())) return jpeg->GetBitmap();
  if (!dynamic_cast<TBitmap*>(FGraphic.get())) FGraphic = std::make_unique<TBitmap>();
  return *static_cast<TBitmap*>(FGraphic.get());
}
