#include "rtl/IniValues.h"

#include <gtest/gtest.h>

TEST(IniValues, NamesCompareWithoutAsciiCase) {
  const struct {
    const char *A, *B;
    bool Same;
  } cases[] = {
      {"Font", "FONT", true},  {"name", "Name", true},  {"Settei", "Settei ", false}, {"Count", "Coun", false},
      // the second byte of a double-byte character is 'a' and 'A' here: not folded
      {"\x83\x61", "\x83\x41", false}, {"\x83\x61x", "\x83\x61X", true},
  };
  for (const auto& c : cases) EXPECT_EQ(SameIniName(c.A, c.B), c.Same) << c.A << " / " << c.B;
}

TEST(IniValues, KeyListSplitsAtNulsAndEndsAtAnEmptyName) {
  const char list[] = "Add\0Count\0" "3\0\0junk";
  EXPECT_EQ(SplitIniNameList(list, sizeof list), (std::vector<std::string>{"Add", "Count", "3"}));
  EXPECT_TRUE(SplitIniNameList("\0", 1).empty());
  EXPECT_EQ(SplitIniNameList("ab", 2), std::vector<std::string>{});  // no terminator: nothing complete
}
