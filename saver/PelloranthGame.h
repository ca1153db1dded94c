// The idiom game as plain logic over TGameState: laying twenty idioms on the
// board, searching the pelloranth's path, crawling, collecting and completing.
// It reaches the screen, the sound, the clock and the random generator only
// through TGameHost. Placement, path search and crawling live in their own
// source files.
#pragma once
#include <cstdint>
#include <string>

#include "saver/GameHost.h"
#include "saver/GameState.h"

// The pause, in milliseconds, from setting up a board to its first crawl step's
// clock base; the step itself follows StepInterval later.
constexpr uint32_t BoardStartPause = 3000;

class TPelloranthGame : public TGameState {
public:
  explicit TPelloranthGame(TGameHost& Host) : FHost(Host) {}

  // Leaf positions from the leaf picture's size, the top slots and the intervals
  // and display options the saver has before its settings are read.
  void SetBoardGeometry(int32_t LeafWidth, int32_t LeafHeight);
  // Reads the added-idioms file of DataFolder into the pool.
  void LoadAddedWords();

  // Board
  void ClearBoard();
  void PlaceIdioms(int32_t Count);
  // PlaceIdioms(20), the first target (slot 19, its first character), the search.
  void SetUpBoard();
  bool AllEmptyReachable(int32_t Row, int32_t Col);
  bool IsReachable(int32_t FromRow, int32_t FromCol, int32_t ToRow, int32_t ToCol);
  void FloodNeighbours(int32_t Row, int32_t Col);
  void FloodCell(int32_t Row, int32_t Col);

  // Path search
  void StartPathSearch();
  void FindPath(int32_t Row, int32_t Col);
  void TryDown(int32_t Row, int32_t Col);
  void TryUp(int32_t Row, int32_t Col);
  void TryRight(int32_t Row, int32_t Col);
  void TryLeft(int32_t Row, int32_t Col);
  void TruncatePath(int32_t Row, int32_t Col);
  void StepInto(int32_t Row, int32_t Col);

  // Crawling
  void StepPelloranth();
  void CollectChar();
  void NextTarget();
  void MoveFlyingChars();
  void ShowMeaning(int32_t Slot);
  // The step clock of the frame loop: when due, makes a crawl step due, sets up
  // a new board after a finished one, and runs StepPelloranth.
  void StepClock();

private:
  bool IsEmpty(int32_t Row, int32_t Col) const { return Board[Row][Col].Ch.empty(); }
  static bool OnBoard(int32_t Row, int32_t Col) { return Row >= 0 && Row < BoardSize && Col >= 0 && Col < BoardSize; }
  void AppendPath(int32_t Row, int32_t Col);
  void ResetMarks();
  // The straight run from (Row, Col) to the target along its row or column, when
  // only empty leaves lie between: appends it and ends the search.
  bool RunStraight(int32_t Row, int32_t Col, bool AlongRow);
  // The leaf laid for (IdiomNo, CharPos), scanning row-major; the last match wins.
  void FindLeaf(int32_t IdiomNo, int32_t CharPos, int32_t& Row, int32_t& Col) const;
  void ChooseIdioms(int32_t Count);

  TGameHost& FHost;
};
