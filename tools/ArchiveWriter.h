// Writes ORX picture archives for the saver's data folder. The system itself
// only reads them; this writer lives with the build-time tools.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "tools/BytePairEncoder.h"

struct TArchiveItem {
  std::string Name;            // the entry's ID, code page 932, at most 255 bytes
  std::vector<uint8_t> Data;   // the entry's bytes before encoding
};

// The whole archive: a 256-byte header, the directory of 268-byte entries and
// the entries' data in the order given, each byte-pair encoded when Encode is set.
std::vector<uint8_t> BuildArchive(const std::vector<TArchiveItem>& Items, bool Encode,
                                  const TBytePairOptions& Options = {});
