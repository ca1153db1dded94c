// The installation against folders of the test's own: what is copied, kept and
// removed, and what a failure names.
#include "installer/Installation.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "installer/FileSystem.h"

namespace {
// These names are installed under the data folder of WinDir.
const std::vector<std::string> kShippedData = {"kabe_0.jpg", "kabe_1.jpg", "kabe_2.jpg",
                                               "data.orx",   "seikai.wav", "追加問題.txt"};

// Truncates any existing file, so rewriting a file replaces it.
void Write(const std::string& Path, const std::string& Text) {
  std::ofstream(Path, std::ios::binary) << Text;
}

// Absence becomes the string "<missing>", so tests can compare it like any other content.
std::string Read(const std::string& Path) {
  std::ifstream in(Path, std::ios::binary);
  if (!in) return "<missing>";
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// A shipped layout in Setup and an empty Windows folder, both fresh per test.
class InstallationTest : public ::testing::Test {
protected:
  // Each test gets a root named after itself, and old leftovers under that name are cleared first,
  // so no test sees another's files.
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    Root = std::string("inst-") + info->name();
    RemoveTree(Root);
    Setup = Root + "\\セットアップ";
    WinDir = Root + "\\WINDOWS";
    ASSERT_TRUE(ForceDirectories(Setup + "\\PelloranthScrData"));
    ASSERT_TRUE(ForceDirectories(WinDir));
    for (const std::string& name : kShippedData) Write(Setup + "\\PelloranthScrData\\" + name, "shipped " + name);
    Write(Setup + "\\ReadMe.txt", "read me");
    Write(Setup + "\\ミネリアペロラント.scr", "saver");
  }
  void TearDown() override { RemoveTree(Root); }
  // Deletes depth-first because RemoveDirectoryA removes only empty folders; failures are ignored
  // and a missing folder does nothing.
  static void RemoveTree(const std::string& Folder) {
    WIN32_FIND_DATAA found;
    HANDLE search = FindFirstFileA((Folder + "\\*").c_str(), &found);
    if (search != INVALID_HANDLE_VALUE) {
      do {
        const std::string name = found.cFileName;
        if (name == "." || name == "..") continue;
        const std::string path = Folder + "\\" + name;
        if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
          RemoveTree(path);
        else
          DeleteFileA(path.c_str());
      } while (FindNextFileA(search, &found));
      FindClose(search);
    }
    RemoveDirectoryA(Folder.c_str());
  }
  std::string Installed(const std::string& Name) { return Read(WinDir + "\\PelloranthScrData\\" + Name); }

  std::string Root, Setup, WinDir;
};

// Setup is passed with a trailing delimiter here and without one elsewhere, so both forms must
// work.
TEST_F(InstallationTest, FreshInstallationCopiesEveryShippedFile) {
  const TInstallOutcome outcome = InstallSaver(Setup + "\\", WinDir);
  EXPECT_TRUE(outcome.Succeeded());
  for (const std::string& name : kShippedData) EXPECT_EQ(Installed(name), "shipped " + name);
  EXPECT_EQ(Installed("ReadMe.txt"), "read me");
  EXPECT_EQ(Read(WinDir + "\\ミネリアペロラント.scr"), "saver");
}

TEST_F(InstallationTest, ReinstallationReplacesOursKeepsTheUsersAndRemovesOldBitmaps) {
  ASSERT_TRUE(InstallSaver(Setup, WinDir).Succeeded());
  Write(WinDir + "\\PelloranthScrData\\追加問題.txt", "my idioms");
  Write(WinDir + "\\PelloranthScrData\\data.orx", "stale");
  Write(WinDir + "\\PelloranthScrData\\Settei.ini", "[Settei]");
  for (const char* old : {"kabe_0.bmp", "kabe_2.bmp", "kabe_3.bmp", "mine.bmp"})
    Write(WinDir + "\\PelloranthScrData\\" + old, "old");
  const TInstallOutcome outcome = InstallSaver(Setup, WinDir);
  EXPECT_TRUE(outcome.Succeeded()) << (outcome.Failed.empty() ? "" : outcome.Failed[0]);
  EXPECT_EQ(Installed("追加問題.txt"), "my idioms");
  EXPECT_EQ(Installed("data.orx"), "shipped data.orx");
  EXPECT_EQ(Installed("Settei.ini"), "[Settei]");
  EXPECT_EQ(Installed("kabe_0.bmp"), "<missing>");
  EXPECT_EQ(Installed("kabe_2.bmp"), "<missing>");
  EXPECT_EQ(Installed("kabe_3.bmp"), "old");
  EXPECT_EQ(Installed("mine.bmp"), "old");
}

// Whatever cannot be put in place is named; everything else is still installed.
TEST_F(InstallationTest, FailuresNameWhatIsMissing) {
  // The expected order puts data-folder files before ReadMe.txt whatever order they were removed
  // in.
  struct Case {
    std::vector<std::string> Remove;  // from the shipped layout
    std::vector<std::string> Failed;
  };
  const Case cases[] = {
      {{"PelloranthScrData\\data.orx"}, {"PelloranthScrData\\data.orx"}},
      {{"ミネリアペロラント.scr"}, {"ミネリアペロラント.scr"}},
      {{"ReadMe.txt", "PelloranthScrData\\kabe_1.jpg"}, {"PelloranthScrData\\kabe_1.jpg", "ReadMe.txt"}},
      {{"PelloranthScrData\\追加問題.txt"}, {"PelloranthScrData\\追加問題.txt"}},
  };
  for (const Case& c : cases) {
    // Rebuilds a fresh layout for every case inside the one test.
    TearDown();
    SetUp();
    for (const std::string& name : c.Remove) ASSERT_TRUE(DeleteFileA((Setup + "\\" + name).c_str())) << name;
    const TInstallOutcome outcome = InstallSaver(Setup, WinDir);
    EXPECT_EQ(outcome.Failed, c.Failed) << c.Remove[0];
    // seikai.wav is installed in every case, showing that a failure does not stop the remaining
    // copies.
    EXPECT_EQ(Installed("seikai.wav"), "shipped seikai.wav") << c.Remove[0];
  }
}

// Unlike the fourth failure case, an installed idioms copy makes the missing shipped one
// acceptable.
TEST_F(InstallationTest, AnAddedIdiomsFileAlreadyInstalledIsNoFailureEvenWhenNoneIsShipped) {
  ASSERT_TRUE(ForceDirectories(WinDir + "\\PelloranthScrData"));
  Write(WinDir + "\\PelloranthScrData\\追加問題.txt", "my idioms");
  DeleteFileA((Setup + "\\PelloranthScrData\\追加問題.txt").c_str());
  EXPECT_TRUE(InstallSaver(Setup, WinDir).Succeeded());
  EXPECT_EQ(Installed("追加問題.txt"), "my idioms");
}

// A file where the data folder belongs blocks it. The folder's path is named first, then each of
// the six data files, then ReadMe.txt, which also goes there, for 8 names. The .scr beside it is
// still installed.
TEST_F(InstallationTest, DataFolderThatCannotBeMadeIsNamedWithEveryFileOfIt) {
  Write(WinDir + "\\PelloranthScrData", "a file in the folder's place");
  const TInstallOutcome outcome = InstallSaver(Setup, WinDir);
  ASSERT_EQ(outcome.Failed.size(), 1u + kShippedData.size() + 1u);
  EXPECT_EQ(outcome.Failed[0], WinDir + "\\PelloranthScrData");
  EXPECT_EQ(outcome.Failed.back(), "ReadMe.txt");
  EXPECT_EQ(Read(WinDir + "\\ミネリアペロラント.scr"), "saver");
}

TEST(FileSystem, PathNamesStepOverDoubleByteCharacters) {
  // "表" is 0x95 0x5C in code page 932: its second byte is the delimiter's.
  struct Case {
    const char* Path;
    const char* Dir;
  };
  const Case cases[] = {
      {"C:\\表\\a.exe", "C:\\表"}, {"C:\\表", "C:\\"}, {"C:\\a\\表", "C:\\a"}, {"a.exe", ""}, {"C:a", "C:"},
  };
  for (const Case& c : cases) EXPECT_EQ(ExtractFileDir(c.Path), c.Dir) << c.Path;
  // The last byte of "表" is 0x5C, yet a delimiter is still added; one already present is not
  // doubled.
  EXPECT_EQ(IncludeTrailingPathDelimiter("C:\\表"), "C:\\表\\");
  EXPECT_EQ(IncludeTrailingPathDelimiter("C:\\a\\"), "C:\\a\\");
  std::string windows;
  ASSERT_TRUE(WindowsFolder(windows));
  EXPECT_TRUE(DirectoryExists(windows));
}

// Both a trailing delimiter and an already existing path must succeed; cleanup runs deepest first.
TEST(FileSystem, ForceDirectoriesMakesEveryMissingParent) {
  const std::string deep = "force-表\\一\\二";
  ASSERT_TRUE(ForceDirectories(deep + "\\"));
  EXPECT_TRUE(DirectoryExists(deep));
  EXPECT_TRUE(ForceDirectories(deep));
  RemoveDirectoryA(deep.c_str());
  RemoveDirectoryA("force-表\\一");
  RemoveDirectoryA("force-表");
}
}  // namespace
