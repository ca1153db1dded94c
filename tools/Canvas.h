// Floating-point drawing surface of the data generator: straight-alpha colours,
// shapes given as signed distance functions so that every edge is anti-aliased.
// Build-time only; nothing of the system draws through it.
#pragma once
#include <cstdint>
#include <functional>
#include <vector>

struct TRGBA {
  float R = 0, G = 0, B = 0, A = 0;
};

TRGBA MakeRGBA(uint32_t RGB, float A = 1.0f);   // from 0xRRGGBB
TRGBA MixRGBA(const TRGBA& X, const TRGBA& Y, float T);

// Distance of a point to a shape: negative inside, in pixels.
using TDistance = std::function<float(float X, float Y)>;
// Colour of a shape at a point (the coverage multiplies its alpha).
using TShader = std::function<TRGBA(float X, float Y)>;

struct TPoint2 {
  float X, Y;
};

class TCanvas {
public:
  TCanvas(int Width, int Height, TRGBA Fill = TRGBA{});
  int Width() const { return FWidth; }
  int Height() const { return FHeight; }
  TRGBA& At(int X, int Y) { return FPixels[size_t(Y) * FWidth + X]; }
  const TRGBA& At(int X, int Y) const { return FPixels[size_t(Y) * FWidth + X]; }

  // Composites C over the pixel with the given coverage (0..1).
  void Blend(int X, int Y, const TRGBA& C, float Coverage);
  // Fills the shape within the box [X0, X1) x [Y0, Y1); pixel centres are sampled.
  void Fill(float X0, float Y0, float X1, float Y1, const TDistance& Shape, const TShader& Shade);
  void Fill(float X0, float Y0, float X1, float Y1, const TDistance& Shape, const TRGBA& Colour);
  // Every pixel through a shader (backgrounds).
  void Paint(const TShader& Shade);
  // Draws Source with its top-left corner at (X, Y), composited over.
  void Draw(const TCanvas& Source, int X, int Y);
  // Draws the part (SX, SY, W, H) of Source at (X, Y).
  void Draw(const TCanvas& Source, int SX, int SY, int W, int H, int X, int Y);
  // Mirror image, left to right.
  TCanvas Mirrored() const;
  // Box-filtered reduction by an integer factor.
  TCanvas Reduced(int Factor) const;

private:
  int FWidth, FHeight;
  std::vector<TRGBA> FPixels;
};

// Distance functions of the shapes the pictures are built from.
float CircleDistance(float X, float Y, float CX, float CY, float R);
float EllipseDistance(float X, float Y, float CX, float CY, float RX, float RY);
float CapsuleDistance(float X, float Y, float AX, float AY, float BX, float BY, float R);
float RoundRectDistance(float X, float Y, float X0, float Y0, float X1, float Y1, float R);
float PolygonDistance(float X, float Y, const std::vector<TPoint2>& Polygon);
inline float Coverage(float Distance) { return Distance <= -0.5f ? 1.0f : Distance >= 0.5f ? 0.0f : 0.5f - Distance; }
float Clamp01(float V);
float SmoothStep(float E0, float E1, float V);
