#include "scene/KXFont.h"

namespace {
// A * B / C rounded half away from zero, as Windows' MulDiv; 0 for C = 0.
int32_t MulDivRound(int32_t A, int32_t B, int32_t C) {
  if (C == 0) return 0;
  const int64_t n = int64_t(A) * B;
  const int64_t an = n < 0 ? -n : n;
  const int64_t ac = C < 0 ? -int64_t(C) : int64_t(C);
  const int64_t q = (an + ac / 2) / ac;
  return int32_t(((n < 0) != (C < 0)) ? -q : q);
}
}  // namespace

int32_t TKXFont::Size() const { return -MulDivRound(Height, 72, PixelsPerInch); }

void TKXFont::SetSize(int32_t Points) { Height = -MulDivRound(Points, PixelsPerInch, 72); }
