/*
 * Tests SortByDepth, which orders keys from largest to smallest and moves each entry of Order
 * along with its key: fixed cases pin where equal keys land, random runs rich in equal keys must
 * match ReferenceSort exactly, and a call on a subrange must leave the other positions alone.
 */
#include "scene/KXDepthSort.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace {

// The sort exactly as first written down, recursing into both parts; the bounded
// version must give the same order, equal keys included.
void ReferenceSort(float* Keys, int32_t* Order, int32_t L, int32_t R) {
  if (L >= R) return;
  const float Pivot = Keys[(L + R) / 2];
  int32_t i = L - 1, j = R + 1;
  for (;;) {
    // Both scans stop on keys equal to the pivot and swap them, which decides where equal keys end
    // up.
    do ++i; while (Keys[i] > Pivot);
    do --j; while (Keys[j] < Pivot);
    if (j <= i) break;
    std::swap(Keys[i], Keys[j]);
    std::swap(Order[i], Order[j]);
  }
  ReferenceSort(Keys, Order, L, i - 1);
  ReferenceSort(Keys, Order, j + 1, R);
}

// Sorts keys given for sprites a, b, c ... and names them in drawing order.
std::string DrawOrder(std::vector<float> Keys) {
  std::vector<int32_t> Order;
  for (size_t k = 0; k < Keys.size(); ++k) Order.push_back(static_cast<int32_t>(k));
  // An empty list passes R = -1, so SortByDepth must return at once when R is below L.
  SortByDepth(Keys.data(), Order.data(), 0, static_cast<int32_t>(Keys.size()) - 1);
  std::string Names;
  for (int32_t o : Order) Names += static_cast<char>('a' + o);
  return Names;
}

}  // namespace

TEST(KXDepthSort, FarthestFirstAndEqualKeysInTheirFixedOrder) {
  struct Case {
    std::vector<float> Keys;
    const char* Drawn;
  };
  // Names read in drawing order: for 0.5, 0.25, 0.5, 0.75, d (0.75) is first, then c before a for
  // the two 0.5 keys, then b.
  const Case Cases[] = {
      {{}, ""},
      {{3.0f}, "a"},
      {{1.0f, 1.0f}, "ba"},
      {{1.0f, 1.0f, 1.0f}, "cba"},
      {{1.0f, 1.0f, 1.0f, 1.0f}, "cdab"},
      {{0.5f, 0.25f, 0.5f, 0.75f}, "dcab"},
      {{0.0f, 1.0f, 2.0f, 3.0f, 4.0f}, "edcba"},
  };
  for (const Case& c : Cases) EXPECT_EQ(DrawOrder(c.Keys), c.Drawn);
}

TEST(KXDepthSort, SameOrderAsTheFullyRecursiveSortOnMixedInputs) {
  std::mt19937 Random(20261215);
  for (int Round = 0; Round < 400; ++Round) {
    const int N = 1 + static_cast<int>(Random() % 200);
    // Few distinct values, so equal keys are common.
    const unsigned Distinct = 1 + Random() % 12;
    std::vector<float> Keys(N), RefKeys;
    std::vector<int32_t> Order(N), RefOrder;
    for (int k = 0; k < N; ++k) {
      // Multiples of 0.25 are exact in float, so equal keys compare equal.
      Keys[k] = static_cast<float>(Random() % Distinct) * 0.25f;
      Order[k] = k;
    }
    RefKeys = Keys;
    RefOrder = Order;
    SortByDepth(Keys.data(), Order.data(), 0, N - 1);
    ReferenceSort(RefKeys.data(), RefOrder.data(), 0, N - 1);
    ASSERT_EQ(Order, RefOrder) << "round " << Round;
    ASSERT_EQ(Keys, RefKeys);
    for (int k = 1; k < N; ++k) ASSERT_GE(Keys[k - 1], Keys[k]);
  }
}

TEST(KXDepthSort, SortsOnlyTheGivenPositions) {
  float Keys[] = {9.0f, 1.0f, 2.0f, 3.0f, -9.0f};
  int32_t Order[] = {0, 1, 2, 3, 4};
  // Sorts positions 1 to 3 only, reversing their Order entries to 3, 2, 1.
  SortByDepth(Keys, Order, 1, 3);
  EXPECT_EQ(Order[0], 0);
  EXPECT_EQ(Order[1], 3);
  EXPECT_EQ(Order[2], 2);
  EXPECT_EQ(Order[3], 1);
  EXPECT_EQ(Order[4], 4);
}
