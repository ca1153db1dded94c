/*
 * Holds a float RGBA canvas in straight alpha, together with the signed distance functions used to
 * draw on it, which are negative inside and positive outside. Fill samples a shape's distance at
 * each pixel centre, passes it through Coverage, and composites the shader's colour with Blend.
 * Draw copies other canvases through the same Blend. Mirrored and Reduced build new canvases from
 * an existing one.
 */
#include "tools/Canvas.h"

#include <algorithm>
#include <cmath>

TRGBA MakeRGBA(uint32_t RGB, float A) {
  return TRGBA{float((RGB >> 16) & 255) / 255.0f, float((RGB >> 8) & 255) / 255.0f, float(RGB & 255) / 255.0f, A};
}

TRGBA MixRGBA(const TRGBA& X, const TRGBA& Y, float T) {
  // Interpolates all four channels without clamping T: T = 0 gives X, T = 1 gives Y.
  return TRGBA{X.R + (Y.R - X.R) * T, X.G + (Y.G - X.G) * T, X.B + (Y.B - X.B) * T, X.A + (Y.A - X.A) * T};
}

float Clamp01(float V) { return V < 0 ? 0 : V > 1 ? 1 : V; }

// For example, edges 0 and 1 at V = 0.25 give 0.0625 * 2.5 = 0.15625, and V = 0.5 gives 0.5.
float SmoothStep(float E0, float E1, float V) {
  float T = Clamp01((V - E0) / (E1 - E0));
  return T * T * (3 - 2 * T);
}

TCanvas::TCanvas(int Width, int Height, TRGBA Fill)
    : FWidth(Width), FHeight(Height), FPixels(size_t(Width) * Height, Fill) {}

void TCanvas::Blend(int X, int Y, const TRGBA& C, float Coverage) {
  // Points off the canvas are dropped silently, which lets shapes and sprites overhang the edges.
  if (X < 0 || Y < 0 || X >= FWidth || Y >= FHeight) return;
  float SA = Clamp01(C.A * Coverage);
  if (SA <= 0) return;
  TRGBA& D = At(X, Y);
  float OA = SA + D.A * (1 - SA);
  if (OA <= 0) return;
  // Colour is weighted by each side's alpha and divided by OA so the result stays in straight
  // alpha. Half-opaque red over opaque blue gives OA = 1, R = 0.5, B = 0.5.
  D.R = (C.R * SA + D.R * D.A * (1 - SA)) / OA;
  D.G = (C.G * SA + D.G * D.A * (1 - SA)) / OA;
  D.B = (C.B * SA + D.B * D.A * (1 - SA)) / OA;
  D.A = OA;
}

void TCanvas::Fill(float X0, float Y0, float X1, float Y1, const TDistance& Shape, const TShader& Shade) {
  // The box is rounded outward and clamped to the canvas, so partly covered edge pixels are still
  // sampled.
  int IX0 = std::max(0, int(std::floor(X0))), IY0 = std::max(0, int(std::floor(Y0)));
  int IX1 = std::min(FWidth, int(std::ceil(X1))), IY1 = std::min(FHeight, int(std::ceil(Y1)));
  for (int Y = IY0; Y < IY1; ++Y)
    for (int X = IX0; X < IX1; ++X) {
      float PX = X + 0.5f, PY = Y + 0.5f;
      float C = Coverage(Shape(PX, PY));
      if (C > 0) Blend(X, Y, Shade(PX, PY), C);
    }
}

void TCanvas::Fill(float X0, float Y0, float X1, float Y1, const TDistance& Shape, const TRGBA& Colour) {
  Fill(X0, Y0, X1, Y1, Shape, [&](float, float) { return Colour; });
}

// Overwrites every pixel without blending, so it only suits a background that is laid down before
// any drawing.
void TCanvas::Paint(const TShader& Shade) {
  for (int Y = 0; Y < FHeight; ++Y)
    for (int X = 0; X < FWidth; ++X) At(X, Y) = Shade(X + 0.5f, Y + 0.5f);
}

void TCanvas::Draw(const TCanvas& Source, int X, int Y) { Draw(Source, 0, 0, Source.FWidth, Source.FHeight, X, Y); }

void TCanvas::Draw(const TCanvas& Source, int SX, int SY, int W, int H, int X, int Y) {
  for (int J = 0; J < H; ++J)
    for (int I = 0; I < W; ++I) {
      // Only the source rectangle is clipped here. Destination pixels off the canvas are left to
      // Blend to drop.
      if (SX + I < 0 || SY + J < 0 || SX + I >= Source.FWidth || SY + J >= Source.FHeight) continue;
      Blend(X + I, Y + J, Source.At(SX + I, SY + J), 1.0f);
    }
}

TCanvas TCanvas::Mirrored() const {
  TCanvas M(FWidth, FHeight);
  for (int Y = 0; Y < FHeight; ++Y)
    for (int X = 0; X < FWidth; ++X) M.At(FWidth - 1 - X, Y) = At(X, Y);
  return M;
}

TCanvas TCanvas::Reduced(int Factor) const {
  // Integer division drops leftover rows and columns: 81 wide with Factor 2 gives 40.
  TCanvas R(FWidth / Factor, FHeight / Factor);
  for (int Y = 0; Y < R.FHeight; ++Y)
    for (int X = 0; X < R.FWidth; ++X) {
      // Average in premultiplied form so that transparent samples add no colour.
      float SR = 0, SG = 0, SB = 0, SA = 0;
      for (int J = 0; J < Factor; ++J)
        for (int I = 0; I < Factor; ++I) {
          const TRGBA& P = At(X * Factor + I, Y * Factor + J);
          SR += P.R * P.A; SG += P.G * P.A; SB += P.B * P.A; SA += P.A;
        }
      TRGBA& D = R.At(X, Y);
      // One opaque white sample among four with Factor 2 gives A = 0.25 and white colour, not
      // grey. When every sample is transparent, the pixel keeps the colour R was created with.
      D.A = SA / float(Factor * Factor);
      if (SA > 0) { D.R = SR / SA; D.G = SG / SA; D.B = SB / SA; }
    }
  return R;
}

float CircleDistance(float X, float Y, float CX, float CY, float R) { return std::hypot(X - CX, Y - CY) - R; }

float EllipseDistance(float X, float Y, float CX, float CY, float RX, float RY) {
  // Scaled-circle estimate, corrected by the gradient length: close enough for
  // the one-pixel band where coverage is decided.
  float NX = (X - CX) / RX, NY = (Y - CY) / RY;
  float F = std::sqrt(NX * NX + NY * NY);
  // At the centre the gradient is undefined, so the depth to the nearer edge along the shorter
  // axis is returned instead.
  if (F == 0) return -std::min(RX, RY);
  float GX = NX / (RX * F), GY = NY / (RY * F);
  float G = std::sqrt(GX * GX + GY * GY);
  // This is a first-order estimate: the implicit value F - 1 divided by its gradient length. It is
  // exact on the curve and drifts away from it.
  return (F - 1) / G;
}

float CapsuleDistance(float X, float Y, float AX, float AY, float BX, float BY, float R) {
  float PX = X - AX, PY = Y - AY, DX = BX - AX, DY = BY - AY;
  float L = DX * DX + DY * DY;
  // T clamps the projection onto the segment, so ends are rounded. A zero-length segment becomes a
  // circle around A.
  float T = L > 0 ? Clamp01((PX * DX + PY * DY) / L) : 0;
  return std::hypot(PX - DX * T, PY - DY * T) - R;
}

float RoundRectDistance(float X, float Y, float X0, float Y0, float X1, float Y1, float R) {
  float CX = (X0 + X1) / 2, CY = (Y0 + Y1) / 2;
  // Q is the offset from the box shrunk by R on each side. The outer part measures distance to
  // that inner box, and subtracting R restores the rounded corners.
  float QX = std::fabs(X - CX) - ((X1 - X0) / 2 - R), QY = std::fabs(Y - CY) - ((Y1 - Y0) / 2 - R);
  float OX = std::max(QX, 0.0f), OY = std::max(QY, 0.0f);
  return std::hypot(OX, OY) + std::min(std::max(QX, QY), 0.0f) - R;
}

float PolygonDistance(float X, float Y, const std::vector<TPoint2>& P) {
  float Best = 1e30f;
  bool Inside = false;
  // J trails I, so the closing edge from the last point to the first is visited first.
  for (size_t I = 0, J = P.size() - 1; I < P.size(); J = I++) {
    float EX = P[J].X - P[I].X, EY = P[J].Y - P[I].Y;
    float WX = X - P[I].X, WY = Y - P[I].Y;
    float L = EX * EX + EY * EY;
    float T = L > 0 ? Clamp01((WX * EX + WY * EY) / L) : 0;
    Best = std::min(Best, std::hypot(WX - EX * T, WY - EY * T));
    // This is an even-odd crossing test. The division only runs when the edge's endpoints straddle
    // Y, so EY is never zero there.
    if ((P[I].Y > Y) != (P[J].Y > Y) && X < P[I].X + (Y - P[I].Y) * EX / EY) Inside = !Inside;
  }
  return Inside ? -Best : Best;
}
