#include "rtl/Stream.h"

#include <vector>

#include "rtl/ErrorTexts.h"
#include "rtl/Exception.h"

int64_t TStream::GetSize() {
  int64_t pos = Seek(0, soCurrent);
  int64_t size = Seek(0, soEnd);
  Seek(pos, soBeginning);
  return size;
}

void TStream::ReadBuffer(void* Buffer, int32_t Count) {
  if (Count != 0 && Read(Buffer, Count) != Count) throw EReadError(StreamReadErrorText);
}

void TStream::WriteBuffer(const void* Buffer, int32_t Count) {
  if (Count != 0 && Write(Buffer, Count) != Count) throw EWriteError(StreamWriteErrorText);
}

int64_t TStream::CopyFrom(TStream& Source, int64_t Count) {
  if (Count == 0) {
    Source.SetPosition(0);
    Count = Source.GetSize();
  }
  std::vector<char> buffer(64 * 1024);
  int64_t left = Count;
  while (left > 0) {
    int32_t n = left > int64_t(buffer.size()) ? int32_t(buffer.size()) : int32_t(left);
    Source.ReadBuffer(buffer.data(), n);
    WriteBuffer(buffer.data(), n);
    left -= n;
  }
  return Count;
}
