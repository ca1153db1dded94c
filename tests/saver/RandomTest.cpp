/*
 * Checks TRandom's linear congruential step, state times 0x08088405 plus one modulo 2^32, with
 * Random(n) taking the top 32 bits of state times n, and that draws stay within range and cover
 * it.
 */
#include "saver/Random.h"

#include <gtest/gtest.h>

TEST(Random, FollowsTheLinearCongruentialSequenceAndScalesItsState) {
  TRandom r(0);
  EXPECT_EQ(r.Random(100), 0);  // state 1
  EXPECT_EQ(r.RandSeed, 1u);
  // From state 1 the next state is 1 × 0x08088405 + 1 = 0x08088406.
  EXPECT_EQ(r.Random(1000), int32_t((uint64_t(0x08088406u) * 1000) >> 32));
  EXPECT_EQ(r.RandSeed, 0x08088406u);
  r.Randomize(0xFFFFFFFFu);
  EXPECT_EQ(r.Random(9), int32_t((uint64_t(0xFFFFFFFFu * 0x08088405u + 1u) * 9) >> 32));
}

TEST(Random, StaysInRangeAndCoversIt) {
  TRandom r(12345);
  int seen[9] = {};
  for (int i = 0; i < 9000; ++i) {
    int32_t v = r.Random(9);
    ASSERT_GE(v, 0);
    ASSERT_LT(v, 9);
    ++seen[v];
  }
  for (int n : seen) EXPECT_GT(n, 800);
  EXPECT_EQ(r.Random(1), 0);
}
