// The back-to-front sort of a rendering queue's sorted pass: positions L to R of
// parallel key and order arrays are put into decreasing key order. The order in
// which equal keys come out is part of what a frame looks like, so this is one
// particular quicksort (middle pivot, two inward scans) and must not be swapped
// for another sort. Keys must be finite numbers.
#pragma once
#include <cstdint>

void SortByDepth(float* Keys, int32_t* Order, int32_t L, int32_t R);
