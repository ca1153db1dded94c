/*
 * Provides deterministic noise: a seeded xorshift32 stream, a stateless integer hash per lattice
 * point, and smooth value noise interpolated between hashed corners, which is summed over octaves
 * for fractal noise.
 */
#include "tools/Noise.h"

#include <cmath>

uint32_t TRandom::Next() {
  // xorshift32: small, fast and the same on every compiler.
  FState ^= FState << 13;
  FState ^= FState >> 17;
  FState ^= FState << 5;
  return FState;
}

// The top 24 bits divided by 2^24 give a float in [0, 1) that is exactly representable.
float TRandom::Uniform() { return float(Next() >> 8) / 16777216.0f; }

float HashNoise(int X, int Y, uint32_t Seed) {
  uint32_t H = uint32_t(X) * 374761393u + uint32_t(Y) * 668265263u + Seed * 2246822519u;
  H = (H ^ (H >> 13)) * 1274126177u;
  H ^= H >> 16;
  // Dividing by 2^24 - 1 means that, unlike Uniform, this value can reach 1.
  return float(H & 0xFFFFFF) / 16777215.0f;
}

float ValueNoise(float X, float Y, uint32_t Seed) {
  int IX = int(std::floor(X)), IY = int(std::floor(Y));
  float FX = X - IX, FY = Y - IY;
  // Smoothstep weights: FX = 0.5 gives 0.5, and the slope is zero at 0 and 1, so neighbouring
  // cells join without creases.
  float SX = FX * FX * (3 - 2 * FX), SY = FY * FY * (3 - 2 * FY);
  float A = HashNoise(IX, IY, Seed), B = HashNoise(IX + 1, IY, Seed);
  float C = HashNoise(IX, IY + 1, Seed), D = HashNoise(IX + 1, IY + 1, Seed);
  return (A + (B - A) * SX) + ((C + (D - C) * SX) - (A + (B - A) * SX)) * SY;
}

float FractalNoise(float X, float Y, int Octaves, uint32_t Seed) {
  float Sum = 0, Amp = 0.5f, Norm = 0;
  for (int O = 0; O < Octaves; ++O) {
    Sum += ValueNoise(X, Y, Seed + uint32_t(O) * 131u) * Amp;
    Norm += Amp;
    // Each octave raises the frequency 2.03 times and halves the weight. Dividing by the sum of
    // the weights (0.875 for three octaves) keeps the result in 0..1.
    X *= 2.03f; Y *= 2.03f; Amp *= 0.5f;
  }
  return Sum / Norm;
}
