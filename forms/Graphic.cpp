/*
 * Loads a picture from a file by handing the opened stream to LoadFromStream, and collects a
 * stream's remaining bytes for decoders that work from memory.
 */
#include "forms/Graphic.h"

#include "rtl/FileStream.h"

void LoadGraphicFile(const std::string& FileName, const std::function<void(TStream&)>& Load) {
  TFileStream stream(FileName, fmOpenRead);
  try {
    Load(stream);
  } catch (EInvalidGraphic& e) {
    e.Message = FileName + ": " + e.Message;
    // The bare throw rethrows the caught object itself, so a subclass such as EJPEG stays what it
    // was and carries the amended message.
    throw;
  }
}

void TGraphic::LoadFromFile(const std::string& FileName) {
  LoadGraphicFile(FileName, [this](TStream& Stream) { LoadFromStream(Stream); });
}

std::vector<uint8_t> TGraphic::ReadRest(TStream& Stream) {
  const int64_t rest = Stream.GetSize() - Stream.GetPosition();
  if (rest <= 0) return {};
  if (rest > INT32_MAX) throw EInvalidGraphic("画像のデータが大きすぎます。");
  std::vector<uint8_t> bytes(static_cast<size_t>(rest));
  Stream.ReadBuffer(bytes.data(), static_cast<int32_t>(rest));
  return bytes;
}
