// The road: a pond with a pebbled shore under the board, and four paper tiles
// for the top slots where the collected characters land. Everything else is
// black, so the wallpaper shows there.
#include <cmath>

#include "tools/Noise.h"
#include "tools/Pictures.h"

namespace {
// The water's edge: a rounded rectangle around the board, wobbled a little.
float PondDistance(float X, float Y) {
  const float X0 = float(Screen::LeafX(0)) - 17, Y0 = float(Screen::LeafY(0)) - 15;
  const float X1 = float(Screen::LeafX(8) + Screen::LeafWidth) + 17;
  const float Y1 = float(Screen::LeafY(8) + Screen::LeafHeight) + 13;
  float D = RoundRectDistance(X, Y, X0, Y0, X1, Y1, 34);
  return D + 5.0f * (ValueNoise(X / 37.0f, Y / 37.0f, 7) - 0.5f) + 2.0f * (ValueNoise(X / 11.0f, Y / 11.0f, 8) - 0.5f);
}

constexpr float ShoreWidth = 11;

TRGBA Water(float X, float Y, float D) {
  float T = Y / float(Screen::Height);
  TRGBA C = MixRGBA(MakeRGBA(0x3E9AB0), MakeRGBA(0x23637E), T);
  // Slow ripples from two points, and a soft sheen of noise.
  float R1 = std::hypot(X - 210, Y - 250), R2 = std::hypot(X - 420, Y - 380);
  float Ripple = 0.5f * std::sin(R1 * 0.21f) * std::exp(-R1 / 260) + 0.5f * std::sin(R2 * 0.19f + 1) * std::exp(-R2 / 220);
  C = MixRGBA(C, MakeRGBA(0x8FD6DE), Clamp01(0.10f + 0.10f * Ripple + 0.35f * (FractalNoise(X / 70, Y / 25, 4, 3) - 0.5f)));
  // A diagonal band of sky light on the surface.
  float Band = std::exp(-std::pow((X * 0.6f + Y - 330) / 90.0f, 2.0f));
  C = MixRGBA(C, MakeRGBA(0xBDEBF0), 0.16f * Band);
  // Shallow, lighter water along the shore, and the shore's shadow right at it.
  C = MixRGBA(C, MakeRGBA(0x6CC2C0), 0.45f * (1 - SmoothStep(-26, 0, D)));
  C = MixRGBA(C, MakeRGBA(0x1D4E5E), 0.45f * SmoothStep(-5, 0, D));
  return C;
}

TRGBA Shore(float X, float Y, float D) {
  TRGBA C = MixRGBA(MakeRGBA(0xD8C69A), MakeRGBA(0xA8926A), FractalNoise(X / 6, Y / 6, 3, 11));
  // Wet sand is darker near the water.
  return MixRGBA(C, MakeRGBA(0x8C7A58), 0.5f * (1 - SmoothStep(0, 5, D)));
}

void DrawPebbles(TCanvas& C) {
  TRandom Rnd(2024);
  const TRGBA Stones[] = {MakeRGBA(0x9A958C), MakeRGBA(0xBDB6A6), MakeRGBA(0x7D8178), MakeRGBA(0xC9BFA8)};
  for (int I = 0; I < 2600; ++I) {
    float X = Rnd.Range(0, Screen::Width), Y = Rnd.Range(0, Screen::Height);
    float D = PondDistance(X, Y);
    float R = Rnd.Range(1.6f, 3.6f);
    if (D < 1 + R * 0.4f || D > ShoreWidth - R) continue;
    TRGBA Base = Stones[Rnd.Below(4)];
    float RX = R * Rnd.Range(1.0f, 1.5f), RY = R;
    C.Fill(X - RX - 1, Y - RY - 1, X + RX + 2, Y + RY + 2,
           [&](float PX, float PY) { return EllipseDistance(PX, PY, X + 0.6f, Y + 0.8f, RX, RY); },
           MakeRGBA(0x5A4E3A, 0.45f));  // shadow
    C.Fill(X - RX - 1, Y - RY - 1, X + RX + 1, Y + RY + 1,
           [&](float PX, float PY) { return EllipseDistance(PX, PY, X, Y, RX, RY); },
           [&](float PX, float PY) {
             float L = Clamp01(0.55f - 0.4f * (PX - X) / RX - 0.5f * (PY - Y) / RY);
             return MixRGBA(MixRGBA(Base, MakeRGBA(0x4A4A44), 0.35f), MakeRGBA(0xF2EEE2), L * L * 0.8f);
           });
  }
}

void DrawTopTiles(TCanvas& C) {
  for (int K = 0; K < 4; ++K) {
    float X0 = float(Screen::TopX(K)) - 4, Y0 = float(Screen::TopY) - 4, X1 = X0 + 45, Y1 = Y0 + 45;
    C.Fill(X0 - 1, Y0 - 1, X1 + 4, Y1 + 4,
           [&](float X, float Y) { return RoundRectDistance(X, Y, X0 + 2, Y0 + 3, X1 + 2, Y1 + 3, 7); },
           MakeRGBA(0x202020, 0.45f));
    C.Fill(X0 - 1, Y0 - 1, X1 + 1, Y1 + 1, [&](float X, float Y) { return RoundRectDistance(X, Y, X0, Y0, X1, Y1, 7); },
           [&](float X, float Y) {
             float D = -RoundRectDistance(X, Y, X0, Y0, X1, Y1, 7);
             TRGBA P = MixRGBA(MakeRGBA(0xFBF5E2), MakeRGBA(0xEADDBA), (Y - Y0) / 45.0f);
             P = MixRGBA(P, MakeRGBA(0xD9C89C), 0.25f * FractalNoise(X / 3, Y / 3, 2, 5));
             // A thin vermilion frame, like a stamp's border.
             float Frame = SmoothStep(1.0f, 2.0f, D) * (1 - SmoothStep(3.0f, 4.0f, D));
             return MixRGBA(P, MakeRGBA(0xB0402C), Frame * 0.9f);
           });
  }
}
// Tufts of reeds at the pond's corners, some with cattails; they grow out over
// the shore, away from the leaves.
void DrawReeds(TCanvas& C) {
  struct TTuft { float X, Y; int Blades; float Lean; };
  const TTuft Tufts[] = {{46, 470, 9, -0.25f}, {548, 472, 11, 0.3f}, {550, 128, 7, 0.35f}, {40, 150, 6, -0.3f},
                         {560, 300, 5, 0.4f}};
  TRandom Rnd(31);
  for (const TTuft& T : Tufts)
    for (int B = 0; B < T.Blades; ++B) {
      float Len = Rnd.Range(26, 52), Bend = T.Lean * Rnd.Range(0.4f, 1.4f) + Rnd.Range(-0.15f, 0.15f);
      float X0 = T.X + Rnd.Range(-7, 7), Y0 = T.Y;
      TRGBA Leaf = MixRGBA(MakeRGBA(0x4E8A3A), MakeRGBA(0x8CBF5A), Rnd.Uniform());
      float PX = X0, PY = Y0;
      const int Steps = 6;
      for (int S = 1; S <= Steps; ++S) {
        float U = float(S) / Steps;
        float NX = X0 + Bend * Len * U * U, NY = Y0 - Len * U;
        float R = 1.5f * (1 - U) + 0.35f;
        C.Fill(std::min(PX, NX) - 3, NY - 3, std::max(PX, NX) + 3, PY + 3,
               [=](float X, float Y) { return CapsuleDistance(X, Y, PX, PY, NX, NY, R); }, Leaf);
        PX = NX; PY = NY;
      }
      if (B % 3 == 0) {  // a cattail near the top of every third stem
        float U = 0.78f, HX = X0 + Bend * Len * U * U, HY = Y0 - Len * U;
        C.Fill(HX - 5, HY - 10, HX + 5, HY + 10,
               [=](float X, float Y) { return CapsuleDistance(X, Y, HX, HY - 5, HX, HY + 4, 2.3f); },
               [=](float X, float) { return MixRGBA(MakeRGBA(0x8A5A32), MakeRGBA(0x4A2E1A), Clamp01((X - HX) / 4 + 0.5f)); });
      }
    }
}
}  // namespace

TCanvas DrawRoad() {
  TCanvas C(Screen::Width, Screen::Height);
  C.Fill(0, 0, Screen::Width, Screen::Height, [](float X, float Y) { return PondDistance(X, Y) - ShoreWidth; },
         [](float X, float Y) {
           float D = PondDistance(X, Y);
           TRGBA P = D < 0 ? Water(X, Y, D) : Shore(X, Y, D);
           // Blend water into sand over one pixel at the water line.
           if (std::fabs(D) < 0.5f) P = MixRGBA(Water(X, Y, D), Shore(X, Y, D), D + 0.5f);
           P.A = 1;
           return P;
         });
  DrawPebbles(C);
  DrawReeds(C);
  DrawTopTiles(C);
  return C;
}
