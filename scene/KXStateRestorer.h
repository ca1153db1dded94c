// The scene's state restorer: tables for recording device render states and
// texture-stage states so that they could be put back later. The scene creates
// and clears it; nothing records into it or restores from it yet, so only its
// storage and its clearing exist. Needs nothing of the device beyond a reference.
#pragma once
#include <cstdint>

class TGXQuoxa;

// One group of states over a number of stages: the values, a set of flags (bit n
// for state n, 256 bits per stage), a second value table and a count per stage.
template <int ValueCount, int StageCount>
struct TKXStateGroup {
  uint32_t Values[StageCount][ValueCount];
  uint32_t Flags[StageCount][256 / 32];
  uint32_t Saved[StageCount][ValueCount];
  int32_t Count[StageCount];
};

class TKXStateRestorer {
public:
  explicit TKXStateRestorer(TGXQuoxa* Quoxa);
  // Empties the flag sets and counts of the render-state group and of the first
  // stage group; the value tables and the second stage group are kept.
  void Clear();

  TGXQuoxa* Quoxa;  // not owned
  TKXStateGroup<256, 1> RenderStates{};
  TKXStateGroup<64, 8> FirstStages{};
  TKXStateGroup<64, 8> SecondStages{};
};
