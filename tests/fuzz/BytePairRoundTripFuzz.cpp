// Fuzz target: whatever bytes are encoded in blocks of any size, ExpandBytePairs
// gives them back exactly. The first input byte chooses the block size, the rest
// is the data.
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "BytePairEncoder.h"
#include "archive/OrvArc.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  if (Size < 1) return 0;
  const TBytes data(Data + 1, Data + Size);
  const TBytes encoded = EncodeBytePairs(data, 16 * (size_t(Data[0]) + 1));
  TMemoryStream source;
  source.WriteBuffer(encoded.data(), int32_t(encoded.size()));
  source.SetPosition(0);
  auto result = ExpandBytePairs(source, uint32_t(data.size()));
  if (result->GetSize() != int64_t(data.size()) ||
      (!data.empty() && std::memcmp(result->Memory(), data.data(), data.size()) != 0))
    std::abort();
  return 0;
}
