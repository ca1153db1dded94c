// Fuzz target: the music label's shortening over any bytes, the input being a
// tune's path as the settings file holds it. The conversion from code page 932
// gives at most one UTF-16 unit per byte; a label of up to 32 units is the text
// itself, a longer one its first 10 units, "..." and its last 20.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "saver/AnsiText.h"
#include "saver/ShortenName.h"

namespace {
void Require(bool Condition) {
  if (!Condition) std::abort();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  const std::string text(reinterpret_cast<const char*>(Data), Size);
  const std::u16string whole = AnsiToUnicode(text);
  Require(whole.size() <= text.size());
  const std::u16string label = ShortenName(text);
  if (whole.size() <= 32) {
    Require(label == whole);
  } else {
    Require(label.size() == 33);
    Require(label.compare(0, 10, whole, 0, 10) == 0);
    Require(label.compare(10, 3, u"...") == 0);
    Require(label.compare(13, 20, whole, whole.size() - 20, 20) == 0);
  }
  return 0;
}
