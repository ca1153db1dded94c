/*
 * Implements the stream over a byte vector, whose size is the stream's size. The position may be
 * set past the end: reads there give nothing, and a write there grows the vector.
 */
#include "rtl/MemoryStream.h"

#include <cstring>
#include <limits>
#include <new>

namespace {
// Streams hold 32-bit sizes, as the file formats they carry do.
constexpr int64_t kMaxSize = std::numeric_limits<int32_t>::max();
}

int32_t TMemoryStream::Read(void* Buffer, int32_t Count) {
  // A position at or past the end reads 0 bytes, which ReadBuffer turns into EReadError.
  if (Count <= 0 || FPosition >= GetSize()) return 0;
  int64_t n = GetSize() - FPosition;
  if (n > Count) n = Count;
  std::memcpy(Buffer, FData.data() + FPosition, size_t(n));
  FPosition += n;
  return int32_t(n);
}

int32_t TMemoryStream::Write(const void* Buffer, int32_t Count) {
  if (Count <= 0) return 0;
  int64_t end = FPosition + Count;
  // A write that would end past kMaxSize moves nothing and returns 0, so WriteBuffer raises.
  if (end > kMaxSize) return 0;
  // After a seek past the end, resize fills the gap up to the position with zero bytes.
  if (end > GetSize()) FData.resize(size_t(end));
  std::memcpy(FData.data() + FPosition, Buffer, size_t(Count));
  FPosition = end;
  return Count;
}

int64_t TMemoryStream::Seek(int64_t Offset, TSeekOrigin Origin) {
  int64_t base = Origin == soBeginning ? 0 : Origin == soCurrent ? FPosition : GetSize();
  int64_t pos = base + Offset;
  // Only a negative position is clamped; there is no upper clamp.
  if (pos < 0) pos = 0;
  FPosition = pos;
  return FPosition;
}

void TMemoryStream::SetSize(int64_t NewSize) {
  // A size out of range raises bad_alloc, as an allocation failure would.
  if (NewSize < 0 || NewSize > kMaxSize) throw std::bad_alloc();
  FData.resize(size_t(NewSize));
  if (FPosition > NewSize) FPosition = NewSize;
}
