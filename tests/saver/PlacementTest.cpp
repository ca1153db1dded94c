/*
 * Tests how the game lays idioms on the board and how it draws them from the pool. One group
 * watches every character as it is laid, through the host's text hook. It checks that the empty
 * leaves stay one connected region and that one empty start leaf is left for the pelloranth.
 * Another group calls ClearBoard and PlaceIdioms over many boards and checks the pool rules. No
 * idiom repeats before the used flags reset, and preferred added idioms come first. A builtin and
 * an added idiom are told apart by index, not text. A last test checks what ClearBoard puts back
 * at rest.
 */
#include <gtest/gtest.h>

#include <queue>
#include <set>

#include "BoardPicture.h"
#include "RecordingHost.h"
#include "saver/AnsiText.h"

namespace {
// Independent of the game's flood fill: whether the empty leaves form one region.
bool EmptyLeavesConnected(const TPelloranthGame& Game) {
  // Counts the empty leaves and keeps the last one found as the start of the breadth-first walk;
  // any empty leaf would do.
  int32_t total = 0, startR = -1, startC = -1;
  for (int32_t r = 0; r < BoardSize; ++r)
    for (int32_t c = 0; c < BoardSize; ++c)
      if (Game.Board[r][c].Ch.empty()) ++total, startR = r, startC = c;
  if (total == 0) return true;
  // Marks each leaf when it is queued, so a leaf reached from two sides is counted only once.
  bool seen[BoardSize][BoardSize] = {};
  std::queue<std::pair<int32_t, int32_t>> q;
  q.push({startR, startC});
  seen[startR][startC] = true;
  int32_t reached = 0;
  while (!q.empty()) {
    auto [r, c] = q.front();
    q.pop();
    ++reached;
    const int32_t d[4][2] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};
    for (auto& s : d) {
      int32_t nr = r + s[0], nc = c + s[1];
      if (nr < 0 || nr >= BoardSize || nc < 0 || nc >= BoardSize || seen[nr][nc] || !Game.Board[nr][nc].Ch.empty())
        continue;
      seen[nr][nc] = true;
      q.push({nr, nc});
    }
  }
  // The empty leaves are connected exactly when the walk reached every one of them.
  return reached == total;
}

// The bounds 0 and 8 are the first and last indices of the nine-row board.
bool HasEmptyNeighbour(const TPelloranthGame& Game, int32_t R, int32_t C) {
  return (R > 0 && Game.Board[R - 1][C].Ch.empty()) || (R < 8 && Game.Board[R + 1][C].Ch.empty()) ||
         (C > 0 && Game.Board[R][C - 1].Ch.empty()) || (C < 8 && Game.Board[R][C + 1].Ch.empty());
}

// The host is seeded, so a given seed always gives the same laying.
struct TBoardRig {
  explicit TBoardRig(uint32_t Seed) : Host(Seed), Game(Host) { Game.SetBoardGeometry(40, 30); }
  TRecordingHost Host;
  TPelloranthGame Game;
};

// Each added idiom is 追加 plus two characters from U+4E00 onward, chosen by k / 64 and k % 64, so
// every k gives a distinct text. For example k = 65 gives U+4E01 twice. All of them start unused.
void AddIdioms(TPelloranthGame& Game, int32_t Count) {
  for (int32_t k = 0; k < Count; ++k) {
    std::u16string j = u"追加";
    j += char16_t(u'\u4E00' + k / 64);
    j += char16_t(u'\u4E00' + k % 64);
    Game.AddedJukugo.push_back({j, u"ついかのよみ", u"追加された熟語の意味"});
  }
  Game.AddedCount = Count;
  Game.AddedUsed.assign(size_t(Count), false);
}
}  // namespace

// A board holds 20 idioms of four characters, so 80 characters fill 80 of the 81 leaves. The hook
// checks the board after each character is laid, across 60 seeds.
TEST(Placement, EveryLayingKeepsTheEmptyLeavesConnectedAndLeavesOneStartLeaf) {
  for (uint32_t seed = 1; seed <= 60; ++seed) {
    TBoardRig rig(seed);
    int laid = 0;
    rig.Host.OnText = [&](const TTextCall& call) {
      if (call.Texture.Kind != tkCharTex) return;
      // The texture index encodes the leaf as row * BoardSize + column.
      const int32_t r = call.Texture.Index / BoardSize, c = call.Texture.Index % BoardSize;
      ++laid;
      ASSERT_TRUE(EmptyLeavesConnected(rig.Game)) << "seed " << seed << " laying " << laid;
      // Every laid leaf must still touch an empty leaf, except the 80th, which fills the last leaf
      // but the start.
      ASSERT_TRUE(laid == 80 || HasEmptyNeighbour(rig.Game, r, c)) << "seed " << seed << " laying " << laid;
      EXPECT_EQ(call.Writer, twCharWriter);
      EXPECT_EQ(AnsiToUnicode(call.Text), rig.Game.Board[r][c].Ch);
    };
    rig.Game.SetUpBoard();
    ASSERT_EQ(laid, 80);
    int starts = 0;
    std::set<int32_t> indices(rig.Game.SlotIndex, rig.Game.SlotIndex + IdiomsPerBoard);
    EXPECT_EQ(indices.size(), size_t(IdiomsPerBoard)) << "an idiom twice on one board";
    for (int32_t r = 0; r < BoardSize; ++r)
      for (int32_t c = 0; c < BoardSize; ++c) {
        const TMap& leaf = rig.Game.Board[r][c];
        if (leaf.IdiomNo == -1) {
          ++starts;
          EXPECT_TRUE(leaf.Ch.empty());
          EXPECT_EQ(r, rig.Game.PelloranthRow);
          EXPECT_EQ(c, rig.Game.PelloranthCol);
        } else {
          // CharPos counts from 1, so position 1 is the first character of its slot's text.
          EXPECT_EQ(leaf.Ch, rig.Game.SlotText[leaf.IdiomNo].substr(size_t(leaf.CharPos - 1), 1));
        }
      }
    EXPECT_EQ(starts, 1);
    // the first target, the last character laid, touches the start leaf
    EXPECT_EQ(std::abs(rig.Game.TargetRow - rig.Game.PelloranthRow) + std::abs(rig.Game.TargetCol - rig.Game.PelloranthCol), 1);
    EXPECT_EQ(PathFault(rig.Game, rig.Game.PelloranthRow, rig.Game.PelloranthCol), "");
  }
}

TEST(Placement, ConnectivityTestOfALaying) {
  const struct {
    const char* What;
    std::vector<std::string> Board;  // after the laying
    int32_t Row, Col;                // the neighbour tested
    bool Accepted;
  } cases[] = {
      {"splits a corridor", {"#########", "#########", "#########", "####.####", "#########", "####.####",
                             "#########", "#########", "#########"}, 3, 4, false},
      {"shortens a corridor", {"#########", "#########", "#########", "#########", "####.####", "####.####",
                               "#########", "#########", "#########"}, 4, 4, true},
      {"another region elsewhere", {".########", "#########", "#########", "#########", "####.####", "####.####",
                                    "#########", "#########", "#########"}, 4, 4, false},
      {"the last empty leaf", {"#########", "#########", "#########", "#########", "####.####", "#########",
                               "#########", "#########", "#########"}, 4, 4, true},
  };
  for (const auto& c : cases) {
    TBoardRig rig(1);
    DrawBoard(rig.Game, c.Board);
    // AllEmptyReachable is expected to accept only when every empty leaf can be reached from the
    // tested one. The split corridor and the stray corner leaf are refused; a lone empty leaf is
    // accepted.
    EXPECT_EQ(rig.Game.AllEmptyReachable(c.Row, c.Col), c.Accepted) << c.What;
  }
}

// Eight boards of 20 lay 160 distinct builtin idioms. The ninth board starts from cleared flags,
// so both the count and the set flags are back to 20.
TEST(Placement, WithoutAddedIdiomsEightBoardsAreAllDifferentAndTheNinthResets) {
  TBoardRig rig(99);
  std::set<int32_t> seen;
  for (int board = 1; board <= 8; ++board) {
    rig.Game.ClearBoard();
    rig.Game.PlaceIdioms(IdiomsPerBoard);
    for (int32_t i : rig.Game.SlotIndex) {
      EXPECT_LT(i, BuiltinJukugoCount);
      EXPECT_TRUE(seen.insert(i).second) << "idiom " << i << " again on board " << board;
    }
  }
  EXPECT_EQ(rig.Game.BuiltinUsedCount, 160);
  rig.Game.ClearBoard();
  rig.Game.PlaceIdioms(IdiomsPerBoard);
  EXPECT_EQ(rig.Game.BuiltinUsedCount, 20);
  int used = 0;
  for (bool u : rig.Game.BuiltinUsed) used += u;
  EXPECT_EQ(used, 20);
}

// A round runs from one reset of the used flags to the next: as many whole
// boards as the pool holds, the pool's idioms each at most once. With 180 in
// all, every round of nine boards shows each of them exactly once.
TEST(Placement, EveryRoundAfterAResetShowsNoIdiomTwice) {
  const struct {
    int32_t Added;
    bool Prefer;
  } cases[] = {{10, false}, {10, true}, {0, false}, {25, false}, {45, true}};
  for (const auto& c : cases) {
    const int32_t Pool = BuiltinJukugoCount + c.Added;
    // Rounds down: a pool that is not a multiple of 20 can leave idioms unshown in a round, so
    // full coverage is checked only for exact multiples.
    const int BoardsPerRound = Pool / IdiomsPerBoard;
    for (uint32_t seed = 1; seed <= 3; ++seed) {
      TBoardRig rig(seed);
      AddIdioms(rig.Game, c.Added);
      // Preference is set only when there are added idioms to prefer.
      rig.Game.PreferAdded = c.Prefer && c.Added > 0;
      for (int round = 1; round <= 3; ++round) {
        std::set<int32_t> shown;
        for (int board = 1; board <= BoardsPerRound; ++board) {
          rig.Game.ClearBoard();
          rig.Game.PlaceIdioms(IdiomsPerBoard);
          for (int32_t i : rig.Game.SlotIndex) {
            ASSERT_TRUE(i >= 0 && i < Pool);
            EXPECT_TRUE(shown.insert(i).second) << c.Added << " added, seed " << seed << ": idiom " << i
                                                << " again in round " << round << ", board " << board;
          }
        }
        if (Pool % IdiomsPerBoard == 0) {
          EXPECT_EQ(shown.size(), size_t(Pool)) << c.Added << " added, round " << round;
        }
      }
    }
  }
}

TEST(Placement, PreferredAddedIdiomsComeFirstUntilEachWasLaidOnce) {
  const struct {
    int32_t Added;
    int Boards;         // boards to lay
    int AddedSlots;     // added idioms expected in the first slots of the last board
  } cases[] = {{3, 1, 3}, {45, 3, 5}, {20, 2, 0}};
  for (const auto& c : cases) {
    for (uint32_t seed = 1; seed <= 5; ++seed) {
      TBoardRig rig(seed);
      AddIdioms(rig.Game, c.Added);
      rig.Game.PreferAdded = true;
      std::set<int32_t> added;
      for (int board = 1; board <= c.Boards; ++board) {
        rig.Game.ClearBoard();
        rig.Game.PlaceIdioms(IdiomsPerBoard);
        const bool last = board == c.Boards;
        for (int32_t k = 0; k < IdiomsPerBoard; ++k) {
          const int32_t i = rig.Game.SlotIndex[k];
          // Every board before the last is expected to hold added idioms in all 20 slots.
          const bool expectAdded = !last || k < c.AddedSlots;
          EXPECT_EQ(i >= BuiltinJukugoCount, expectAdded) << c.Added << " added, board " << board << " slot " << k;
          if (i >= BuiltinJukugoCount) {
            EXPECT_TRUE(added.insert(i).second);
          }
        }
      }
      EXPECT_EQ(added.size(), size_t(c.Added));
      // Once each added idiom has been laid once, the preference is turned off.
      EXPECT_FALSE(rig.Game.PreferAdded);
    }
  }
}

// The only added idiom is a copy of builtin idiom 0, so its index is BuiltinJukugoCount. Boards
// are laid until both indices appear on one board, at most 1000 tries.
TEST(Placement, ABuiltinAndAnAddedIdiomOfTheSameCharactersAreTwoIndices) {
  TBoardRig rig(5);
  rig.Game.AddedJukugo.assign(1, BuiltinJukugo[0]);
  rig.Game.AddedCount = 1;
  rig.Game.AddedUsed.assign(1, false);
  bool together = false;
  for (int board = 0; board < 1000 && !together; ++board) {
    rig.Game.ClearBoard();
    rig.Game.PlaceIdioms(IdiomsPerBoard);
    std::set<int32_t> s(rig.Game.SlotIndex, rig.Game.SlotIndex + IdiomsPerBoard);
    together = s.count(0) && s.count(BuiltinJukugoCount);
  }
  EXPECT_TRUE(together);
}

TEST(Placement, ClearBoardEmptiesTheLeavesAndPutsTheCharactersAtRest) {
  TBoardRig rig(8);
  rig.Game.SetUpBoard();
  rig.Game.Flights[2][3] = {1, 2, 5, 6, 2};
  rig.Game.Arrived[1] = rig.Game.IdiomComplete = true;
  rig.Game.CompletedCount = 7;
  rig.Game.Collected = 2;
  rig.Game.ClearBoard();
  for (int32_t r = 0; r < BoardSize; ++r)
    for (int32_t c = 0; c < BoardSize; ++c) {
      EXPECT_TRUE(rig.Game.Board[r][c].Ch.empty());
      // The rest position is worked out from the column and row. Leaf (2, 3), for example, rests
      // at X = 50 * 3 + 82 = 232 and Y = 36 * 2 + 133 = 205.
      EXPECT_EQ(rig.Game.Flights[r][c].X, 50 * c + 73 + 9);
      EXPECT_EQ(rig.Game.Flights[r][c].Y, 36 * r + 129 + 4);
      EXPECT_EQ(rig.Game.Flights[r][c].Slot, -1);
    }
  EXPECT_EQ(rig.Game.Flights[2][3].DX, 5);  // velocity is left as it was
  EXPECT_FALSE(rig.Game.Arrived[1]);
  EXPECT_FALSE(rig.Game.IdiomComplete);
  EXPECT_EQ(rig.Game.CompletedCount, 0);
  EXPECT_EQ(rig.Game.Collected, 0);
  EXPECT_EQ(rig.Game.ShownIndex, -1);
}
