// Fuzz target: ReadBMP into a locked area of any format, size and pitch (see
// BmpFuzzInput.h), from a stream that may fail part way. The area's memory is
// exactly its rows, so the sanitizer catches every byte written outside it; the
// reader must neither raise nor halt. The same bytes are planned as the picture
// decoder plans a user's BMP: what it accepts must lie within the file.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>

#include "BmpFuzzInput.h"
#include "MemoryCeiling.h"
#include "graphics/GXBmpHeader.h"
#include "graphics/GXBmpReader.h"
#include "graphics/GXDebugLog.h"
#include "graphics/GXPixelFormat.h"
#include "rtl/Exception.h"
#include "rtl/MemoryStream.h"

namespace {

// A memory stream whose reads raise once a given number of them have been made.
class TExhaustedStream : public TMemoryStream {
public:
  explicit TExhaustedStream(int32_t ReadsAllowed) : FLeft(ReadsAllowed) {}
  int32_t Read(void* Buffer, int32_t Count) override {
    if (FLeft == 0) throw EReadError("Stream read error");
    if (FLeft > 0) --FLeft;
    return TMemoryStream::Read(Buffer, Count);
  }

private:
  int32_t FLeft;  // negative: no limit
};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // The log's file is not what is fuzzed, and a halt would end the run.
  GXLogState().DebugMessage = false;
  GXLogState().HaltOnError = false;
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  if (Size < TBmpFuzzSurface::PrefixSize) return 0;
  TMemoryCeiling ceiling;
  const TBmpFuzzSurface surface = TBmpFuzzSurface::From(Data);
  const TGXFormat format = surface.Format();
  const int32_t pitch = surface.Pitch(FormatBits(format));
  const int32_t height = surface.AreaHeight();

  const size_t bytes = size_t(height) * size_t(pitch > 0 ? pitch : 0);
  std::unique_ptr<uint8_t[]> memory(new uint8_t[bytes]);
  const TGXLockedArea locked{pitch, surface.NoAddress() ? nullptr : memory.get()};
  const TGXRect area{0, 0, surface.AreaWidth(), height};

  TExhaustedStream source(surface.FailAfterReads ? surface.FailAfterReads : -1);
  source.WriteBuffer(Data + TBmpFuzzSurface::PrefixSize, int32_t(Size - TBmpFuzzSurface::PrefixSize));
  source.SetPosition(0);
  ReadBMP(locked, area, format, source);

  const uint8_t* file = Data + TBmpFuzzSurface::PrefixSize;
  const size_t fileSize = Size - TBmpFuzzSurface::PrefixSize;
  const size_t headSize = std::min(fileSize, GXBmpHeadBytes);
  TGXBmpLayout layout;
  if (PlanBmp(file, headSize, fileSize, layout) == nullptr) {
    if (layout.ColorOffset + uint64_t(layout.ColorCount) * layout.ColorEntrySize > layout.OffBits) std::abort();
    if (layout.OffBits + layout.DataBytes > fileSize) std::abort();
    if (layout.BitCount == 2) {
      const uint64_t rows = std::min<uint64_t>(layout.Rows, (fileSize - layout.OffBits) / layout.RowBytes);
      WidenTwoBitRows(file + layout.OffBits, rows, uint32_t(layout.Width), layout.RowBytes);
    }
  }
  return 0;
}
