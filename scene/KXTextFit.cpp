#include "scene/KXTextFit.h"

#include <vector>

#include "scene/KXCodePage932.h"

std::string FitTextToWidth(const std::string& Text, int32_t MaxWidth,
                           const std::function<int32_t(const std::string&)>& Measure) {
  // Ends[k] is the length in bytes of the first k characters.
  std::vector<size_t> Ends{0};
  for (size_t Pos = 0; Pos < Text.size();) {
    NextCharCode(Text, Pos);
    Ends.push_back(Pos);
  }
  // The k characters of Low always fit (none do trivially); those of High + 1 never.
  size_t Low = 0, High = Ends.size() - 1;
  while (Low < High) {
    const size_t Mid = (Low + High + 1) / 2;
    if (Measure(Text.substr(0, Ends[Mid])) <= MaxWidth)
      Low = Mid;
    else
      High = Mid - 1;
  }
  return Text.substr(0, Ends[Low]);
}
