// Benchmark: the cost of one board of the idiom game within the saver's tick,
// its placement (twenty idioms, eighty connectivity-tested layings) and all
// eighty path searches of its play. Not a test: it prints figures.
//   board_bench [boards]
#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "saver/PelloranthGame.h"
#include "saver/Random.h"

namespace {
class TSilentHost : public TGameHost {
public:
  void SetTextTexture(const TTextTexture&, const std::string&, TTextWriterKind) override {}
  void RenderFrame() override {}
  void PlaySound(const std::string&) override {}
  uint32_t TimeGetTime() override { return 0; }
  int32_t Random(int32_t Range) override { return Generator.Random(Range); }
  TRandom Generator{20261215};
};

using TClock = std::chrono::steady_clock;
double Micro(TClock::duration d) { return std::chrono::duration<double, std::micro>(d).count(); }
}  // namespace

int main(int argc, char** argv) {
  const int boards = argc > 1 ? std::atoi(argv[1]) : 2000;
  TSilentHost host;
  TPelloranthGame game(host);
  game.SetBoardGeometry(40, 30);
  double placing = 0, searching = 0, worst = 0;
  int searches = 0;
  for (int b = 0; b < boards; ++b) {
    game.ClearBoard();
    game.BoardDone = false;
    const auto t0 = TClock::now();
    game.SetUpBoard();  // the placement and the first search
    const auto t1 = TClock::now();
    ++searches;
    // Every step onto a target collects it and searches the next path.
    while (!game.BoardDone) {
      game.StepDue = true;
      const int32_t before = game.CompletedCount * 4 + game.Collected;
      game.StepPelloranth();
      if (game.CompletedCount * 4 + game.Collected != before && !game.BoardDone) ++searches;
    }
    const auto t2 = TClock::now();
    placing += Micro(t1 - t0);
    searching += Micro(t2 - t1);
    if (Micro(t2 - t0) > worst) worst = Micro(t2 - t0);
  }
  std::printf("boards: %d, searches: %d\n", boards, searches);
  std::printf("per board: placement with the first search %.1f us, the other %d searches with the steps %.1f us,"
              " together %.1f us (worst %.1f us)\n",
              placing / boards, searches / boards - 1, searching / boards, (placing + searching) / boards, worst);
  return 0;
}
