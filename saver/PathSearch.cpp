// The pelloranth's way to the target: a depth-first walk over the empty leaves
// that tries the moves toward the target first and finishes with a straight run
// when the target lies behind empty leaves in the same row or column. Dead ends
// are cut off the path as the walk backs out of them.
#include "saver/PelloranthGame.h"

void TPelloranthGame::AppendPath(int32_t Row, int32_t Col) {
  PathRow.push_back(Row);
  PathCol.push_back(Col);
  PathLen = int32_t(PathRow.size());
}

bool TPelloranthGame::RunStraight(int32_t Row, int32_t Col, bool AlongRow) {
  const int32_t from = AlongRow ? Col : Row, to = AlongRow ? TargetCol : TargetRow;
  const int32_t step = from > to ? -1 : 1;
  // Leaves passed are only tested, neither marked nor entered.
  for (int32_t i = from + step; i != to && from != to; i += step)
    if (!IsEmpty(AlongRow ? Row : i, AlongRow ? i : Col)) return false;
  for (int32_t i = from; i != to;) {
    i += step;
    AppendPath(AlongRow ? Row : i, AlongRow ? i : Col);
  }
  PathFound = true;
  return true;
}

void TPelloranthGame::StartPathSearch() {
  PathRow.assign(1, PelloranthRow);
  PathCol.assign(1, PelloranthCol);
  PathLen = 1;
  ResetMarks();
  Board[PelloranthRow][PelloranthCol].Mark = 1;
  PathFound = false;
  FindPath(PelloranthRow, PelloranthCol);
}

void TPelloranthGame::FindPath(int32_t Row, int32_t Col) {
  if (PathFound) return;
  if (Row == TargetRow && RunStraight(Row, Col, true)) return;
  if (Col == TargetCol && RunStraight(Row, Col, false)) return;
  if (PathFound) return;
  if (Row < TargetRow && Col < TargetCol) {
    TryDown(Row, Col); TryRight(Row, Col); TryUp(Row, Col); TryLeft(Row, Col);
  } else if (Row < TargetRow) {
    TryDown(Row, Col); TryLeft(Row, Col); TryUp(Row, Col); TryRight(Row, Col);
  } else if (Col < TargetCol) {
    TryUp(Row, Col); TryRight(Row, Col); TryDown(Row, Col); TryLeft(Row, Col);
  } else {
    TryUp(Row, Col); TryLeft(Row, Col); TryDown(Row, Col); TryRight(Row, Col);
  }
}

void TPelloranthGame::TryDown(int32_t Row, int32_t Col) {
  if (PathFound || Row > 7) return;
  TruncatePath(Row, Col);
  StepInto(Row + 1, Col);
}

void TPelloranthGame::TryUp(int32_t Row, int32_t Col) {
  if (PathFound || Row < 1) return;
  TruncatePath(Row, Col);
  StepInto(Row - 1, Col);
}

void TPelloranthGame::TryRight(int32_t Row, int32_t Col) {
  if (PathFound || Col > 7) return;
  TruncatePath(Row, Col);
  StepInto(Row, Col + 1);
}

void TPelloranthGame::TryLeft(int32_t Row, int32_t Col) {
  if (PathFound || Col < 1) return;
  TruncatePath(Row, Col);
  StepInto(Row, Col - 1);
}

void TPelloranthGame::TruncatePath(int32_t Row, int32_t Col) {
  if (PathRow.back() == Row && PathCol.back() == Col) return;
  for (int32_t i = 0; i < PathLen; ++i)
    if (PathRow[size_t(i)] == Row && PathCol[size_t(i)] == Col) {
      PathLen = i + 1;
      PathRow.resize(size_t(PathLen));
      PathCol.resize(size_t(PathLen));
      return;
    }
}

void TPelloranthGame::StepInto(int32_t Row, int32_t Col) {
  if (!OnBoard(Row, Col)) return;
  TMap& leaf = Board[Row][Col];
  if (leaf.Mark != -1) return;
  if (leaf.Ch.empty()) {
    leaf.Mark = 1;
    AppendPath(Row, Col);
    FindPath(Row, Col);
  } else {
    leaf.Mark = 0;
    if (Row == TargetRow && Col == TargetCol) {
      AppendPath(Row, Col);
      PathFound = true;
    }
  }
}
