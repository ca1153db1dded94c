// Whole boards played to their end without a screen: a fixed seed, a clock
// advanced in 100 ms frame ticks, the step clock and the flights as the saver's
// frame loop runs them.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "BoardPicture.h"
#include "RecordingHost.h"
#include "saver/AnsiText.h"

namespace {
// Records the slot a flying leaf is heading for and how many frame ticks it has been seen in
// flight.
struct TFlight {
  int32_t Slot;
  int Moves;
};

struct TPlayRig {
  // Geometry 40 by 30 sets the leaf positions, and the data folder is where the completion sound
  // is looked for.
  TPlayRig(uint32_t Seed, int32_t Step, int32_t Wait, bool MeaningFirst) : Host(Seed), Game(Host) {
    Game.SetBoardGeometry(40, 30);
    Game.StepInterval = Step;
    Game.WaitInterval = Wait;
    Game.MeaningFirst = MeaningFirst;
    Game.DataFolder = "C:\\Saver\\PelloranthScrData\\";
    // The clock starts 20000 ms before the 32-bit counter wraps, so every timing check on the
    // first board runs across the wrap.
    Host.Now = 0xFFFFFFFFu - 20000;  // the clock wraps during the first board
    // Text calls are sorted by texture kind. Character textures record the laying order,
    // big-character textures record each taking at the pelloranth's leaf, and the reading and
    // meaning textures record what was written and at which frame.
    Host.OnText = [this](const TTextCall& call) {
      if (call.Texture.Kind == tkCharTex) Laid.push_back(call.Texture.Index);
      if (call.Texture.Kind == tkBigCharTex) {
        // Leaves are numbered row * BoardSize + col, the same key that Laid records through the
        // texture index.
        const int32_t leaf = Game.PelloranthRow * BoardSize + Game.PelloranthCol;
        Taken.push_back(leaf);
        // The big-character texture index must equal the number of characters collected so far.
        EXPECT_EQ(call.Texture.Index, Game.Collected);
        EXPECT_EQ(AnsiToUnicode(call.Text), Game.Board[Game.PelloranthRow][Game.PelloranthCol].Ch);
      }
      if (call.Texture.Kind == tkYomiTex) Readings.push_back(call.Text);
      if (call.Texture.Kind == tkImiTex) {
        ImiLines[call.Texture.Index].push_back(call.Text);
        if (call.Texture.Index == 0) ImiAfterFrame.push_back(Host.Frames);
      }
    };
  }

  // One frame tick of the saver's loop.
  void Tick() {
    // Each tick advances the clock by one 100 ms frame and saves the position, facing and counts
    // before StepClock runs, so that changes can be seen afterwards.
    Host.Now += 100;
    const int32_t row = Game.PelloranthRow, col = Game.PelloranthCol, facing = Game.Facing;
    const size_t taken = Taken.size();
    const int wallpapers = Host.Wallpapers;
    Game.StepClock();
    // A new wallpaper marks a new board, and StepDue must be clear then; otherwise any move must
    // go to a neighbour, facing 0 for a move right, 1 for a move left, and staying as it was for a
    // vertical move.
    if (Host.Wallpapers != wallpapers) {
      NewBoardAt.push_back(Host.Now);
      EXPECT_FALSE(Game.StepDue);
    } else if (Game.PelloranthRow != row || Game.PelloranthCol != col) {
      StepAt.push_back(Host.Now);
      EXPECT_EQ(std::abs(Game.PelloranthRow - row) + std::abs(Game.PelloranthCol - col), 1);
      EXPECT_EQ(Game.Facing, Game.PelloranthCol > col ? 0 : Game.PelloranthCol < col ? 1 : facing);
    }
    if (Taken.size() != taken) {
      TakenAt.push_back(Host.Now);
      // A board is done after every 80 takings (20 idioms of 4 characters), and an idiom is
      // complete after every 4.
      EXPECT_EQ(Game.BoardDone, Taken.size() % 80 == 0);
      EXPECT_EQ(Game.IdiomComplete, Taken.size() % 4 == 0);
      if (Game.BoardDone) {
        EXPECT_FALSE(Game.PathFound);
      } else {
        // After a taking that does not end the board, a fresh valid path from the current leaf
        // must already exist, with PathPos back at its start.
        EXPECT_EQ(PathFault(Game, Game.PelloranthRow, Game.PelloranthCol), "") << "after taking " << Taken.size();
        EXPECT_EQ(Game.PathPos, 0);
      }
    }
    // Flights are counted before MoveFlyingChars, so a flight seen on nine ticks has been moved
    // nine times.
    for (int32_t i = 0; i < BoardSize * BoardSize; ++i) {
      const TFlyChar& f = Game.Flights[i / BoardSize][i % BoardSize];
      if (f.Slot >= 0) {
        auto it = Flying.emplace(i, TFlight{f.Slot, 0}).first;
        ++it->second.Moves;
      }
    }
    Game.MoveFlyingChars();
    for (auto it = Flying.begin(); it != Flying.end();) {
      const TFlyChar& f = Game.Flights[it->first / BoardSize][it->first % BoardSize];
      // A flight still in the air has had fewer than nine moves and is still below y = 20.
      if (f.Slot >= 0) {
        EXPECT_LT(it->second.Moves, 9);
        EXPECT_GT(f.Y, 20);
        ++it;
        continue;
      }
      // A flight that has landed took exactly nine moves, sits at its slot's top position at y =
      // 20, and has set Arrived for that slot.
      EXPECT_EQ(it->second.Moves, 9) << "leaf " << it->first;
      EXPECT_EQ(f.X, Game.TopPos[it->second.Slot].X);
      EXPECT_EQ(f.Y, 20);
      EXPECT_TRUE(Game.Arrived[it->second.Slot]);
      it = Flying.erase(it);
    }
  }

  TRecordingHost Host;
  TPelloranthGame Game;
  std::vector<int32_t> Laid, Taken;
  std::vector<uint32_t> StepAt, TakenAt, NewBoardAt;
  std::vector<std::string> Readings, ImiLines[2];
  std::vector<int> ImiAfterFrame;
  std::map<int32_t, TFlight> Flying;
};
}  // namespace

TEST(GamePlay, BoardsArePlayedToTheirEndInReverseOrderOfLaying) {
  const struct {
    int32_t Step, Wait;
    bool MeaningFirst;
  } settings[] = {{700, 3000, true}, {300, 1000, true}, {300, 1000, false}, {1200, 5500, false}};
  // Four timing settings times six seeds, with two boards each.
  for (const auto& s : settings)
    for (uint32_t seed = 1; seed <= 6; ++seed) {
      SCOPED_TRACE(testing::Message() << "seed " << seed << " step " << s.Step << " wait " << s.Wait);
      TPlayRig rig(seed, s.Step, s.Wait, s.MeaningFirst);
      rig.Game.SetUpBoard();
      // The first step falls due BoardStartPause after the board is made.
      rig.Game.StepTime = rig.Host.Now + BoardStartPause;
      const uint32_t created = rig.Host.Now;
      for (int board = 0; board < 2; ++board) {
        // The slot-to-idiom indices are saved before play, because the next board replaces them.
        const std::vector<int32_t> indices(rig.Game.SlotIndex, rig.Game.SlotIndex + IdiomsPerBoard);
        const std::vector<int32_t> laid = rig.Laid;
        const uint32_t start = board == 0 ? created : rig.NewBoardAt.back();
        rig.Taken.clear();
        rig.TakenAt.clear();
        rig.StepAt.clear();
        rig.Readings.clear();
        rig.ImiLines[0].clear();
        rig.ImiAfterFrame.clear();
        const size_t sounds = rig.Host.Sounds.size();
        const int frames = rig.Host.Frames;
        const size_t boards = rig.NewBoardAt.size();
        int ticks = 0;
        while (rig.NewBoardAt.size() == boards && ticks++ < 100000) rig.Tick();
        ASSERT_EQ(rig.NewBoardAt.size(), boards + 1) << "board " << board << " never finished";

        // taken in exactly the reverse order of laying
        ASSERT_EQ(laid.size(), 80u);
        EXPECT_EQ(rig.Taken, std::vector<int32_t>(laid.rbegin(), laid.rend()));
        // one completion event per idiom: the sound, the reading, one extra frame
        EXPECT_EQ(rig.Host.Sounds.size() - sounds, 20u);
        EXPECT_EQ(rig.Host.Sounds.back(), "C:\\Saver\\PelloranthScrData\\seikai.wav");
        EXPECT_EQ(rig.Host.Frames - frames, 20);
        ASSERT_EQ(rig.Readings.size(), 20u);
        for (int32_t k = 0; k < IdiomsPerBoard; ++k)
          EXPECT_EQ(rig.Readings[size_t(k)], UnicodeToAnsi(rig.Game.Idiom(indices[size_t(19 - k)]).Yomi));
        // the meaning once per idiom: at the first arrival, or after the extra frame
        ASSERT_EQ(rig.ImiLines[0].size(), 20u);
        for (int32_t k = 0; k < IdiomsPerBoard; ++k) {
          const std::u16string& imi = rig.Game.Idiom(indices[size_t(19 - k)]).Imi;
          EXPECT_EQ(rig.ImiLines[0][size_t(k)], UnicodeToAnsi(imi.substr(0, 32)));
          // With MeaningFirst, the k-th meaning is written after k extra frames, that is before
          // its own idiom's extra frame; otherwise it comes one frame later.
          EXPECT_EQ(rig.ImiAfterFrame[size_t(k)] - frames, s.MeaningFirst ? k : k + 1);
        }
        // the pause after each idiom, and before the first step of a board
        ASSERT_EQ(rig.TakenAt.size(), 80u);
        // Comparing the signed difference keeps the order right across the counter wrap.
        const auto later = [](uint32_t a, uint32_t b) { return int32_t(a - b) < 0; };
        // Indices 3, 7, 11 and so on are the last taking of each idiom except the board's final
        // one, and the next step must come Wait + Step after it.
        for (size_t t = 3; t + 1 < rig.TakenAt.size(); t += 4) {
          // upper_bound with this comparator finds the first step strictly later than the taking.
          const uint32_t next = *std::upper_bound(rig.StepAt.begin(), rig.StepAt.end(), rig.TakenAt[t], later);
          EXPECT_EQ(next - rig.TakenAt[t], uint32_t(s.Wait + s.Step));
        }
        EXPECT_EQ(rig.StepAt.front() - start, BoardStartPause + uint32_t(s.Step));
        EXPECT_EQ(rig.NewBoardAt.back() - rig.TakenAt.back(), uint32_t(s.Wait + s.Step));
        EXPECT_TRUE(rig.Flying.empty());
        // The first 80 entries of Laid belong to the finished board, so removing them leaves the
        // next board's laying order at the front.
        rig.Laid.erase(rig.Laid.begin(), rig.Laid.begin() + 80);
      }
    }
}

TEST(GamePlay, AMeaningOfMoreThanThirtyTwoUnitsTakesTwoLines) {
  const struct {
    size_t Length;
    bool TwoLines;
  } cases[] = {{7, false}, {32, false}, {33, true}, {38, true}};
  for (const auto& c : cases) {
    TRecordingHost host;
    TPelloranthGame game(host);
    std::u16string imi;
    // The meaning cycles through 40 consecutive code units from U+3042 to reach the wanted length.
    for (size_t i = 0; i < c.Length; ++i) imi += char16_t(u'\u3042' + i % 40);
    game.AddedJukugo = {{u"花鳥風月", u"かちょうふうげつ", imi}};
    game.AddedCount = 1;
    // A slot index equal to BuiltinJukugoCount selects the first added idiom.
    game.SlotIndex[5] = BuiltinJukugoCount;
    game.ShowMeaning(5);
    EXPECT_EQ(game.ImiTwoLines, c.TwoLines) << c.Length;
    ASSERT_EQ(host.Texts.size(), c.TwoLines ? 2u : 1u);
    // The first line goes to meaning texture 0 through the info writer and holds the first 32
    // units; a second line goes to texture 1 with the rest.
    EXPECT_EQ(host.Texts[0].Texture, (TTextTexture{tkImiTex, 0}));
    EXPECT_EQ(host.Texts[0].Writer, twInfoWriter);
    EXPECT_EQ(AnsiToUnicode(host.Texts[0].Text), imi.substr(0, 32));
    if (c.TwoLines) {
      EXPECT_EQ(host.Texts[1].Texture, (TTextTexture{tkImiTex, 1}));
      EXPECT_EQ(AnsiToUnicode(host.Texts[1].Text), imi.substr(32));
    }
  }
}

// The example flight: a leaf at (137, 167) going to slot 1.
TEST(GamePlay, AFlightMovesByAnEighthAndLandsOnItsSlotOnTheNinthMove) {
  TRecordingHost host;
  TPelloranthGame game(host);
  // With this geometry, leaf (1, 1) sits at x 137, y 167.
  game.SetBoardGeometry(54, 32);  // column 1, row 1: (137, 167)
  ASSERT_EQ(game.Board[1][1].X, 137u);
  ASSERT_EQ(game.Board[1][1].Y, 167u);
  // The pelloranth is at (0, 1) and the target is directly below it at (1, 1); every other leaf is
  // occupied.
  DrawBoard(game, {"#P#######", "#T#######", "#########", "#########", "#########", "#########", "#########",
                   "#########", "#########"});
  game.Board[1][1].IdiomNo = 3, game.Board[1][1].CharPos = 2;
  game.Board[2][1].IdiomNo = 3, game.Board[2][1].CharPos = 3;
  // One character has been collected, so the taken leaf flies to slot 1.
  game.Collected = 1;
  // The step only runs after a path search and with StepDue set.
  game.StartPathSearch();
  game.StepDue = true;
  game.StepPelloranth();
  const TFlyChar& f = game.Flights[1][1];
  EXPECT_EQ(f.Slot, 1);
  EXPECT_EQ(f.DX, -8);
  EXPECT_EQ(f.DY, -18);
  EXPECT_EQ(game.TargetRow, 2);  // next character of the same idiom
  // The first move puts the leaf at (138, 153), each further move adds DX = -8 and DY = -18, and
  // the ninth move lands it on slot 1 at (70, 20).
  const int32_t xs[] = {138, 130, 122, 114, 106, 98, 90, 82, 70};
  const int32_t ys[] = {153, 135, 117, 99, 81, 63, 45, 27, 20};
  for (int i = 0; i < 9; ++i) {
    game.MoveFlyingChars();
    EXPECT_EQ(f.X, xs[i]) << i;
    EXPECT_EQ(f.Y, ys[i]) << i;
    EXPECT_EQ(game.Arrived[1], i == 8) << i;
  }
  // Slot -1 marks a flight that has landed.
  EXPECT_EQ(f.Slot, -1);
}
