/*
 * Tests ShortenName: a text of up to 32 characters comes back whole as UTF-16, and a longer one
 * becomes its first 10 characters, three dots and its last 20. Each double-byte character counts
 * as one.
 */
#include "saver/ShortenName.h"

#include <gtest/gtest.h>

namespace {
TEST(ShortenNameTest, KeepsUpTo32UnitsAndShortensLongerTextsToHeadDotsTail) {
  const std::string L32(32, 'a');
  EXPECT_EQ(ShortenName(L32), std::u16string(32, u'a'));
  EXPECT_EQ(ShortenName(""), u"");

  const std::string L33 = "0123456789" + std::string(3, 'x') + "ABCDEFGHIJKLMNOPQRST";
  const std::u16string S33 = ShortenName(L33);
  EXPECT_EQ(S33, u"0123456789...ABCDEFGHIJKLMNOPQRST");
  EXPECT_EQ(S33.size(), 33u);
}

TEST(ShortenNameTest, CountsDoubleByteCharactersAsOneUnit) {
  // 31 double-byte characters and a drive are 33 units, though 64 bytes long.
  std::string Path = "C:";
  std::u16string Wide = u"C:";
  for (int i = 0; i < 31; ++i) {
    Path += "音";
    Wide += u"音";
  }
  EXPECT_EQ(ShortenName(Path), Wide.substr(0, 10) + u"..." + Wide.substr(Wide.size() - 20));
  // Dropping the last two-byte character leaves 32 units, so the text comes back unshortened.
  Path.resize(Path.size() - 2);
  Wide.pop_back();
  EXPECT_EQ(ShortenName(Path), Wide);
}
}  // namespace
