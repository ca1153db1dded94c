/*
 * Checks the game's path search on hand-drawn nine-row boards. Each case draws a board, starts the
 * search and compares the path found with the one expected. The path is a list of (row, column)
 * pairs running from the pelloranth's leaf to the target's. Its order follows the game's search
 * order, with any dead ends it walked into left out. In the drawings P marks the pelloranth and T
 * the target.
 */
#include <gtest/gtest.h>

#include "BoardPicture.h"
#include "RecordingHost.h"

namespace {
using TPath = std::vector<std::pair<int32_t, int32_t>>;
}

TEST(PathSearch, FindsThePathOfTheSearchOrder) {
  // Each case holds a label that tags its failure messages, the board drawing, and the expected
  // path with both end leaves included.
  const struct {
    const char* What;
    std::vector<std::string> Board;
    TPath Path;
  } cases[] = {
      {"target beside the pelloranth",
       {"#########", "#########", "#########", "#########", "####PT###", "#########", "#########", "#########",
        "#########"},
       {{4, 4}, {4, 5}}},
      {"target above the pelloranth",
       {".........", ".........", ".........", "....T....", "....P....", ".........", ".........", ".........",
        "........."},
       {{4, 4}, {3, 4}}},
      {"straight run in a full row",
       {"#########", "#########", "#########", "#########", "#########", "##P...T##", "#########", "#########",
        "#########"},
       {{5, 2}, {5, 3}, {5, 4}, {5, 5}, {5, 6}}},
      {"straight run in an empty board",
       {".........", ".........", ".........", ".........", ".........", "..P...T..", ".........", ".........",
        "........."},
       {{5, 2}, {5, 3}, {5, 4}, {5, 5}, {5, 6}}},
      {"straight run leftwards",
       {".........", ".........", ".........", ".........", ".........", "..T...P..", ".........", ".........",
        "........."},
       {{5, 6}, {5, 5}, {5, 4}, {5, 3}, {5, 2}}},
      {"up twice, then right",
       {"#########", "#########", "####..T##", "####.####", "####P####", "#########", "#########", "#########",
        "#########"},
       {{4, 4}, {3, 4}, {2, 4}, {2, 5}, {2, 6}}},
      {"a dead end above is cut away",
       {"#########", "#########", "#########", "####.####", "####P#.T#", "####...##", "#########", "#########",
        "#########"},
       {{4, 4}, {5, 4}, {5, 5}, {5, 6}, {4, 6}, {4, 7}}},
      {"down the column to the target",
       {".........", "....P....", ".........", ".........", "....T....", ".........", ".........", ".........",
        "........."},
       {{1, 4}, {2, 4}, {3, 4}, {4, 4}}},
      // Up is blocked, so the walk tries left first and backs out of that pocket;
      // the path keeps only the way round on the right.
      {"a left pocket is left behind",
       {"#########", "#########", "#########", "####T.###", "###.#.###", "###.P.###", "#########", "#########",
        "#########"},
       {{5, 4}, {5, 5}, {4, 5}, {3, 5}, {3, 4}}},
  };
  // Every case gets a fresh host and game, so nothing from an earlier search carries into the
  // next.
  for (const auto& c : cases) {
    TRecordingHost host;
    TPelloranthGame game(host);
    DrawBoard(game, c.Board);
    // The search has finished by the time this returns, since PathFound and the path are read
    // straight after with no further steps.
    game.StartPathSearch();
    EXPECT_TRUE(game.PathFound) << c.What;
    // The whole path is compared, so an extra leaf, a missing one or a different order each fails
    // the case.
    EXPECT_EQ(PathOf(game), c.Path) << c.What;
  }
}
