// The correct-answer chime: two bell-like notes, synthesised as 16-bit mono PCM
// and wrapped in a RIFF WAVE file.
#pragma once
#include <cstdint>
#include <vector>

std::vector<int16_t> SynthesiseChime(int SampleRate);
std::vector<uint8_t> EncodeWAV(const std::vector<int16_t>& Samples, int SampleRate);
