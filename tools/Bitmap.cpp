#include "tools/Bitmap.h"

#include <algorithm>
#include <cmath>

namespace {
uint8_t ToByte(float V) { return uint8_t(std::lround(Clamp01(V) * 255.0f)); }

// True when the colour could read back as Key from a texture of four or more
// bits a channel (the fewest of the formats the saver asks for).
bool NearKey(uint8_t R, uint8_t G, uint8_t B, uint32_t Key) {
  auto Close = [](uint8_t V, uint32_t K) { return std::abs(int(V) - int(K)) < 16; };
  return Close(R, (Key >> 16) & 255) && Close(G, (Key >> 8) & 255) && Close(B, Key & 255);
}
}  // namespace

uint32_t TBitmap::Pixel(int X, int Y) const {
  const uint8_t* P = &RGB[(size_t(Y) * Width + X) * 3];
  return uint32_t(P[0]) << 16 | uint32_t(P[1]) << 8 | P[2];
}

void TBitmap::SetPixel(int X, int Y, uint32_t C) {
  uint8_t* P = &RGB[(size_t(Y) * Width + X) * 3];
  P[0] = uint8_t(C >> 16); P[1] = uint8_t(C >> 8); P[2] = uint8_t(C);
}

TBitmap FlattenCanvas(const TCanvas& Canvas, uint32_t Background) {
  TBitmap B{Canvas.Width(), Canvas.Height(), std::vector<uint8_t>(size_t(Canvas.Width()) * Canvas.Height() * 3)};
  TRGBA Back = MakeRGBA(Background);
  for (int Y = 0; Y < B.Height; ++Y)
    for (int X = 0; X < B.Width; ++X) {
      const TRGBA& P = Canvas.At(X, Y);
      TRGBA C = MixRGBA(Back, P, Clamp01(P.A));
      B.SetPixel(X, Y, uint32_t(ToByte(C.R)) << 16 | uint32_t(ToByte(C.G)) << 8 | ToByte(C.B));
    }
  return B;
}

TBitmap KeyCanvas(const TCanvas& Canvas, uint32_t Key, uint32_t Matte, float Threshold) {
  TBitmap B{Canvas.Width(), Canvas.Height(), std::vector<uint8_t>(size_t(Canvas.Width()) * Canvas.Height() * 3)};
  TRGBA M = MakeRGBA(Matte);
  for (int Y = 0; Y < B.Height; ++Y)
    for (int X = 0; X < B.Width; ++X) {
      const TRGBA& P = Canvas.At(X, Y);
      if (P.A < Threshold) { B.SetPixel(X, Y, Key); continue; }
      TRGBA C = MixRGBA(M, P, Clamp01(P.A));
      uint8_t R = ToByte(C.R), G = ToByte(C.G), Bl = ToByte(C.B);
      // Nudge a kept pixel off the key by the smallest visible step.
      while (NearKey(R, G, Bl, Key)) {
        if (((Key >> 16) & 255) < 128) R = uint8_t(R + 16); else R = uint8_t(R - 16);
      }
      B.SetPixel(X, Y, uint32_t(R) << 16 | uint32_t(G) << 8 | Bl);
    }
  return B;
}
