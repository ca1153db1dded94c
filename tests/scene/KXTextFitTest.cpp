/*
 * Checks that FitTextToWidth keeps the longest prefix of a code page 932 string that ends on a
 * character boundary and measures within the width, and that it gets there with few calls to the
 * measure. TMeasure plays the font: it steps through the text with NextCharCode and counts its
 * calls through a shared counter.
 */
#include "scene/KXTextFit.h"

#include <gtest/gtest.h>

#include "scene/KXCodePage932.h"

namespace {
// 10 pixels per single-byte character and 20 per double-byte one, counting its
// calls.
struct TMeasure {
  int32_t operator()(const std::string& Text) {
    ++*Calls;
    int32_t Width = 0;
    // Codes above 0xFF are double-byte characters, so "ab四" measures 10 + 10 + 20 = 40.
    for (size_t Pos = 0; Pos < Text.size();) Width += NextCharCode(Text, Pos) > 0xFF ? 20 : 10;
    return Width;
  }
  // A pointer, so every copy of the functor adds to the one counter the test reads.
  int* Calls;
};

TEST(KXTextFit, CutsAtTheLastCharacterEndWithinTheWidth) {
  const struct {
    const char* Name;
    std::string Text;
    int32_t MaxWidth;
    std::string Fitted;
  } cases[] = {
      {"fits whole", "ab四", 40, "ab四"},
      {"one pixel short", "ab四", 39, "ab"},
      {"double-byte character straddling the width", "a四字", 40, "a四"},
      {"its lead byte alone would fit", "a四字", 45, "a四"},
      {"single bytes", "abcdef", 35, "abc"},
      {"half-width kana are single bytes", "\xB1\xB2\xB3", 20, "\xB1\xB2"},
      {"trail byte that is a backslash", "\x95\x5C" "\x95\x5C", 30, "\x95\x5C"},
      {"a lead byte at the end stands alone", "ab\x82", 25, "ab"},
      {"not even the first character", "四字", 19, ""},
      {"no width at all", "abc", 0, ""},
      {"empty text", "", 100, ""},
  };
  for (const auto& c : cases) {
    int Calls = 0;
    EXPECT_EQ(FitTextToWidth(c.Text, c.MaxWidth, TMeasure{&Calls}), c.Fitted) << c.Name;
  }
}

TEST(KXTextFit, AMeaningOfTwoHundredCharactersIsMeasuredOnlyAFewTimes) {
  std::string Text;
  for (int i = 0; i < 200; ++i) Text += "意";
  int Calls = 0;
  // 200 double-byte characters measure 4000 pixels, and 620 / 20 gives 31 whole characters, which
  // is 62 bytes.
  const std::string Fitted = FitTextToWidth(Text, 620, TMeasure{&Calls});
  EXPECT_EQ(Fitted.size(), 31u * 2);
  // A bisection over the 201 possible cut points needs about 8 probes, while measuring prefix
  // after prefix would take 32.
  EXPECT_LE(Calls, 9);
}
}  // namespace
