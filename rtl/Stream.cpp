/*
 * Gives every stream a size found by seeking, and gives ReadBuffer and WriteBuffer, which raise on
 * a short transfer.
 */
#include "rtl/Stream.h"

#include "rtl/ErrorTexts.h"
#include "rtl/Exception.h"

int64_t TStream::GetSize() {
  int64_t pos = Seek(0, soCurrent);
  int64_t size = Seek(0, soEnd);
  // Seeking to the end moves the position, so it is put back. This makes GetSize leave the stream
  // where it was.
  Seek(pos, soBeginning);
  return size;
}

void TStream::ReadBuffer(void* Buffer, int32_t Count) {
  // A zero Count never calls Read.
  if (Count != 0 && Read(Buffer, Count) != Count) throw EReadError(StreamReadErrorText);
}

void TStream::WriteBuffer(const void* Buffer, int32_t Count) {
  if (Count != 0 && Write(Buffer, Count) != Count) throw EWriteError(StreamWriteErrorText);
}
