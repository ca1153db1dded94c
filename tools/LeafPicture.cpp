// The leaf: a lily pad with a narrow notch, light in the middle where its
// character is written in black, darker towards the rim.
#include <cmath>

#include "tools/Pictures.h"

namespace {
constexpr int Supersample = 4;  // drawn large, then reduced: smooth edges and veins
}

TCanvas DrawLeaf(int Magnify) {
  const float Scale = float(Supersample * Magnify);
  const float W = Screen::LeafWidth * Scale, H = Screen::LeafHeight * Scale;
  const float CX = W / 2, CY = H / 2, RX = W / 2 - 0.6f * Scale, RY = H / 2 - 0.6f * Scale;
  const float Notch = 0.35f, Half = 0.16f;  // direction and half-angle of the notch, in radians
  std::vector<TPoint2> Wedge = {
      {CX + 0.6f * RX * std::cos(Notch), CY + 0.6f * RY * std::sin(Notch)},
      {CX + 1.6f * RX * std::cos(Notch - Half), CY + 1.6f * RY * std::sin(Notch - Half)},
      {CX + 1.6f * RX * std::cos(Notch + Half), CY + 1.6f * RY * std::sin(Notch + Half)}};
  auto Shape = [&](float X, float Y) {
    return std::max(EllipseDistance(X, Y, CX, CY, RX, RY), -PolygonDistance(X, Y, Wedge));
  };
  const TRGBA Centre = MakeRGBA(0xDDF0A8), Edge = MakeRGBA(0x6FAE48), Rim = MakeRGBA(0x3E7A2E),
              Vein = MakeRGBA(0xEEF8C8);
  auto Shade = [&](float X, float Y) {
    float NX = (X - CX) / RX, NY = (Y - CY) / RY;
    float R = std::sqrt(NX * NX + NY * NY);
    TRGBA C = MixRGBA(Centre, Edge, SmoothStep(0.25f, 1.05f, R));
    // Light from the upper left.
    float Light = Clamp01(0.5f - 0.35f * NX - 0.45f * NY);
    C = MixRGBA(C, MakeRGBA(0xF4FFD0), 0.25f * Light * Light);
    // Veins radiate from the middle; faint, so that the character stays clear.
    float A = std::atan2(NY, NX);
    float V = std::fabs(std::sin(A * 6.5f + 0.4f));
    float VeinMix = (1 - SmoothStep(0.0f, 0.12f, V)) * SmoothStep(0.3f, 0.55f, R) * 0.35f;
    C = MixRGBA(C, Vein, VeinMix);
    float D = -Shape(X, Y);
    C = MixRGBA(C, Rim, 1 - SmoothStep(0.0f, 2.2f * Scale, D));
    C.A = 1;
    return C;
  };
  TCanvas Big{int(W), int(H)};
  Big.Fill(0, 0, W, H, Shape, Shade);
  return Big.Reduced(Supersample);
}
