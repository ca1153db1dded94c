// The pelloranth: a small round caterpillar that crawls with a hump running from
// its tail to its head, eight frames to the cycle. Drawn facing right; the
// left-facing sheet mirrors each frame in place.
#include <cmath>

#include "tools/Pictures.h"

namespace {
constexpr int Supersample = 4;
constexpr float Pi = 3.14159265f;

struct TPen {
  TCanvas& C;
  float Scale;
  void Circle(float X, float Y, float R, const TShader& S) {
    X *= Scale; Y *= Scale; R *= Scale;
    C.Fill(X - R - 2, Y - R - 2, X + R + 2, Y + R + 2, [=](float PX, float PY) { return CircleDistance(PX, PY, X, Y, R); }, S);
  }
  void Circle(float X, float Y, float R, const TRGBA& Colour) {
    Circle(X, Y, R, [=](float, float) { return Colour; });
  }
  void Ellipse(float X, float Y, float RX, float RY, const TRGBA& Colour) {
    X *= Scale; Y *= Scale; RX *= Scale; RY *= Scale;
    C.Fill(X - RX - 2, Y - RY - 2, X + RX + 2, Y + RY + 2,
           [=](float PX, float PY) { return EllipseDistance(PX, PY, X, Y, RX, RY); }, Colour);
  }
  void Line(float AX, float AY, float BX, float BY, float R, const TRGBA& Colour) {
    AX *= Scale; AY *= Scale; BX *= Scale; BY *= Scale; R *= Scale;
    C.Fill(std::min(AX, BX) - R - 2, std::min(AY, BY) - R - 2, std::max(AX, BX) + R + 2, std::max(AY, BY) + R + 2,
           [=](float PX, float PY) { return CapsuleDistance(PX, PY, AX, AY, BX, BY, R); }, Colour);
  }
};

// A ball lit from the upper left, with a dark outline.
TShader Ball(float X, float Y, float R, TRGBA Light, TRGBA Dark, float Scale) {
  return [=](float PX, float PY) {
    float NX = (PX / Scale - X) / R + 0.38f, NY = (PY / Scale - Y) / R + 0.42f;
    float T = Clamp01(std::sqrt(NX * NX + NY * NY) / 1.45f);
    return MixRGBA(Light, Dark, T * T);
  };
}

const TRGBA Outline = MakeRGBA(0x5E3214);
}  // namespace

TCanvas DrawPelloranthFrame(int Frame, int Magnify) {
  const float Scale = float(Supersample * Magnify);
  TCanvas Big(Screen::FrameWidth * int(Scale), Screen::FrameHeight * int(Scale));
  TPen P{Big, Scale};
  const float T = float(Frame) / Screen::FrameCount;
  const float Ground = 28.5f;
  const int Segments = 5;
  const float Radius[Segments] = {3.9f, 4.5f, 4.9f, 5.2f, 5.4f};
  const float BaseX[Segments] = {8.0f, 12.6f, 17.6f, 22.8f, 28.0f};
  float SX[Segments], SY[Segments];
  for (int I = 0; I < Segments; ++I) {
    // The hump: a lift that runs forward along the body once per cycle.
    float Phase = 2 * Pi * (T - 0.14f * float(I));
    float Lift = std::pow(std::max(0.0f, std::sin(Phase)), 2.0f);
    SY[I] = Ground - Radius[I] - 4.4f * Lift;
    SX[I] = BaseX[I] + 1.2f * std::sin(Phase + 0.8f) - 0.6f;
  }
  const float HX = 34.6f + 0.5f * std::sin(2 * Pi * T + 0.5f), HR = 7.2f;
  const float HY = Ground - HR - 1.6f - 0.9f * std::sin(2 * Pi * T - 0.9f);

  // Little feet under each segment, lifted with it.
  for (int I = 0; I < Segments; ++I) {
    float FY = std::min(Ground - 0.6f, SY[I] + Radius[I] + 0.6f);
    P.Line(SX[I] - 1.3f, FY - 1.0f, SX[I] - 1.6f, FY, 1.0f, Outline);
    P.Line(SX[I] + 1.3f, FY - 1.0f, SX[I] + 1.1f, FY, 1.0f, Outline);
  }
  // Body, tail first so that each segment overlaps the one behind it.
  const TRGBA BodyLight = MakeRGBA(0xFFE58A), BodyDark = MakeRGBA(0xE8862C);
  for (int I = 0; I < Segments; ++I) {
    P.Circle(SX[I], SY[I], Radius[I] + 0.8f, Outline);
    P.Circle(SX[I], SY[I], Radius[I], Ball(SX[I], SY[I], Radius[I], BodyLight, BodyDark, Scale));
    // A pale spot on each segment's back.
    P.Ellipse(SX[I] - 0.6f, SY[I] - Radius[I] * 0.45f, Radius[I] * 0.38f, Radius[I] * 0.26f, MakeRGBA(0xFFF7D8, 0.85f));
  }
  // Antennae, swaying a little.
  float Sway = 0.8f * std::sin(2 * Pi * T);
  const TRGBA Tip = MakeRGBA(0xFF6F8A);
  P.Line(HX - 1.5f, HY - HR + 1.5f, HX - 3.6f + Sway, HY - HR - 4.6f, 0.55f, Outline);
  P.Line(HX + 2.0f, HY - HR + 1.5f, HX + 3.6f + Sway, HY - HR - 4.2f, 0.55f, Outline);
  P.Circle(HX - 3.6f + Sway, HY - HR - 4.6f, 1.35f, Outline);
  P.Circle(HX - 3.6f + Sway, HY - HR - 4.6f, 0.9f, Tip);
  P.Circle(HX + 3.6f + Sway, HY - HR - 4.2f, 1.35f, Outline);
  P.Circle(HX + 3.6f + Sway, HY - HR - 4.2f, 0.9f, Tip);
  // Head.
  P.Circle(HX, HY, HR + 0.8f, Outline);
  P.Circle(HX, HY, HR, Ball(HX, HY, HR, MakeRGBA(0xFFEAA0), MakeRGBA(0xF09A38), Scale));
  // Eyes: the near one large, the far one peeking out.
  P.Ellipse(HX - 0.4f, HY - 1.6f, 1.7f, 2.2f, MakeRGBA(0x2A1608));
  P.Ellipse(HX + 3.3f, HY - 1.4f, 2.2f, 2.6f, MakeRGBA(0x2A1608));
  P.Circle(HX + 3.9f, HY - 2.3f, 0.85f, MakeRGBA(0xFFFFFF));
  P.Circle(HX + 0.1f, HY - 2.4f, 0.6f, MakeRGBA(0xFFFFFF));
  // Cheek and smile.
  P.Ellipse(HX + 4.1f, HY + 2.4f, 1.6f, 1.0f, MakeRGBA(0xFF7F8F, 0.7f));
  {
    float CX = HX + 2.2f, CY = HY + 1.2f, R = 2.0f;
    float X = CX * Scale, Y = CY * Scale, RR = R * Scale;
    Big.Fill(X - RR - 4, Y - 2, X + RR + 4, Y + RR + 4,
             [=](float PX, float PY) {
               float D = std::fabs(CircleDistance(PX, PY, X, Y, RR)) - 0.45f * Scale;
               return PY < Y + 0.25f * RR ? std::max(D, (Y + 0.25f * RR - PY)) : D;
             },
             Outline);
  }
  return Big.Reduced(Supersample);
}

TCanvas DrawPelloranthSheet(bool FacingLeft) {
  TCanvas Sheet(Screen::FrameWidth * Screen::FrameCount, Screen::FrameHeight);
  for (int F = 0; F < Screen::FrameCount; ++F) {
    TCanvas Frame = DrawPelloranthFrame(F);
    Sheet.Draw(FacingLeft ? Frame.Mirrored() : Frame, F * Screen::FrameWidth, 0);
  }
  return Sheet;
}
