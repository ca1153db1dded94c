#include "saver/JpegFileName.h"

namespace {
bool EndsWithNoCase(const std::string& Text, const std::string& Ending) {
  if (Text.size() < Ending.size()) return false;
  const size_t Start = Text.size() - Ending.size();
  for (size_t i = 0; i < Ending.size(); ++i) {
    char C = Text[Start + i];
    if (C >= 'A' && C <= 'Z') C = char(C - 'A' + 'a');
    if (C != Ending[i]) return false;
  }
  return true;
}
}  // namespace

bool IsJpegFileName(const std::string& FileName) {
  return EndsWithNoCase(FileName, ".jpg") || EndsWithNoCase(FileName, ".jpeg");
}
