#include "BytePairEncoder.h"

#include <algorithm>
#include <array>

namespace {

struct TBlockTable {
  std::array<uint8_t, 256> Left;
  std::array<uint8_t, 256> Right;
  TBlockTable() {
    for (int c = 0; c < 256; ++c) Left[c] = Right[c] = uint8_t(c);
  }
  bool IsLiteral(int c) const { return Left[c] == c; }
};

// Replaces the most frequent pair by a code that neither the block nor any pair
// of its table has used, until no pair occurs three times or no code is left.
TBlockTable Compress(TBytes& Codes) {
  TBlockTable t;
  std::array<bool, 256> used{};
  for (uint8_t b : Codes) used[b] = true;
  // Counted once per round over the pairs present only and cleared the same way,
  // so that small blocks cost little.
  static std::vector<uint32_t> counts(65536, 0);
  for (;;) {
    int free = 0;
    while (free < 256 && used[free]) ++free;
    if (free == 256) break;
    uint32_t best = 0, bestCount = 0;
    for (size_t i = 0; i + 1 < Codes.size(); ++i) {
      const uint32_t pair = uint32_t(Codes[i]) << 8 | Codes[i + 1];
      if (++counts[pair] > bestCount) bestCount = counts[best = pair];
    }
    for (size_t i = 0; i + 1 < Codes.size(); ++i) counts[uint32_t(Codes[i]) << 8 | Codes[i + 1]] = 0;
    if (bestCount < 3) break;
    const uint8_t left = uint8_t(best >> 8), right = uint8_t(best);
    t.Left[free] = left;
    t.Right[free] = right;
    used[free] = true;
    TBytes next;
    for (size_t i = 0; i < Codes.size(); ++i) {
      if (i + 1 < Codes.size() && Codes[i] == left && Codes[i + 1] == right) {
        next.push_back(uint8_t(free));
        ++i;
      } else {
        next.push_back(Codes[i]);
      }
    }
    Codes.swap(next);
  }
  return t;
}

void PutEntry(TBytes& Out, const TBlockTable& T, int c) {
  Out.push_back(T.Left[c]);
  if (!T.IsLiteral(c)) Out.push_back(T.Right[c]);
}

// A count above 127 skips that many less 127 literal codes and is followed by one
// entry; a count n up to 127 is followed by n + 1 entries.
void PutTable(TBytes& Out, const TBlockTable& T) {
  int c = 0;
  while (c < 256) {
    int literals = 0;
    while (c + literals < 256 && literals < 128 && T.IsLiteral(c + literals)) ++literals;
    if (literals > 0) {
      Out.push_back(uint8_t(127 + literals));
      c += literals;
      if (c < 256) PutEntry(Out, T, c++);
      continue;
    }
    int pairs = 0;
    while (c + pairs < 256 && pairs < 128 && !T.IsLiteral(c + pairs)) ++pairs;
    Out.push_back(uint8_t(pairs - 1));
    for (int k = 0; k < pairs; ++k) PutEntry(Out, T, c++);
  }
}

}  // namespace

TBytes EncodeBytePairs(const TBytes& Data, size_t BlockSize) {
  BlockSize = std::max<size_t>(BlockSize, 1);
  TBytes out;
  for (size_t start = 0; start < Data.size(); start += BlockSize) {
    TBytes codes(Data.begin() + start, Data.begin() + std::min(Data.size(), start + BlockSize));
    const TBlockTable table = Compress(codes);
    PutTable(out, table);
    const uint32_t packed = uint32_t(codes.size());
    for (int i = 0; i < 4; ++i) out.push_back(uint8_t(packed >> (8 * i)));
    out.insert(out.end(), codes.begin(), codes.end());
  }
  return out;
}
