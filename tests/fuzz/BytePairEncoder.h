// A byte-pair encoder for the fuzz seeds and the round-trip target: writes the
// block format the archive reader expands (pair table, 4-byte packed size, codes).
// Test code only: the system itself writes no archives.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

using TBytes = std::vector<uint8_t>;

// Encodes Data in blocks of at most BlockSize bytes (at least 1); empty Data
// gives no block at all.
TBytes EncodeBytePairs(const TBytes& Data, size_t BlockSize);
