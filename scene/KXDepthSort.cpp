#include "scene/KXDepthSort.h"

#include <utility>

void SortByDepth(float* Keys, int32_t* Order, int32_t L, int32_t R) {
  // The two parts of a partition are sorted independently, so which one goes
  // first does not change the result. Recursing only into the smaller part and
  // looping over the larger keeps the stack at log2(N) frames whatever the keys.
  while (L < R) {
    const float Pivot = Keys[L + (R - L) / 2];
    int32_t i = L - 1;
    int32_t j = R + 1;
    for (;;) {
      do {
        ++i;
      } while (Keys[i] > Pivot);
      do {
        --j;
      } while (Keys[j] < Pivot);
      if (j <= i) break;
      std::swap(Keys[i], Keys[j]);
      std::swap(Order[i], Order[j]);
    }
    // Left part L .. i-1, right part j+1 .. R.
    if ((i - 1) - L < R - (j + 1)) {
      SortByDepth(Keys, Order, L, i - 1);
      L = j + 1;
    } else {
      SortByDepth(Keys, Order, j + 1, R);
      R = i - 1;
    }
  }
}
