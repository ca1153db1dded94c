// Deterministic pseudo-random sources of the generator: a small seeded
// generator and smooth value noise. The same seed always gives the same picture.
#pragma once
#include <cstdint>

class TRandom {
public:
  explicit TRandom(uint32_t Seed) : FState(Seed * 2654435761u + 1) {}
  uint32_t Next();
  float Uniform();                     // 0 <= r < 1
  float Range(float Lo, float Hi) { return Lo + (Hi - Lo) * Uniform(); }
  int Below(int N) { return int(Next() % uint32_t(N)); }

private:
  uint32_t FState;
};

float HashNoise(int X, int Y, uint32_t Seed);               // 0..1 per lattice point
float ValueNoise(float X, float Y, uint32_t Seed);          // smooth, 0..1
float FractalNoise(float X, float Y, int Octaves, uint32_t Seed);  // 0..1
