// Fuzz target: whatever bytes our archive writer encodes, with whatever block
// options, ExpandBytePairs gives them back exactly. The first three input bytes
// choose the block size, the most distinct bytes per block and the fewest
// occurrences of a pair worth a code; the rest, up to 2 KB, is the data. The
// writer spends a pair count table on every block, so blocks are kept from being
// tiny and the data short: this target is about the tables, not about length.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "archive/OrvArc.h"
#include "tools/BytePairEncoder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  if (Size < 3) return 0;
  TBytePairOptions options;
  options.BlockSize = 256 * (size_t(Data[0] % 8) + 1);
  options.MaxDistinct = 64 + Data[1] % 193;
  options.MinCount = 2 + Data[2] % 8;
  const std::vector<uint8_t> data(Data + 3, Data + std::min<size_t>(Size, 3 + 2048));
  const std::vector<uint8_t> encoded = EncodeBytePairs(data, options);
  TMemoryStream source;
  source.WriteBuffer(encoded.data(), int32_t(encoded.size()));
  source.SetPosition(0);
  auto result = ExpandBytePairs(source, uint32_t(data.size()));
  if (result->GetSize() != int64_t(data.size()) ||
      (!data.empty() && std::memcmp(result->Memory(), data.data(), data.size()) != 0))
    std::abort();
  return 0;
}
