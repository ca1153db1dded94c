/*
 * Creates the state restorer and empties its recorded-state flags and counts.
 */
#include "scene/KXStateRestorer.h"

#include <cstring>

TKXStateRestorer::TKXStateRestorer(TGXQuoxa* Quoxa) : Quoxa(Quoxa) { Clear(); }

void TKXStateRestorer::Clear() {
  std::memset(RenderStates.Flags, 0, sizeof RenderStates.Flags);
  RenderStates.Count[0] = 0;
  // Each of the eight stages of the first group is emptied.
  for (int Stage = 0; Stage < 8; ++Stage) {
    std::memset(FirstStages.Flags[Stage], 0, sizeof FirstStages.Flags[Stage]);
    FirstStages.Count[Stage] = 0;
  }
}
