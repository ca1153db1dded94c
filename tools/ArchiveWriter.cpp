/*
 * Builds an ORX archive in memory. A zeroed 256-byte header and a directory of 268-byte entries
 * are allocated first. Then each item's bytes, byte-pair encoded when Encode is set, are appended
 * in order, and the item's entry is filled in. Offsets in the directory count from the start of
 * the whole buffer.
 */
#include "tools/ArchiveWriter.h"

#include <cstring>
#include <stdexcept>

namespace {
const char ArchiveSignature[4] = {'O', 'R', 'X', '0'};
constexpr size_t HeaderSize = 256, EntrySize = 268, NameSize = 256;

void Put32(std::vector<uint8_t>& O, size_t At, uint32_t V) {
  for (int S = 0; S < 4; ++S) O[At + size_t(S)] = uint8_t(V >> (8 * S));
}
}  // namespace

std::vector<uint8_t> BuildArchive(const std::vector<TArchiveItem>& Items, bool Encode, const TBytePairOptions& Options) {
  // The zero fill also pads each entry's 256-byte name field at bytes 12 to 267 after the name.
  // The other entry fields are the offset at 0, the stored size at 4 and the unencoded size at 8.
  std::vector<uint8_t> O(HeaderSize + EntrySize * Items.size(), 0);
  Put32(O, 0, Encode ? 1 : 0);
  std::memcpy(&O[4], ArchiveSignature, 4);
  Put32(O, 8, uint32_t(Items.size()));
  for (size_t I = 0; I < Items.size(); ++I) {
    const TArchiveItem& It = Items[I];
    if (It.Name.empty() || It.Name.size() >= NameSize) throw std::invalid_argument("BuildArchive: bad entry name");
    std::vector<uint8_t> Stored = Encode ? EncodeBytePairs(It.Data, Options) : It.Data;
    size_t At = HeaderSize + EntrySize * I;
    // The size is taken before appending, so with two items the first data offset is 256 + 2 * 268
    // = 792.
    Put32(O, At, uint32_t(O.size()));
    Put32(O, At + 4, uint32_t(Stored.size()));
    Put32(O, At + 8, uint32_t(It.Data.size()));
    std::memcpy(&O[At + 12], It.Name.data(), It.Name.size());
    O.insert(O.end(), Stored.begin(), Stored.end());
  }
  return O;
}
