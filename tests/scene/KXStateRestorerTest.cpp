/*
 * Tests the state restorer's three state groups: render states, first stages and second stages. A
 * new restorer has every byte of all three groups zero. Clear resets only the flags and counts of
 * the render states and first stages.
 */
#include "scene/KXStateRestorer.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

namespace {
// Compares the group's raw bytes, padding included, so any nonzero byte fails it.
template <class Group>
bool AllZero(const Group& G) {
  const auto* Bytes = reinterpret_cast<const unsigned char*>(&G);
  for (size_t k = 0; k < sizeof G; ++k)
    if (Bytes[k] != 0) return false;
  return true;
}
}  // namespace

TEST(KXStateRestorer, CreatedEmpty) {
  auto R = std::make_unique<TKXStateRestorer>(nullptr);
  EXPECT_TRUE(AllZero(R->RenderStates));
  EXPECT_TRUE(AllZero(R->FirstStages));
  EXPECT_TRUE(AllZero(R->SecondStages));
}

TEST(KXStateRestorer, ClearEmptiesFlagsAndCountsButKeepsValuesAndSecondStages) {
  auto R = std::make_unique<TKXStateRestorer>(nullptr);
  // Every group is filled with marker byte 0x5A so that what Clear resets can be told apart from
  // what it leaves.
  std::memset(&R->RenderStates, 0x5A, sizeof R->RenderStates);
  std::memset(&R->FirstStages, 0x5A, sizeof R->FirstStages);
  std::memset(&R->SecondStages, 0x5A, sizeof R->SecondStages);
  R->Clear();

  EXPECT_EQ(R->RenderStates.Count[0], 0);
  for (uint32_t f : R->RenderStates.Flags[0]) EXPECT_EQ(f, 0u);
  EXPECT_EQ(R->RenderStates.Values[0][255], 0x5A5A5A5Au);
  EXPECT_EQ(R->RenderStates.Saved[0][0], 0x5A5A5A5Au);
  for (int Stage = 0; Stage < 8; ++Stage) {
    EXPECT_EQ(R->FirstStages.Count[Stage], 0);
    for (uint32_t f : R->FirstStages.Flags[Stage]) EXPECT_EQ(f, 0u);
    EXPECT_EQ(R->FirstStages.Values[Stage][63], 0x5A5A5A5Au);
    EXPECT_EQ(R->FirstStages.Saved[Stage][0], 0x5A5A5A5Au);
  }
  // The second stages must be byte for byte equal to a freshly marked group of the same type.
  TKXStateGroup<64, 8> Untouched;
  std::memset(&Untouched, 0x5A, sizeof Untouched);
  EXPECT_EQ(std::memcmp(&R->SecondStages, &Untouched, sizeof Untouched), 0);
}
