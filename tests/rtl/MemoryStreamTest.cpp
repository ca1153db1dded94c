/*
 * TMemoryStream grows past its set size, and ReadBuffer, unlike Read, raises on a short read.
 */
#include "rtl/MemoryStream.h"

#include <gtest/gtest.h>

#include "rtl/Exception.h"

TEST(MemoryStream, SizedStreamReadsBackWhatWasWrittenAndGrowsPastItsSize) {
  TMemoryStream s;
  s.SetSize(2);
  EXPECT_EQ(s.GetPosition(), 0);
  s.WriteBuffer("abc", 3);
  EXPECT_EQ(s.GetSize(), 3);
  s.SetPosition(1);
  char buf[4] = {0};
  // From position 1 only two bytes remain, and Read returns that count.
  EXPECT_EQ(s.Read(buf, 4), 2);
  EXPECT_STREQ(buf, "bc");
}

TEST(MemoryStream, ShortReadBufferRaises) {
  TMemoryStream s;
  s.WriteBuffer("ab", 2);
  s.SetPosition(0);
  char buf[3];
  EXPECT_THROW(s.ReadBuffer(buf, 3), EReadError);
}
