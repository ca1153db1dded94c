// The game on a set-up board: one leaf per crawl step along the path, the
// collection of the character on the target leaf, its nine-frame flight to the
// top, the meaning and the reading of a completed idiom.
#include "saver/AnsiText.h"
#include "saver/Clock.h"
#include "saver/PelloranthGame.h"

namespace {
const char* const CorrectSoundFileName = "seikai.wav";

// A meaning longer than this takes a second line.
constexpr size_t ImiLineLength = 32;
}  // namespace

// Moves one leaf along the path, only once StepClock has set StepDue; a vertical move keeps the
// facing.
void TPelloranthGame::StepPelloranth() {
  if (!StepDue) return;
  if (IdiomComplete) {
    IdiomComplete = false;
    for (bool& a : Arrived) a = false;
  }
  ++PathPos;
  const int32_t row = PathRow[size_t(PathPos)], col = PathCol[size_t(PathPos)];
  if (col > PelloranthCol) Facing = 0;
  if (col < PelloranthCol) Facing = 1;
  PelloranthRow = row;
  PelloranthCol = col;
  // The last path entry is the target; NextTarget then searches a new path from here.
  if (PathPos == PathLen - 1) {
    CollectChar();
    PathPos = 0;
  }
  StepDue = false;
}

void TPelloranthGame::CollectChar() {
  PathFound = false;
  TMap& leaf = Board[PelloranthRow][PelloranthCol];
  FHost.SetTextTexture({tkBigCharTex, Collected}, UnicodeToAnsi(leaf.Ch), twBigWriter);
  leaf.Ch.clear();
  // A leaf at (400, 300) bound for a slot at (80, 20) moves by -40 and -35 per frame.
  TFlyChar& f = Flights[PelloranthRow][PelloranthCol];
  f.Slot = Collected;
  // Signed differences; C++ division truncates toward zero.
  f.DX = (TopPos[Collected].X - int32_t(leaf.X)) / 8;
  f.DY = (TopPos[Collected].Y - int32_t(leaf.Y)) / 8;
  NextTarget();
}

void TPelloranthGame::NextTarget() {
  const TMap& leaf = Board[PelloranthRow][PelloranthCol];
  ++Collected;
  // The next character of the idiom: CharPos 4 wraps to 1, and n moves to the next idiom when this
  // one is done.
  const int32_t p = leaf.CharPos == 4 ? 1 : leaf.CharPos + 1;
  int32_t n = leaf.IdiomNo;
  if (Collected == TopSlotCount) {
    IdiomComplete = true;
    ++CompletedCount;
    Collected = 0;
    // Idioms are taken from slot 19 downward, so the twentieth completion leaves n alone and ends
    // the board.
    if (CompletedCount < IdiomsPerBoard) --n;
    // The next step comes WaitInterval plus StepInterval after now.
    StepTime = FHost.TimeGetTime() + uint32_t(WaitInterval);
  }
  if (CompletedCount == IdiomsPerBoard) {
    BoardDone = true;
    return;
  }
  FindLeaf(n, p, TargetRow, TargetCol);
  StartPathSearch();
}

void TPelloranthGame::MoveFlyingChars() {
  for (int32_t r = 0; r < BoardSize; ++r)
    for (int32_t c = 0; c < BoardSize; ++c) {
      TFlyChar& f = Flights[r][c];
      if (f.Slot < 0) continue;
      f.X += f.DX;
      f.Y += f.DY;
      // Only Y ends a flight: once it reaches or passes the slot's height, X and Y snap to the
      // slot.
      if (f.Y > TopPos[f.Slot].Y) continue;
      f.DX = 0;
      f.DY = 0;
      f.X = TopPos[f.Slot].X;
      f.Y = TopPos[f.Slot].Y;
      Arrived[f.Slot] = true;
      const int32_t slot = Board[r][c].IdiomNo;
      ShownIndex = SlotIndex[slot];
      // With MeaningFirst the meaning shows as slot 0 lands, else when the last slot of a
      // completed idiom lands.
      if (MeaningFirst && f.Slot == 0) ShowMeaning(slot);
      if (IdiomComplete && f.Slot == TopSlotCount - 1) {
        FHost.PlaySound(DataFolder + CorrectSoundFileName);
        FHost.SetTextTexture({tkYomiTex, 0}, UnicodeToAnsi(Idiom(ShownIndex).Yomi), twInfoWriter);
        FHost.RenderFrame();
        if (!MeaningFirst) ShowMeaning(slot);
      }
      f.Slot = -1;
    }
}

// Splits at 32 UTF-16 code units before conversion: a 40-unit meaning gives lines of 32 and 8.
void TPelloranthGame::ShowMeaning(int32_t Slot) {
  const std::u16string& m = Idiom(SlotIndex[Slot]).Imi;
  if (m.size() > ImiLineLength) {
    ImiTwoLines = true;
    FHost.SetTextTexture({tkImiTex, 0}, UnicodeToAnsi(m.substr(0, ImiLineLength)), twInfoWriter);
    FHost.SetTextTexture({tkImiTex, 1}, UnicodeToAnsi(m.substr(ImiLineLength)), twInfoWriter);
  } else {
    ImiTwoLines = false;
    FHost.SetTextTexture({tkImiTex, 0}, UnicodeToAnsi(m), twInfoWriter);
  }
}

void TPelloranthGame::StepClock() {
  if (!ClockDue(FHost.TimeGetTime(), StepTime, StepInterval)) return;
  StepTime = FHost.TimeGetTime();
  if (PathFound) StepDue = true;
  // StepDue is cleared so the StepPelloranth call below returns at once; the new board's first
  // step waits BoardStartPause plus StepInterval.
  if (BoardDone) {
    ClearBoard();
    SetUpBoard();
    StepTime = FHost.TimeGetTime() + BoardStartPause;
    StepDue = false;
    FHost.NewBoardWallpaper();
    BoardDone = false;
  }
  StepPelloranth();
}
