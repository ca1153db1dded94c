/*
 * IsJpegFileName accepts a name only if it ends in ".jpg" or ".jpeg" written all in lower case or
 * all in upper case. Mixed case, other endings, a name with no dot, and an empty name are all
 * rejected.
 */
#include "saver/JpegFileName.h"

#include <gtest/gtest.h>

namespace {
TEST(JpegFileNameTest, EndingDecidesInAllLowerOrAllUpperCase) {
  const struct {
    const char* Name;
    bool Jpeg;
  } Cases[] = {
      {"C:\\w\\kabe_0.jpg", true}, {"a.JPG", true},   {"a.Jpg", false},     {"a.jPeG", false},
      {"a.jpeg", true},            {"a.bmp", false},  {"a.BMP", false},     {"jpg", false},
      {".jpg", true},              {"a.jpgx", false}, {"a_jpg", false},     {"", false},
      {"写真.JPEG", true},         {"ソ.bmp", false},
  };
  for (const auto& C : Cases) EXPECT_EQ(IsJpegFileName(C.Name), C.Jpeg) << C.Name;
}
}  // namespace
