/*
 * Compares the name's last bytes with each of the four endings in turn; a name shorter than an
 * ending never matches it.
 */
#include "saver/JpegFileName.h"

namespace {
bool EndsWith(const std::string& Text, const std::string& Ending) {
  return Text.size() >= Ending.size() && Text.compare(Text.size() - Ending.size(), Ending.size(), Ending) == 0;
}
}  // namespace

bool IsJpegFileName(const std::string& FileName) {
  for (const char* Ending : {".jpg", ".JPG", ".jpeg", ".JPEG"})
    if (EndsWith(FileName, Ending)) return true;
  return false;
}
