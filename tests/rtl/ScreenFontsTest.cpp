/*
 * ScreenFonts gives "Default" first, then sorted family names; on the sorted rest, adjacent_find
 * finding nothing means no name repeats.
 */
#include "rtl/ScreenFonts.h"

#include <gtest/gtest.h>

#include <algorithm>

TEST(ScreenFonts, BeginsWithDefaultThenEachFamilyOnceInOrder) {
  const auto fonts = ScreenFonts();
  ASSERT_GT(fonts.size(), 1u);
  EXPECT_EQ(fonts[0], "Default");
  EXPECT_TRUE(std::is_sorted(fonts.begin() + 1, fonts.end()));
  EXPECT_EQ(std::adjacent_find(fonts.begin() + 1, fonts.end()), fonts.end());
}
