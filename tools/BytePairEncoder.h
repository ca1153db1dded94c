// Byte pair encoding in the block format the archive reader expands: each block
// is its pair table, a 4-byte little-endian count of code bytes, and the codes.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

struct TBytePairOptions {
  size_t BlockSize = 8192;  // most input bytes per block
  int MaxDistinct = 200;    // a block stops growing at this many distinct bytes, leaving codes free for pairs
  int MinCount = 4;         // a pair is replaced only when it occurs at least this often
};

std::vector<uint8_t> EncodeBytePairs(const std::vector<uint8_t>& Data, const TBytePairOptions& Options = {});
