// The board: choosing twenty idioms, laying their characters so that the empty
// leaves always stay connected, and the flood fill that tests it.
#include "saver/AddedWords.h"
#include "saver/AnsiText.h"
#include "saver/PelloranthGame.h"

// Lays the leaves out on a grid with no idiom on them and sets each flight on its leaf. For
// example, with LeafWidth 40 the leaf of column 2 gets X = (40 + 10) * 2 + 73 = 173, and rows lie
// LeafHeight + 6 apart from Y 129.
void TPelloranthGame::SetBoardGeometry(int32_t LeafWidth, int32_t LeafHeight) {
  for (int32_t r = 0; r < BoardSize; ++r)
    for (int32_t c = 0; c < BoardSize; ++c) {
      TMap& leaf = Board[r][c];
      leaf.X = uint32_t((LeafWidth + 10) * c + 73);
      leaf.Y = uint32_t((LeafHeight + 6) * r + 129);
      leaf.IdiomNo = -1;
      TFlyChar& f = Flights[r][c];
      // A flight rests 9 right of and 4 below its leaf's corner; ClearBoard puts it back at the
      // same place.
      f.X = int32_t(leaf.X) + 9;
      f.Y = int32_t(leaf.Y) + 4;
      f.Slot = -1;
    }
  for (int32_t k = 0; k < TopSlotCount; ++k) TopPos[k] = {20 + 50 * k, 20};
  StepInterval = 700;
  WaitInterval = 3000;
  ShowTarget = true;
  MeaningFirst = true;
}

// AddedUsed is resized to the new list with every mark cleared, so ChooseIdioms can index it by
// AddedJukugo's positions.
void TPelloranthGame::LoadAddedWords() {
  AddedJukugo = ReadAddedWords(DataFolder + AddedWordsFileName);
  AddedCount = int32_t(AddedJukugo.size());
  AddedUsed.assign(AddedJukugo.size(), false);
  AddedUsedCount = 0;
}

// Leaves keep their IdiomNo and CharPos here; PlaceIdioms sets them again on each leaf it fills
// and sets IdiomNo to -1 on the leaves left empty.
void TPelloranthGame::ClearBoard() {
  IdiomComplete = false;
  for (int32_t r = 0; r < BoardSize; ++r)
    for (int32_t c = 0; c < BoardSize; ++c) {
      Board[r][c].Ch.clear();
      Flights[r][c].X = int32_t(Board[r][c].X) + 9;
      Flights[r][c].Y = int32_t(Board[r][c].Y) + 4;
      Flights[r][c].Slot = -1;
    }
  for (bool& a : Arrived) a = false;
  CompletedCount = 0;
  Collected = 0;
  ShownIndex = -1;
}

void TPelloranthGame::ChooseIdioms(int32_t Count) {
  // When fewer than Count unused idioms remain, both lists are freed again. For example, 10 added
  // and 500 built-in with 495 used leaves 15, fewer than 20, so every mark is cleared.
  if (AddedCount + BuiltinJukugoCount - (BuiltinUsedCount + AddedUsedCount) < Count) {
    for (bool& u : BuiltinUsed) u = false;
    AddedUsed.assign(AddedUsed.size(), false);
    BuiltinUsedCount = 0;
    AddedUsedCount = 0;
  }
  for (int32_t k = 0; k < Count; ++k) {
    for (;;) {
      // A draw below BuiltinJukugoCount names a built-in idiom and the rest name added idiom i -
      // BuiltinJukugoCount; SlotIndex keeps this combined index, and used idioms are drawn again.
      int32_t i = PreferAdded ? FHost.Random(AddedCount) + BuiltinJukugoCount
                              : FHost.Random(AddedCount + BuiltinJukugoCount);
      if (i < BuiltinJukugoCount) {
        if (BuiltinUsed[i]) continue;
        SlotText[k] = BuiltinJukugo[i].Jukugo;
        SlotIndex[k] = i;
        BuiltinUsed[i] = true;
        ++BuiltinUsedCount;
        break;
      }
      const size_t a = size_t(i - BuiltinJukugoCount);
      if (AddedUsed[a]) continue;
      SlotText[k] = AddedJukugo[a].Jukugo;
      SlotIndex[k] = i;
      AddedUsed[a] = true;
      ++AddedUsedCount;
      // After the last added idiom is used, draws cover the whole combined range again.
      if (AddedUsedCount >= AddedCount) PreferAdded = false;
      break;
    }
  }
}

// Each idiom's characters 4 down to 1 go on random empty leaves, retried until the filled leaf has
// an empty neighbour from which every other empty leaf is still reached.
void TPelloranthGame::PlaceIdioms(int32_t Count) {
  ChooseIdioms(Count);
  for (int32_t k = 0; k < Count; ++k)
    for (int32_t p = 4; p >= 1; --p) {
      for (;;) {
        const int32_t row = FHost.Random(BoardSize);
        const int32_t col = FHost.Random(BoardSize);
        TMap& leaf = Board[row][col];
        if (!leaf.Ch.empty()) continue;
        leaf.Ch = SlotText[k].substr(size_t(p - 1), 1);
        // The first empty neighbour, above, below, left, right: any of them
        // answers alike, since the test is whether all empty leaves connect.
        int32_t nr = -1, nc = -1;
        if (row >= 1 && IsEmpty(row - 1, col)) nr = row - 1, nc = col;
        else if (row <= 7 && IsEmpty(row + 1, col)) nr = row + 1, nc = col;
        else if (col >= 1 && IsEmpty(row, col - 1)) nr = row, nc = col - 1;
        else if (col <= 7 && IsEmpty(row, col + 1)) nr = row, nc = col + 1;
        if (nr < 0 || !AllEmptyReachable(nr, nc)) {
          leaf.Ch.clear();
          continue;
        }
        leaf.IdiomNo = k;
        leaf.CharPos = p;
        // The texture index row * BoardSize + col is split back into row and column by TextureOf.
        FHost.SetTextTexture({tkCharTex, row * BoardSize + col}, UnicodeToAnsi(leaf.Ch), twCharWriter);
        break;
      }
    }
  // Later empty leaves overwrite it, so the pelloranth starts on the last empty leaf in row order.
  for (int32_t r = 0; r < BoardSize; ++r)
    for (int32_t c = 0; c < BoardSize; ++c)
      if (IsEmpty(r, c)) {
        Board[r][c].IdiomNo = -1;
        PelloranthRow = r;
        PelloranthCol = c;
      }
}

// When several leaves match, the last one found wins; when none does, Row and Col are left as they
// were.
void TPelloranthGame::FindLeaf(int32_t IdiomNo, int32_t CharPos, int32_t& Row, int32_t& Col) const {
  for (int32_t r = 0; r < BoardSize; ++r)
    for (int32_t c = 0; c < BoardSize; ++c)
      if (Board[r][c].IdiomNo == IdiomNo && Board[r][c].CharPos == CharPos) {
        Row = r;
        Col = c;
      }
}

void TPelloranthGame::ResetMarks() {
  for (auto& row : Board)
    for (TMap& leaf : row) leaf.Mark = -1;
}

void TPelloranthGame::SetUpBoard() {
  PlaceIdioms(IdiomsPerBoard);
  FindLeaf(IdiomsPerBoard - 1, 1, TargetRow, TargetCol);
  StartPathSearch();
}

// After the flood, the start and every empty leaf reached hold 1, filled leaves met at its edge
// hold 0, and leaves not met hold -1.
bool TPelloranthGame::IsReachable(int32_t FromRow, int32_t FromCol, int32_t ToRow, int32_t ToCol) {
  ResetMarks();
  Board[FromRow][FromCol].Mark = 1;
  FloodNeighbours(FromRow, FromCol);
  return Board[ToRow][ToCol].Mark == 1;
}

void TPelloranthGame::FloodNeighbours(int32_t Row, int32_t Col) {
  FloodCell(Row - 1, Col);
  FloodCell(Row + 1, Col);
  FloodCell(Row, Col - 1);
  FloodCell(Row, Col + 1);
}

void TPelloranthGame::FloodCell(int32_t Row, int32_t Col) {
  if (!OnBoard(Row, Col)) return;
  TMap& leaf = Board[Row][Col];
  if (leaf.Mark != -1) return;
  if (leaf.Ch.empty()) {
    leaf.Mark = 1;
    FloodNeighbours(Row, Col);
  } else {
    leaf.Mark = 0;
  }
}

bool TPelloranthGame::AllEmptyReachable(int32_t Row, int32_t Col) {
  // Every flood from (Row, Col) marks the same leaves, so one flood answers for
  // all of them; it runs only when there is some other empty leaf, as a flood
  // per leaf would.
  bool flooded = false;
  for (int32_t i = 0; i < BoardSize; ++i)
    for (int32_t j = 0; j < BoardSize; ++j) {
      if ((i == Row && j == Col) || !IsEmpty(i, j)) continue;
      if (!flooded) {
        IsReachable(Row, Col, i, j);
        flooded = true;
      }
      if (Board[i][j].Mark != 1) return false;
    }
  // Also true when no other leaf is empty, with no flood run.
  return true;
}
