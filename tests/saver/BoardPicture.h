// Boards for tests drawn as nine lines of nine leaves: '.' empty, '#' occupied,
// 'P' the pelloranth's (empty) leaf, 'T' the target (occupied).
#pragma once
#include <string>
#include <utility>
#include <vector>

#include "saver/PelloranthGame.h"

inline void DrawBoard(TPelloranthGame& Game, const std::vector<std::string>& Lines) {
  for (int32_t r = 0; r < BoardSize; ++r)
    for (int32_t c = 0; c < BoardSize; ++c) {
      const char k = Lines[size_t(r)][size_t(c)];
      Game.Board[r][c].Ch = (k == '#' || k == 'T') ? u"字" : u"";
      if (k == 'P') Game.PelloranthRow = r, Game.PelloranthCol = c;
      if (k == 'T') Game.TargetRow = r, Game.TargetCol = c;
    }
}

inline std::vector<std::pair<int32_t, int32_t>> PathOf(const TPelloranthGame& Game) {
  std::vector<std::pair<int32_t, int32_t>> path;
  for (int32_t i = 0; i < Game.PathLen; ++i) path.emplace_back(Game.PathRow[size_t(i)], Game.PathCol[size_t(i)]);
  return path;
}

// What every finished path must be: from the pelloranth's leaf to the target
// through neighbours, no leaf twice, every leaf but the last empty.
inline std::string PathFault(const TPelloranthGame& Game, int32_t StartRow, int32_t StartCol) {
  const auto path = PathOf(Game);
  if (!Game.PathFound) return "no path found";
  if (Game.PathRow.size() != size_t(Game.PathLen) || Game.PathCol.size() != size_t(Game.PathLen))
    return "arrays and length differ";
  if (path.size() < 2 || path.front() != std::make_pair(StartRow, StartCol)) return "does not start on the pelloranth";
  if (path.back() != std::make_pair(Game.TargetRow, Game.TargetCol)) return "does not end on the target";
  for (size_t i = 0; i < path.size(); ++i) {
    const auto [r, c] = path[i];
    if (i + 1 < path.size() && !Game.Board[r][c].Ch.empty()) return "passes an occupied leaf";
    if (i > 0 && std::abs(r - path[i - 1].first) + std::abs(c - path[i - 1].second) != 1) return "jumps";
    for (size_t j = 0; j < i; ++j)
      if (path[j] == path[i]) return "repeats a leaf";
  }
  return "";
}
