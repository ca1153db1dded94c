/*
 * Sums two decaying bell notes into a double-precision mix, fades and clips it, then scales it to
 * 16-bit samples. EncodeWAV separately wraps any sample vector in a 44-byte RIFF header.
 */
#include "tools/ChimeSynth.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr double Pi = 3.14159265358979323846;

// One struck note: a few partials, the higher ones dying faster, with a short
// attack so that the strike does not click.
void AddBell(std::vector<double>& Out, int Rate, double Start, double Freq, double Gain) {
  struct TPartial { double Ratio, Amp, Decay; };
  // Each partial sounds at Freq times Ratio and decays as exp(-Decay*T), so the upper partials
  // fade out well before the fundamental.
  static const TPartial Partials[] = {{1.0, 1.0, 2.6}, {2.0, 0.35, 4.5}, {3.01, 0.12, 7.0}, {4.2, 0.05, 10.0}};
  size_t First = size_t(Start * Rate);
  for (size_t I = First; I < Out.size(); ++I) {
    double T = double(I - First) / Rate;
    // The attack is a linear ramp over 4 ms, which is 88 samples at 22050 Hz.
    double Attack = std::min(1.0, T / 0.004);
    double S = 0;
    for (const TPartial& P : Partials) S += P.Amp * std::exp(-P.Decay * T) * std::sin(2 * Pi * Freq * P.Ratio * T);
    Out[I] += Gain * Attack * S;
  }
}
}  // namespace

std::vector<int16_t> SynthesiseChime(int Rate) {
  // The mix is 1.4 s long. The second note starts at sample 3528 (0.16 s at 22050 Hz), and both
  // notes ring until the end.
  std::vector<double> Mix(size_t(Rate * 1.4), 0.0);
  AddBell(Mix, Rate, 0.00, 1318.51, 0.45);  // E6
  AddBell(Mix, Rate, 0.16, 1046.50, 0.50);  // C6
  std::vector<int16_t> Out(Mix.size());
  for (size_t I = 0; I < Mix.size(); ++I) {
    // Fades the last 50 ms linearly; a sum beyond full scale is clipped before being scaled to
    // 32000.
    double Fade = std::min(1.0, double(Mix.size() - I) / (0.05 * Rate));  // silent last sample
    Out[I] = int16_t(std::lround(std::clamp(Mix[I] * Fade, -1.0, 1.0) * 32000.0));
  }
  return Out;
}

std::vector<uint8_t> EncodeWAV(const std::vector<int16_t>& Samples, int Rate) {
  std::vector<uint8_t> O;
  auto Tag = [&](const char* T) { O.insert(O.end(), T, T + 4); };
  auto Put16 = [&](uint32_t V) { O.push_back(uint8_t(V)); O.push_back(uint8_t(V >> 8)); };
  auto Put32 = [&](uint32_t V) { Put16(V & 0xFFFF); Put16(V >> 16); };
  uint32_t DataBytes = uint32_t(Samples.size() * 2);
  // Fields are little-endian. The RIFF size counts 36 header bytes plus the data, and the fmt
  // chunk declares PCM, mono, 2 bytes per frame and 16 bits.
  Tag("RIFF"); Put32(36 + DataBytes); Tag("WAVE");
  Tag("fmt "); Put32(16); Put16(1); Put16(1); Put32(uint32_t(Rate)); Put32(uint32_t(Rate) * 2); Put16(2); Put16(16);
  Tag("data"); Put32(DataBytes);
  for (int16_t S : Samples) Put16(uint16_t(S));
  return O;
}
