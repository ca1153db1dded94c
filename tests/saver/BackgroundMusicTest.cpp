/*
 * Tests drive TBackgroundMusic through a fake host and a recording MCI, and check the command
 * strings it sends and the state it leaves. The host fake supplies the clock, the closing flag, a
 * sink for music labels and a seeded random generator. Each test gets a fresh temporary folder
 * named after it, cleared in SetUp and removed in TearDown. Tests set BgmOn, BgmFile or BgmFolder
 * before the first check, then script the MCI's status replies through Mci.Answers before each
 * later Check.
 */
#include "saver/BackgroundMusic.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>

#include "rtl/ProgramFolder.h"
#include "saver/Random.h"
#include "tests/saver/RecordingMci.h"

namespace fs = std::filesystem;

namespace {
// ProcessMessages counts its calls and then runs OnProcess, so a test can set IsClosing at a
// chosen call, for example in the middle of a folder scan.
class TMusicTestHost : public TMusicHost {
public:
  void ProcessMessages() override {
    ++Processed;
    if (OnProcess) OnProcess();
  }
  bool Closing() override { return IsClosing; }
  void SetMusicLabel(const std::string& Text) override { Labels.push_back(Text); }
  uint32_t TimeGetTime() override { return Now; }
  int32_t Random(int32_t Range) override { return Generator.Random(Range); }

  uint32_t Now = 0;
  bool IsClosing = false;
  int Processed = 0;
  std::function<void()> OnProcess;
  std::vector<std::string> Labels;
  // A fixed seed makes the shuffled choice of tunes repeat from run to run.
  TRandom Generator{7};
};

class BackgroundMusicTest : public ::testing::Test {
protected:
  void SetUp() override {
    // The test's own name keeps tests from sharing files, and remove_all clears anything left
    // behind by an earlier run.
    Root = fs::temp_directory_path() /
           ("px_music_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(Root);
    fs::create_directories(Root);
  }
  void TearDown() override { fs::remove_all(Root); }

  // The path in the system's own form, as the settings give it.
  std::string PathOf(const std::string& Relative) const {
    std::string P = Root.string() + PathDelimiter() + Relative;
    // A '/' in a relative path becomes the system's delimiter, so "m/a.mid" names a file in the
    // subfolder m.
    std::replace(P.begin(), P.end(), '/', PathDelimiter());
    return P;
  }
  std::string Touch(const std::string& Relative) {
    fs::create_directories(fs::path(PathOf(Relative)).parent_path());
    // Four bytes of content are enough for the file to exist as a tune for the music code.
    std::ofstream(PathOf(Relative)) << "MThd";
    return PathOf(Relative);
  }
  // Runs the clock at the first moment it is due.
  void Check() {
    // A check is due 1000 ms after BgmCheckTime: at base 5000 it is due at 6000 and not at 5999,
    // so this is the earliest moment that runs it.
    Host.Now = Music.BgmCheckTime + 1000;
    Music.MusicClock();
  }
  // The expected open command quotes the path and gives it the alias FILE, which every later
  // command uses.
  static std::string Open(const std::string& Path) { return "open \"" + Path + "\" alias FILE"; }

  fs::path Root;
  TMusicTestHost Host;
  TRecordingMci Mci;
  // Members are initialised in declaration order, so Mci and Host exist before Music takes them.
  TBackgroundMusic Music{Mci, Host};
};

TEST_F(BackgroundMusicTest, FirstCheckComesOneSecondAfterTheBaseAndOpensTheTune) {
  Music.BgmOn = true;
  Music.BgmFile = Touch("a.mid");
  Music.BgmCheckTime = 5000;
  Host.Now = 5999;
  Music.MusicClock();
  EXPECT_TRUE(Mci.Commands.empty());
  EXPECT_FALSE(Music.BgmStarted);

  Host.Now = 6000;
  Music.MusicClock();
  EXPECT_EQ(Mci.Commands, (std::vector<std::string>{Open(Music.BgmFile), "play FILE"}));
  EXPECT_EQ(Host.Labels, std::vector<std::string>{Music.BgmFile});
  EXPECT_TRUE(Music.BgmStarted);
  // A check that runs moves BgmCheckTime to the time of that check, so the next check falls due
  // 1000 ms later.
  EXPECT_EQ(Music.BgmCheckTime, 6000u);
}

TEST_F(BackgroundMusicTest, ClockStaysRightAcrossTheCounterWrap) {
  Music.BgmOn = true;
  Music.BgmFile = Touch("a.mid");
  // The base is 256 ms below the top of the 32-bit counter, so base + 1000 wraps to 744; the check
  // must still wait the full 1000 ms.
  Music.BgmCheckTime = 0xFFFFFF00u;
  Host.Now = 0xFFFFFF00u + 999;  // wrapped past zero, 999 ms later
  Music.MusicClock();
  EXPECT_FALSE(Music.BgmStarted);
  Host.Now = 0xFFFFFF00u + 1000;
  Music.MusicClock();
  EXPECT_TRUE(Music.BgmStarted);
}

TEST_F(BackgroundMusicTest, MissingTuneOrFolderSwitchesTheMusicOffWithoutACommand) {
  struct TCase {
    const char* Name;
    std::function<void(TBackgroundMusic&)> Set;
  };
  const std::vector<TCase> Cases = {
      {"empty tune path", [](TBackgroundMusic& M) { M.BgmFile = ""; }},
      {"missing tune", [this](TBackgroundMusic& M) { M.BgmFile = PathOf("none.mid"); }},
      {"missing folder", [this](TBackgroundMusic& M) { M.BgmFolder = PathOf("nowhere"); }},
      {"folder without tunes", [this](TBackgroundMusic& M) {
         Touch("empty/readme.txt");
         // An upper-case .MID file is not counted as a tune, so this folder holds none.
         Touch("empty/LOUD.MID");
         M.BgmFolder = PathOf("empty");
       }},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Name);
    TRecordingMci Quiet;
    // Each case gets its own MCI so that commands from one case cannot be seen in the next.
    TBackgroundMusic M(Quiet, Host);
    M.BgmOn = true;
    C.Set(M);
    Host.Now = 1000;
    M.MusicClock();
    EXPECT_FALSE(M.BgmOn);
    // BgmStarted is set even though the music is switched off, and no MCI command is sent.
    EXPECT_TRUE(M.BgmStarted);
    EXPECT_TRUE(Quiet.Commands.empty());
  }
  EXPECT_TRUE(Host.Labels.empty());
}

TEST_F(BackgroundMusicTest, LaterChecksRestartAStoppedTuneAndIgnoreAFailedQuery) {
  Music.BgmOn = true;
  Music.BgmFile = Touch("a.mid");
  Check();
  Mci.Commands.clear();
  // Each answer is an error code and a reply text; a nonzero code counts as a failed query and
  // leads to no restart.
  Mci.Answers = {{0, "playing"}, {0, "stopped"}, {263, ""}, {0, "paused"}, {0, "playingX"}};
  const std::vector<std::vector<std::string>> Expected = {
      {"status FILE mode"},
      {"status FILE mode", "seek FILE to 0", "play File"},
      {"status FILE mode"},
      {"status FILE mode", "seek FILE to 0", "play File"},
      {"status FILE mode"},  // only the first seven characters count
  };
  for (const auto& E : Expected) {
    Check();
    EXPECT_EQ(Mci.Commands, E);
    Mci.Commands.clear();
  }
}

// A folder with exactly one tune replaces BgmFile with that tune and uses no shuffle list.
TEST_F(BackgroundMusicTest, FolderWinsOverTheTuneAndOneTuneIsRestartedLikeOneTuneMode) {
  const std::string Only = Touch("m/only.mid");
  Music.BgmOn = true;
  Music.BgmFile = Touch("other.mid");
  Music.BgmFolder = PathOf("m");
  Check();
  EXPECT_EQ(Music.BgmFile, Only);
  EXPECT_FALSE(Music.BgmShuffle);
  EXPECT_TRUE(Music.MidiList.empty());
  Mci.Commands.clear();
  Mci.Answers = {{0, "stopped"}};
  Check();
  EXPECT_EQ(Mci.Commands, (std::vector<std::string>{"status FILE mode", "seek FILE to 0", "play File"}));
}

TEST_F(BackgroundMusicTest, TwoTunesAlternateThroughStopCloseOpenPlay) {
  Touch("m/a.mid");
  Touch("m/b.mid");
  Music.BgmOn = true;
  Music.BgmFolder = PathOf("m");
  Check();
  // Two tunes in the folder turn on shuffle, so a stopped tune is replaced by the other rather
  // than restarted.
  ASSERT_TRUE(Music.BgmShuffle);
  for (int Round = 0; Round < 4; ++Round) {
    const std::string Before = Music.BgmFile;
    Mci.Commands.clear();
    Mci.Answers = {{0, "stopped"}};
    Check();
    // With only two tunes, each change must pick the one that is not playing now.
    ASSERT_NE(Music.BgmFile, Before);
    EXPECT_EQ(Mci.Commands, (std::vector<std::string>{"status FILE mode", "execute Stop FILE", "close FILE",
                                                      Open(Music.BgmFile), "play FILE"}));
    EXPECT_EQ(Host.Labels.back(), Music.BgmFile);
  }
}

TEST_F(BackgroundMusicTest, ClosingDuringTheScanStopsItAndStartsNothing) {
  for (int i = 0; i < 5; ++i) Touch("m/f" + std::to_string(i) + "/t.mid");
  // Closing is reported from the third ProcessMessages call onward, part way through the walk of
  // five subfolders.
  Host.OnProcess = [this] {
    if (Host.Processed == 3) Host.IsClosing = true;
  };
  Music.BgmOn = true;
  Music.BgmFolder = PathOf("m");
  Check();
  EXPECT_FALSE(Music.BgmOn);
  EXPECT_TRUE(Mci.Commands.empty());
  EXPECT_LE(Host.Processed, 3);
}
}  // namespace
