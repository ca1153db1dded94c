// Fuzz target: ExpandBytePairs over damaged blocks. The input's first four bytes
// are the entry's size (little-endian), the rest the stored blocks. An expansion
// either raises the reader's error or the out-of-memory error, or returns at
// least the size asked for, at position 0, with the source read to its end.
#include <cstdint>
#include <cstdlib>
#include <new>

#include "MemoryCeiling.h"
#include "archive/OrvArc.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  if (Size < 4) return 0;
  TMemoryCeiling ceiling;
  const uint32_t expected = uint32_t(Data[0]) | uint32_t(Data[1]) << 8 | uint32_t(Data[2]) << 16 | uint32_t(Data[3]) << 24;
  TMemoryStream source;
  source.WriteBuffer(Data + 4, int32_t(Size - 4));
  source.SetPosition(0);
  try {
    auto result = ExpandBytePairs(source, expected);
    if (result->GetSize() < int64_t(expected) || result->GetPosition() != 0 ||
        source.GetPosition() != source.GetSize())
      std::abort();
  } catch (const EORXError&) {
  } catch (const std::bad_alloc&) {
  }
  return 0;
}
