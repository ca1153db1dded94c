// Fuzz target: the added-idioms file's line and record rules over any bytes, the
// input being the file's text. Every record returned must pass the record rule,
// and there can be no more than one per three lines behind the header.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "saver/AddedWords.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  const std::string text(reinterpret_cast<const char*>(Data), Size);
  const auto records = ParseAddedWords(text);
  // Every line end (CR, LF or CR LF) ends at least one byte of the text.
  size_t breaks = 0;
  for (char c : text) breaks += c == '\n' || c == '\r';
  if (records.size() > (breaks + 1) / 3) std::abort();
  for (const TJukugoEntry& e : records)
    if (!IsValidAddedRecord(e.Jukugo, e.Imi, e.Yomi)) std::abort();
  return 0;
}
