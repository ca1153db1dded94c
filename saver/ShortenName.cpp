/*
 * Converts to UTF-16 before cutting, so the cut falls between code units and never inside a
 * code-page-932 byte pair.
 */
#include "saver/ShortenName.h"

#include "saver/AnsiText.h"

namespace {
constexpr size_t LongestKept = 32;
constexpr size_t HeadUnits = 10;
constexpr size_t TailUnits = 20;
}  // namespace

std::u16string ShortenName(const std::string& Text) {
  std::u16string W = AnsiToUnicode(Text);
  if (W.size() <= LongestKept) return W;
  // For example, a 40-unit name keeps units 0 to 9, then "...", then units 20 to 39, which is 33
  // units in all.
  return W.substr(0, HeadUnits) + u"..." + W.substr(W.size() - TailUnits);
}
