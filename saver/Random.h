// The run time's pseudo-random generator: a 32-bit linear congruential
// sequence, seeded once, whose draw Random(N) scales the next state to 0..N-1.
// Its exact sequence lets a fixed seed replay a whole game.
#pragma once
#include <cstdint>

class TRandom {
public:
  explicit TRandom(uint32_t Seed = 0) : RandSeed(Seed) {}
  void Randomize(uint32_t Seed) { RandSeed = Seed; }
  // 0 <= result < Range; 0 when Range is 0 or less.
  int32_t Random(int32_t Range) {
    RandSeed = RandSeed * 0x08088405u + 1u;
    if (Range <= 0) return 0;
    return int32_t((uint64_t(RandSeed) * uint32_t(Range)) >> 32);
  }
  uint32_t RandSeed;
};
