/*
 * Checks that NextCharCode splits code page 932 bytes into character codes: a lead byte and the
 * byte after it make one code with the lead byte high, every other byte stands alone, and a lead
 * byte with nothing after it comes back by itself.
 */
#include "scene/KXCodePage932.h"

#include <gtest/gtest.h>

#include <vector>

namespace {
// NextCharCode must move pos past every byte it reads, or this loop never ends.
std::vector<int32_t> Codes(const std::string& Text) {
  std::vector<int32_t> codes;
  for (size_t pos = 0; pos < Text.size();) codes.push_back(NextCharCode(Text, pos));
  return codes;
}

struct TSplitCase {
  const char* Name;
  std::string Text;
  std::vector<int32_t> Codes;
};

TEST(KXCodePage932, SplitsIntoCharacterCodes) {
  const TSplitCase cases[] = {
      {"empty", "", {}},
      {"ascii", "Ab 1", {0x41, 0x62, 0x20, 0x31}},
      {"double-byte hiragana", "\x82\xA0\x82\xA2", {0x82A0, 0x82A2}},
      {"idiom literal", "四字熟語", {0x8E6C, 0x8E9A, 0x8F6E, 0x8CEA}},
      {"half-width kana", "\xA1\xB1\xDF", {0xA1, 0xB1, 0xDF}},
      {"bytes just outside the lead ranges", "\x80\xA0", {0x80, 0xA0}},
      {"trail byte that is a backslash", "\x95\x5C" "A", {0x955C, 0x41}},
      {"upper lead range", "\xE0\x40\xFC\xFC", {0xE040, 0xFCFC}},
      {"lead byte at the end", "A\x82", {0x41, 0x82}},
      {"lone lead byte", "\x9F", {0x9F}},
      {"kana then lead byte at the end", "\xDF\xE0", {0xDF, 0xE0}},
      {"control codes are characters", "\r\n", {0x0D, 0x0A}},
  };
  for (const auto& c : cases) EXPECT_EQ(Codes(c.Text), c.Codes) << c.Name;
}
}  // namespace
