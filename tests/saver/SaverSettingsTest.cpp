// The saver's settings read from real profile files in a data folder of their
// own, through the Windows profile functions.
#include "saver/SaverSettings.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <functional>

#include "RecordingHost.h"
#include "rtl/Exception.h"
#include "saver/AddedWords.h"

namespace {
// Each test reads from a folder of its own under the test temp folder. Saver and Game are preset
// to three wallpapers, intervals of 700 and 3000 and both display options on, which are the values
// ExpectDefaults checks.
class SaverSettingsTest : public ::testing::Test {
protected:
  void SetUp() override {
    // The folder may remain from an earlier run; the result is not checked.
    CreateDirectoryA(Folder.c_str(), nullptr);
    Clean();
    Saver.Wallpapers = {Folder + "kabe_0.jpg", Folder + "kabe_1.jpg", Folder + "kabe_2.jpg"};
    Saver.WallpaperCount = 3;
    Game.StepInterval = 700;
    Game.WaitInterval = 3000;
    Game.ShowTarget = Game.MeaningFirst = true;
  }
  void TearDown() override { Clean(); }
  void Clean() {
    for (const char* f : {SettingsFileName, FontStyleFileName, "a.bmp", "b.bmp", "c.bmp"})
      std::remove((Folder + f).c_str());
  }
  void Write(const std::string& Name, const std::string& Bytes) {
    // Binary, so the CR LF line ends reach the file as written.
    std::ofstream(Folder + Name, std::ios::binary) << Bytes;
  }
  void Settings(const std::string& Text) { Write(SettingsFileName, Text); }
  // The recording host collects any text the loader sets.
  void Load() { LoadSettings(Folder, Game, Saver, Host); }
  void ExpectDefaults() {
    EXPECT_EQ(Game.StepInterval, 700);
    EXPECT_EQ(Game.WaitInterval, 3000);
    EXPECT_TRUE(Game.ShowTarget);
    EXPECT_TRUE(Game.MeaningFirst);
    EXPECT_FALSE(Saver.BgmOn);
    EXPECT_FALSE(Game.PreferAdded);
    EXPECT_EQ(Saver.WallpaperCount, 3);
    EXPECT_EQ(Saver.Wallpapers.size(), 3u);
    EXPECT_TRUE(Host.Texts.empty());
  }

  std::string Folder = ::testing::TempDir() + "saver_settings_test\\";
  TRecordingHost Host;
  TGameState Game;
  TSaverSettings Saver;
};
}  // namespace

TEST_F(SaverSettingsTest, NoFileOrNoSettingsSectionKeepsTheSaversValues) {
  Load();
  ExpectDefaults();
  // A file that has only a [Font] section counts as having no settings.
  Settings("[Font]\r\nName=Arial\r\n");
  Load();
  ExpectDefaults();
}

TEST_F(SaverSettingsTest, IntervalsAndDisplayOptions) {
  const struct {
    const char* Settei;
    int32_t Step, Wait;
    bool ShowTarget, MeaningFirst;
  } cases[] = {
      {"Speed=1\r\nWaitTime=1\r\n", 300, 1000, true, true},
      {"Speed=10\r\nWaitTime=10\r\n", 1200, 5500, true, true},
      {"Speed=0\r\nWaitTime=0\r\n", 200, 500, true, true},
      {"Speed=0x0A\r\nWaitTime=$2\r\n", 1200, 1500, true, true},
      {"Speed=-3\r\nWaitTime=abc\r\n", -100, 3000, true, true},
      {"Speed=2147483647\r\n", int32_t(uint32_t(2147483647) * 100u + 200u), 3000, true, true},
      {"IkisakiHyoji=0\r\nImiHyoji=0\r\n", 700, 3000, false, false},
      {"IkisakiHyoji=x\r\nImiHyoji=2\r\n", 700, 3000, true, true},
  };
  // Speed s gives a step of 100s + 200 and WaitTime w a wait of 500w + 500, so 1 gives 300 and
  // 1000, and 10 gives 1200 and 5500. Hex in 0x or $ form is read, a value that is not a number
  // keeps the preset, and Speed 2147483647 wraps in 32-bit unsigned arithmetic. A display option
  // set to 0 turns off, while x and 2 leave it on.
  for (const auto& c : cases) {
    Settings(std::string("[Settei]\r\n") + c.Settei);
    Load();
    EXPECT_EQ(Game.StepInterval, c.Step) << c.Settei;
    EXPECT_EQ(Game.WaitInterval, c.Wait) << c.Settei;
    EXPECT_EQ(Game.ShowTarget, c.ShowTarget) << c.Settei;
    EXPECT_EQ(Game.MeaningFirst, c.MeaningFirst) << c.Settei;
  }
}

// A file damaged or written by something else: stray bytes, keys outside any
// section, values longer than the read buffer, numbers out of range.
TEST_F(SaverSettingsTest, GarbageGivesTheDefaults) {
  // Every byte except the line ends, the bracket and the equals sign, so the stray line can
  // neither open a section nor form a key.
  std::string stray;
  for (int b = 1; b < 256; ++b)
    if (b != '\r' && b != '\n' && b != '[' && b != '=') stray += char(b);
  // The first two keys come before any section; the rest are too long, out of range or not
  // numbers.
  Settings("Speed=1\r\nWaitTime=1\r\n" + stray + "\r\n[Settei]\r\n" + stray + "\r\nSpeed=" +
           std::string(5000, '9') + "\r\nWaitTime=99999999999\r\nIkisakiHyoji=" + stray +
           "\r\nImiHyoji=-0x\r\n[Picture]\r\nAdd=" + std::string(3000, '1') + "\r\n" + stray + "\r\n");
  Load();
  ExpectDefaults();
}

TEST_F(SaverSettingsTest, UserPicturesThatExistAreAppended) {
  Write("a.bmp", "x");
  Write("c.bmp", "x");
  const std::string a = Folder + "a.bmp", b = Folder + "b.bmp", c = Folder + "c.bmp";
  const struct {
    std::string Picture;
    std::vector<std::string> Added;
  } cases[] = {
      {"Add=1\r\nCount=3\r\n3=" + a + "\r\n4=" + b + "\r\n5=" + c + "\r\n", {a, c}},
      {"Add=1\r\nCount=0\r\n3=" + a + "\r\n", {}},
      {"Add=1\r\nCount=-2\r\n3=" + a + "\r\n", {}},
      {"Add=1\r\n3=" + a + "\r\n4=" + c + "\r\n", {a}},
      {"Add=0\r\nCount=2\r\n3=" + a + "\r\n4=" + c + "\r\n", {}},
      {"Add=1\r\nCount=1\r\n3=" + Folder + "\r\n", {}},  // a folder is no picture
      {"Add=1\r\nCount=2\r\n3=" + a + "\r\n4=" + a + "\r\n6=" + c + "\r\n", {a, a}},
  };
  // Pictures are read from keys numbered 3 and up. Missing files, folders, Add=0 and a zero or
  // negative Count add nothing. A key past Count, such as 6 with Count 2, is not read, and
  // duplicates are kept. With no Count, only key 3 was taken here.
  for (const auto& cs : cases) {
    // SetUp is run again to restore the three wallpapers and the picture files for each case.
    SetUp();
    Write("a.bmp", "x");
    Write("c.bmp", "x");
    Settings("[Picture]\r\n" + cs.Picture);
    Load();
    std::vector<std::string> expected = {Folder + "kabe_0.jpg", Folder + "kabe_1.jpg", Folder + "kabe_2.jpg"};
    expected.insert(expected.end(), cs.Added.begin(), cs.Added.end());
    EXPECT_EQ(Saver.Wallpapers, expected) << cs.Picture;
    EXPECT_EQ(Saver.WallpaperCount, int32_t(expected.size())) << cs.Picture;
  }
}

TEST_F(SaverSettingsTest, AnAbsurdPictureCountEndsAtTheBound) {
  Write("a.bmp", "x");
  Settings("[Picture]\r\nAdd=1\r\nCount=2000000000\r\n3=" + Folder + "a.bmp\r\n");
  const auto start = std::chrono::steady_clock::now();
  Load();
  // Only the one existing picture is added to the three, however high Count is.
  EXPECT_EQ(Saver.WallpaperCount, 4);
  // Not a timing test: only a sign that the walk did not run two billion times.
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::minutes(1));
}

TEST_F(SaverSettingsTest, PreferenceForAddedIdiomsNeedsSome) {
  Settings("[TuikaJukugo]\r\nYusen=1\r\n");
  Load();
  // Yusen=1 is ignored while AddedCount is 0.
  EXPECT_FALSE(Game.PreferAdded);
  Game.AddedCount = 2;
  Load();
  EXPECT_TRUE(Game.PreferAdded);
}

TEST_F(SaverSettingsTest, BothMusicSourcesMayBeSet) {
  const struct {
    const char* Bgm;
    bool On;
    const char *File, *Folder;
    bool Label;
  } cases[] = {
      {"Single=1\r\nName=C:\\m\\a.mid\r\nFolda=C:\\m\r\n", true, "C:\\m\\a.mid", "", false},
      {"Random=1\r\nName=C:\\m\\a.mid\r\nFolda=C:\\m\r\n", true, "", "C:\\m", true},
      {"Single=1\r\nRandom=1\r\nName=C:\\m\\a.mid\r\nFolda=C:\\m\r\n", true, "C:\\m\\a.mid", "C:\\m", true},
      {"Single=0\r\nRandom=0\r\nName=C:\\m\\a.mid\r\n", false, "", "", false},
  };
  // Single=1 takes Name as the file, and Random=1 takes Folda as the folder and sets the label
  // text on the music texture. With neither set, the music stays off and Name is not taken.
  for (const auto& c : cases) {
    // SetUp leaves the music fields and the recorded texts alone, so they are cleared here.
    SetUp();
    Saver.BgmOn = false;
    Saver.BgmFile.clear();
    Saver.BgmFolder.clear();
    Host.Texts.clear();
    Settings(std::string("[BGM]\r\n") + c.Bgm);
    Load();
    EXPECT_EQ(Saver.BgmOn, c.On) << c.Bgm;
    EXPECT_EQ(Saver.BgmFile, c.File) << c.Bgm;
    EXPECT_EQ(Saver.BgmFolder, c.Folder) << c.Bgm;
    ASSERT_EQ(Host.Texts.size(), c.Label ? 1u : 0u) << c.Bgm;
    if (c.Label) {
      EXPECT_EQ(Host.Texts[0].Texture, (TTextTexture{tkBgmTex, 0}));
      EXPECT_EQ(Host.Texts[0].Text, "BGM設定中...");
      EXPECT_EQ(Host.Texts[0].Writer, twInfoWriter);
    }
  }
}

// The installed fonts are listed (a slow enumeration) only when a name must be
// looked up.
TEST_F(SaverSettingsTest, FontNameOnlyWhenInstalledExactlyAndThenTheStyleByte) {
  int listed = 0;
  // Counts the calls to the font list.
  const auto fonts = [&listed] {
    ++listed;
    return std::vector<std::string>{"Default", "Arial", "ＭＳ Ｐゴシック"};
  };
  const struct {
    const char* Settings;
    const char* Style;  // nullptr: no style file
    bool NameSet;
    const char* Name;
    bool StyleSet;
    uint8_t StyleByte;
    int Listed;
  } cases[] = {
      {"[Font]\r\nName=Arial\r\n", "\x03", true, "Arial", true, 3, 1},
      {"[Font]\r\nName=ＭＳ Ｐゴシック\r\n", "\x0F", true, "ＭＳ Ｐゴシック", true, 15, 1},
      {"[Font]\r\nName=arial\r\n", "\x03", false, "", false, 0, 1},
      {"[Font]\r\nName=Courier\r\n", "\x03", false, "", false, 0, 1},
      {"[Font]\r\nName=Arial\r\n", "", true, "Arial", true, 0, 1},
      {"[Font]\r\nName=Arial\r\n", nullptr, true, "Arial", false, 0, 1},
      {"[Font]\r\nSize=3\r\n", "\x03", false, "", false, 0, 0},
      {nullptr, "\x03", false, "", false, 0, 0},
  };
  // The name must match an installed font exactly, case included, before the style file's first
  // byte is taken. An empty style file gives style 0, and a missing one gives no style. With no
  // Name key or no file, the list is never asked for.
  for (const auto& c : cases) {
    // Clean removes the previous case's files, since some cases write none.
    Clean();
    if (c.Settings) Settings(c.Settings);
    if (c.Style) Write(FontStyleFileName, std::string(c.Style));
    listed = 0;
    const TFontSettings f = LoadFontSettings(Folder, fonts);
    const std::string what = c.Settings ? c.Settings : "(no file)";
    EXPECT_EQ(listed, c.Listed) << what;
    EXPECT_EQ(f.NameSet, c.NameSet) << what;
    EXPECT_EQ(f.Name, c.Name) << what;
    EXPECT_EQ(f.StyleSet, c.StyleSet) << what;
    EXPECT_EQ(f.Style, c.StyleByte) << what;
  }
}

// A data file that exists but cannot be opened is an error, not a missing file.
TEST_F(SaverSettingsTest, DataFilesHeldByAnotherProgramRaiseTheOpenError) {
  Settings("[Font]\r\nName=Arial\r\n");
  Write(FontStyleFileName, "\x01");
  Write(AddedWordsFileName, std::string(40, '\n'));
  const struct {
    const char* Name;
    std::function<void()> Read;
  } cases[] = {
      {FontStyleFileName, [&] { LoadFontSettings(Folder, [] { return std::vector<std::string>{"Arial"}; }); }},
      {AddedWordsFileName, [&] { ReadAddedWords(Folder + AddedWordsFileName); }},
  };
  for (const auto& c : cases) {
    const std::string path = Folder + c.Name;
    // Opened with no sharing, so the reader's own open fails while the file exists.
    HANDLE held = CreateFileA(path.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    // Both readers raise EFOpenError instead of treating the file as missing.
    EXPECT_THROW(c.Read(), EFOpenError) << c.Name;
    CloseHandle(held);
  }
  // Clean does not list the added-words file, so it is removed here.
  std::remove((Folder + AddedWordsFileName).c_str());
}
