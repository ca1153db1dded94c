/*
 * Works out the size a picture is handed on at and the scale a JPEG decoder can reduce by, then
 * averages the incoming rows into that size. The constructor maps each source column to a target
 * column once. AddRow adds each row's blue, green and red into per-target-column sums until the
 * row's target row changes. Flush then divides by the pixel count and writes the finished row
 * through the callback. When target and source sizes match, rows are copied and only made opaque.
 */
#include "graphics/GXPictureReducer.h"

#include <algorithm>
#include <cstring>

namespace {
uint32_t Scaled(uint32_t Side, double Scale) {
  // Rounds Side times Scale to the nearest whole number, clamped to 1..Side. For example, 1000 at
  // 0.333 gives 333.
  return uint32_t(std::max(1.0, std::min(double(Side), double(Side) * Scale + 0.5)));
}
}  // namespace

TGXPictureSize GXReducedSize(uint32_t Width, uint32_t Height, const TGXPictureLimit& Limit) {
  Width = std::max<uint32_t>(Width, 1);
  Height = std::max<uint32_t>(Height, 1);
  // The smallest scale that still covers the screen, then whatever the limit asks.
  double scale = std::min(1.0, std::max(double(Limit.CoverWidth) / Width, double(Limit.CoverHeight) / Height));
  scale = std::min({scale, double(std::max<uint32_t>(Limit.MaxWidth, 1)) / Width,
                    double(std::max<uint32_t>(Limit.MaxHeight, 1)) / Height});
  // For example, 2560x1920 with a 640x480 cover gives scale 0.25, so 640x480. A 320x240 picture
  // gets scale 1 and keeps its size.
  if (scale >= 1.0) return {Width, Height};
  TGXPictureSize s{Scaled(Width, scale), Scaled(Height, scale)};
  s.Width = std::min(s.Width, std::max<uint32_t>(Limit.MaxWidth, 1));
  s.Height = std::min(s.Height, std::max<uint32_t>(Limit.MaxHeight, 1));
  return s;
}

uint32_t GXJpegScaleDenom(uint32_t Width, uint32_t Height, const TGXPictureSize& Target) {
  // Tries 8, 4, then 2 and takes the first whose rounded-up sides still reach Target. For example,
  // 2560x1920 to 640x480 fails at 8 (320 wide) and gives 4.
  for (uint32_t d = 8; d > 1; d /= 2)
    if ((uint64_t(Width) + d - 1) / d >= Target.Width && (uint64_t(Height) + d - 1) / d >= Target.Height) return d;
  return 1;
}

TGXPictureReducer::TGXPictureReducer(uint32_t Width, uint32_t Height, const TGXPictureSize& Target,
                                     std::function<uint8_t*(uint32_t Row)> Row)
    : FWidth(Width), FHeight(Height), FTarget(Target), FRow(std::move(Row)) {
  if (FTarget.Width == FWidth && FTarget.Height == FHeight) return;
  FColumn.resize(FWidth);
  FPerColumn.assign(FTarget.Width, 0);
  for (uint32_t x = 0; x < FWidth; ++x) {
    // A proportional mapping: 5 source columns onto 2 give 0,0,0,1,1, so FPerColumn holds 3 and 2.
    FColumn[x] = uint32_t(uint64_t(x) * FTarget.Width / FWidth);
    ++FPerColumn[FColumn[x]];
  }
  FSums.assign(size_t(FTarget.Width) * 3, 0);
}

void TGXPictureReducer::AddRow(const uint8_t* P) {
  if (FNext >= FHeight) return;
  const uint32_t y = FNext++;
  if (FSums.empty()) {
    // Kept as it is: only made opaque.
    uint8_t* out = FRow(y);
    std::memcpy(out, P, size_t(FWidth) * 4);
    for (uint32_t x = 0; x < FWidth; ++x) out[4 * x + 3] = 0xFF;
    return;
  }
  // A new target row means the previous one has all its source rows, so it is written before this
  // row starts the next. The last source row flushes at once.
  const uint32_t outRow = uint32_t(uint64_t(y) * FTarget.Height / FHeight);
  if (outRow != FOutRow) Flush();
  FOutRow = outRow;
  for (uint32_t x = 0; x < FWidth; ++x) {
    uint64_t* sum = &FSums[size_t(FColumn[x]) * 3];
    sum[0] += P[4 * x];
    sum[1] += P[4 * x + 1];
    sum[2] += P[4 * x + 2];
  }
  ++FRowsAdded;
  if (FNext == FHeight) Flush();
}

void TGXPictureReducer::Flush() {
  if (FRowsAdded == 0) return;
  uint8_t* out = FRow(FOutRow);
  for (uint32_t x = 0; x < FTarget.Width; ++x) {
    // n is the number of pixels summed into this column, its source columns times the rows added.
    // Adding n/2 rounds to nearest, and an empty column gives 0.
    const uint64_t n = uint64_t(FPerColumn[x]) * FRowsAdded;
    const uint64_t* sum = &FSums[size_t(x) * 3];
    for (int c = 0; c < 3; ++c) out[4 * x + c] = n ? uint8_t((sum[c] + n / 2) / n) : 0;
    out[4 * x + 3] = 0xFF;
  }
  std::fill(FSums.begin(), FSums.end(), 0);
  FRowsAdded = 0;
}
