// The whole state of the idiom game: the 9 x 9 board of leaves, the characters'
// flights, the idiom pool with its used flags, the path, the counters and flags
// of the crawling. Plain data, owned by the saver and read by its drawing.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "saver/BuiltinJukugo.h"
#include "saver/JukugoEntry.h"

constexpr int32_t BoardSize = 9;
constexpr int32_t IdiomsPerBoard = 20;
constexpr int32_t TopSlotCount = 4;

// One leaf of the board.
struct TMap {
  std::u16string Ch;     // the character lying here (one code unit), empty when none
  uint32_t X = 0;        // screen position of the leaf's top-left corner
  uint32_t Y = 0;
  int32_t Mark = 0;      // flood and search scratch: -1 not met, 1 empty reached, 0 occupied met
  int32_t IdiomNo = 0;   // board slot of the idiom laid here, -1 on the start leaf
  int32_t CharPos = 0;   // 1 to 4 within that idiom
};

// Where a leaf's character is drawn, and its flight to a top slot.
struct TFlyChar {
  int32_t X = 0;
  int32_t Y = 0;
  int32_t DX = 0;   // added in each frame while flying
  int32_t DY = 0;
  int32_t Slot = 0; // -1 at rest, else the top slot it flies to
};

struct TPoint32 {
  int32_t X = 0;
  int32_t Y = 0;
};

struct TGameState {
  TMap Board[BoardSize][BoardSize];
  TFlyChar Flights[BoardSize][BoardSize];
  int32_t PelloranthRow = 0, PelloranthCol = 0;
  int32_t Facing = 0;     // 0 right, 1 left
  int32_t AnimFrame = 0;  // advanced by the drawing

  bool BuiltinUsed[BuiltinJukugoCount] = {};
  int32_t BuiltinUsedCount = 0;
  std::vector<TJukugoEntry> AddedJukugo;
  int32_t AddedCount = 0;
  std::vector<bool> AddedUsed;
  int32_t AddedUsedCount = 0;
  bool PreferAdded = false;

  std::u16string SlotText[IdiomsPerBoard];
  int32_t SlotIndex[IdiomsPerBoard] = {};
  int32_t TargetRow = 0, TargetCol = 0;

  std::vector<int32_t> PathRow, PathCol;
  int32_t PathLen = 0;
  bool PathFound = false;
  int32_t PathPos = 0;

  int32_t Collected = 0;
  TPoint32 TopPos[TopSlotCount];
  bool Arrived[TopSlotCount] = {};
  int32_t CompletedCount = 0;
  bool IdiomComplete = false;
  bool BoardDone = false;
  bool StepDue = false;
  int32_t ShownIndex = 0;
  bool ImiTwoLines = false;
  bool ShowTarget = false, MeaningFirst = false;

  uint32_t StepTime = 0;
  int32_t StepInterval = 0, WaitInterval = 0;

  // The data folder, with its trailing delimiter: where the sound lies.
  std::string DataFolder;

  // The idiom of an index of the pool: 0 to 169 built in, 170 + k added entry k.
  const TJukugoEntry& Idiom(int32_t Index) const {
    return Index < BuiltinJukugoCount ? BuiltinJukugo[Index] : AddedJukugo[size_t(Index - BuiltinJukugoCount)];
  }
};
