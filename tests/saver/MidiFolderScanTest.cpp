#include "saver/MidiFolderScan.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "rtl/FileStream.h"
#include "rtl/ProgramFolder.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <sys/stat.h>
#endif

namespace fs = std::filesystem;

namespace {
// Records what the walk reports; stops it after StopAfter tunes when set.
class TRecordingVisitor : public TMidiScanVisitor {
public:
  void EnterFolder() override { ++Folders; }
  bool Stopped() override { return StopAfter > 0 && int(Tunes.size()) >= StopAfter; }
  void FoundTune(const std::string& Path) override { Tunes.push_back(Path); }

  std::vector<std::string> Sorted() const {
    std::vector<std::string> S = Tunes;
    std::sort(S.begin(), S.end());
    return S;
  }

  int Folders = 0;
  int StopAfter = 0;
  std::vector<std::string> Tunes;
};

class MidiFolderScanTest : public ::testing::Test {
protected:
  void SetUp() override {
    Root = fs::temp_directory_path().string() + PathDelimiter() + "px_scan_" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name();
    fs::remove_all(Root);
    MakeFolder(Root);
  }
  void TearDown() override { fs::remove_all(Root); }

  // Paths are the system's 8-bit ones, with '/' standing for its delimiter.
  std::string PathOf(std::string Relative) const {
    std::replace(Relative.begin(), Relative.end(), '/', PathDelimiter());
    return Root + PathDelimiter() + Relative;
  }
  // Names may hold code page 932 text, which the file system gets byte for byte.
  static void MakeFolder(const std::string& Path) {
#ifdef _WIN32
    CreateDirectoryA(Path.c_str(), nullptr);
#else
    mkdir(Path.c_str(), 0755);
#endif
  }
  std::string Touch(const std::string& Relative) {
    const std::string Path = PathOf(Relative);
    for (size_t Cut = Path.find(PathDelimiter(), Root.size() + 1); Cut != std::string::npos;
         Cut = Path.find(PathDelimiter(), Cut + 1))
      MakeFolder(Path.substr(0, Cut));
    TFileStream(Path, fmCreate).WriteBuffer("MThd", 4);
    return Path;
  }

  std::string Root;
  TRecordingVisitor Visitor;
};

TEST_F(MidiFolderScanTest, TakesOnlyLowerCaseMidFilesAtAnyDepthFolderByFolder) {
  const std::vector<std::string> Expected = {Touch("a.mid"), Touch("q.mid"), Touch("x/y/deep.mid"), Touch("x/z.mid")};
  for (const char* Other : {"b.MID", "c.Mid", "d.midi", "e.mid.txt", "mid", "x/f.MID"}) Touch(Other);
  ScanMidiFiles(Root, Visitor);
  EXPECT_EQ(Visitor.Sorted(), Expected);
  EXPECT_EQ(Visitor.Folders, 3);  // once per folder visited
  // Depth first: a folder's tunes come together, where the folder was listed.
  const auto Deep = std::find(Visitor.Tunes.begin(), Visitor.Tunes.end(), Expected[2]);
  const auto Near = std::find(Visitor.Tunes.begin(), Visitor.Tunes.end(), Expected[3]);
  ASSERT_TRUE(Deep != Visitor.Tunes.end() && Near != Visitor.Tunes.end());
  EXPECT_EQ(std::abs(Deep - Near), 1);
}

TEST_F(MidiFolderScanTest, FolderNamesEndingInADoubleByteCharacterGetTheirOwnDelimiter) {
  // "ソ" ends in the byte 0x5C, which is not a delimiter there.
  const std::string InChosen = Touch("ソ/t.mid"), Below = Touch("ソ/表/u.mid");
  ScanMidiFiles(PathOf("ソ"), Visitor);
  EXPECT_EQ(Visitor.Sorted(), (std::vector<std::string>{InChosen, Below}));
  Visitor.Tunes.clear();
  ScanMidiFiles(PathOf("ソ") + PathDelimiter(), Visitor);
  EXPECT_EQ(Visitor.Sorted(), (std::vector<std::string>{InChosen, Below}));
}

TEST_F(MidiFolderScanTest, LinksAreNotFollowedAndTheBoundsEndEveryWalk) {
  const std::string A = Touch("m/a.mid"), D = Touch("m/sub/d.mid");
  // A link back up the tree would make the walk circle forever.
  std::error_code Ignored;
  fs::create_directory_symlink(fs::path(PathOf("m")), fs::path(PathOf("m/sub/loop")), Ignored);
  ScanMidiFiles(PathOf("m"), Visitor);
  EXPECT_EQ(Visitor.Sorted(), (std::vector<std::string>{A, D}));

  // Depth: the first folder is depth 0; nothing below the limit is listed.
  std::string Chain;
  for (int Depth = 1; Depth <= 4; ++Depth) Chain += "d/";
  const std::string AtLimit = Touch("c/" + Chain.substr(0, 6) + "t.mid");
  Touch("c/" + Chain + "t.mid");
  Visitor.Tunes.clear();
  ScanMidiFiles(PathOf("c"), Visitor, TMidiScanLimits{3, 200000});
  EXPECT_EQ(Visitor.Tunes, (std::vector<std::string>{AtLimit}));

  // Entries: every entry listed counts, "." and ".." included where they are listed.
  for (int n = 0; n < 20; ++n) Touch("e/" + std::to_string(n) + ".mid");
  Visitor.Tunes.clear();
  ScanMidiFiles(PathOf("e"), Visitor, TMidiScanLimits{32, 10});
  EXPECT_LE(Visitor.Tunes.size(), 10u);
  EXPECT_GE(Visitor.Tunes.size(), 8u);
}

TEST_F(MidiFolderScanTest, AStoppingVisitorEndsTheWholeWalk) {
  for (int n = 0; n < 4; ++n) Touch("f" + std::to_string(n) + "/t.mid");
  Visitor.StopAfter = 1;
  ScanMidiFiles(Root, Visitor);
  EXPECT_EQ(Visitor.Tunes.size(), 1u);
  EXPECT_EQ(Visitor.Folders, 2);  // the first folder and the one with the tune
}

TEST_F(MidiFolderScanTest, AFolderThatCannotBeListedGivesNothing) {
  ScanMidiFiles(PathOf("missing"), Visitor);
  EXPECT_TRUE(Visitor.Tunes.empty());
}
}  // namespace
