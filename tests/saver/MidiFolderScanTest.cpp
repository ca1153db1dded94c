#include "saver/MidiFolderScan.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>

#include "rtl/FileStream.h"
#include "rtl/ProgramFolder.h"
#include "saver/FolderLister.h"

#ifdef _WIN32
#include <windows.h>

#include "rtl/KernelHandle.h"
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

#ifdef _WIN32
// Wine 8 makes no link of its own (CreateSymbolicLink reports success and makes
// nothing; FSCTL_SET_REPARSE_POINT is not supported), but it lists a symbolic
// link of the host as a reparse point. Under Wine this starts Command, a host
// program with host paths, and waits up to ten seconds for Done; Wine hands
// back no handle of a host process to wait on.
bool RunOnWineHost(const std::string& Command, const std::function<bool()>& Done) {
  STARTUPINFOA Startup{};
  Startup.cb = sizeof Startup;
  PROCESS_INFORMATION Process{};
  std::string Line = Command;
  if (!CreateProcessA(nullptr, &Line[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &Startup, &Process))
    return false;
  const TKernelHandle Thread(Process.hThread), Program(Process.hProcess);
  for (int Wait = 0; Wait < 1000; ++Wait) {
    if (Done()) return true;
    Sleep(10);
  }
  return false;
}

// A function of kernel32 that this system may lack, or null.
template <class TFunction>
TFunction Kernel32Function(const char* Name) {
  return reinterpret_cast<TFunction>(reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("kernel32.dll"), Name)));
}

// The host's path of a Windows path under Wine; empty elsewhere.
std::string WineHostPath(const std::string& Path) {
  const auto UnixFileName = Kernel32Function<char*(CDECL*)(LPCWSTR)>("wine_get_unix_file_name");
  if (!UnixFileName) return {};
  std::wstring Wide(Path.size(), L'\0');
  Wide.resize(size_t(MultiByteToWideChar(CP_ACP, 0, Path.data(), int(Path.size()), &Wide[0], int(Wide.size()))));
  char* Name = UnixFileName(Wide.c_str());
  const std::string Result = Name ? Name : "";
  HeapFree(GetProcessHeap(), 0, Name);
  return Result;
}
#endif

// A link to a folder, as a user's folder tree may hold one, removed again when
// the object goes (a walk through it would never end). Made() is false, with
// Why() saying so, where this system cannot make one.
class TFolderLink {
public:
  TFolderLink(const std::string& Target, const std::string& Link) : FLink(Link) {
#ifdef _WIN32
    // Windows Vista on; a folder's link, without privileges in developer mode.
    const auto CreateLink = Kernel32Function<BOOLEAN(APIENTRY*)(LPCSTR, LPCSTR, DWORD)>("CreateSymbolicLinkA");
    const DWORD FolderLink = 0x1, Unprivileged = 0x2;
    if (CreateLink && CreateLink(Link.c_str(), Target.c_str(), FolderLink | Unprivileged) && IsLink()) return;
    const DWORD Error = GetLastError();
    const size_t Cut = Link.rfind(PathDelimiter());
    const std::string HostTarget = WineHostPath(Target), HostFolder = WineHostPath(Link.substr(0, Cut));
    if (HostTarget.empty() || HostFolder.empty()) {
      FWhy = "CreateSymbolicLink failed with error " + std::to_string(Error) + " (it needs developer mode or privilege)";
      return;
    }
    FHostLink = HostFolder + "/" + Link.substr(Cut + 1);
    const std::string Command = "/bin/ln -s \"" + HostTarget + "\" \"" + FHostLink + "\"";
    if (RunOnWineHost(Command, [this] { return IsLink(); })) return;
    FWhy = "under Wine neither CreateSymbolicLink nor the host's " + Command + " made a link";
#else
    std::error_code Error;
    fs::create_directory_symlink(fs::path(Target), fs::path(Link), Error);
    if (!Error && IsLink()) return;
    FWhy = "symlink failed: " + Error.message();
#endif
  }
  ~TFolderLink() {
#ifdef _WIN32
    // Whatever was found, no link may stay for the folder's removal to follow.
    if (!FHostLink.empty())
      RunOnWineHost("/bin/rm -f \"" + FHostLink + "\"", [this] { return !Listed(); });
    else if (Made())
      RemoveDirectoryA(FLink.c_str());
#else
    std::error_code Ignored;
    fs::remove(fs::path(FLink), Ignored);
#endif
  }
  TFolderLink(const TFolderLink&) = delete;
  TFolderLink& operator=(const TFolderLink&) = delete;
  bool Made() const { return FWhy.empty(); }
  const std::string& Why() const { return FWhy; }

private:
#ifdef _WIN32
  std::string FHostLink;  // made by the host's ln under Wine
#endif
  // As the scan's folder listing sees it (Wine's queries of the one name look
  // through a host link).
  bool IsLink() const {
    TFolderEntry Entry;
    return Listed(&Entry) && Entry.IsFolder && Entry.IsLink;
  }
  bool Listed(TFolderEntry* Found = nullptr) const {
    const size_t Cut = FLink.rfind(PathDelimiter());
    std::vector<TFolderEntry> Entries;
    if (!ListFolder(FLink.substr(0, Cut + 1), Entries)) return false;
    for (const TFolderEntry& Entry : Entries)
      if (Entry.Name == FLink.substr(Cut + 1)) {
        if (Found) *Found = Entry;
        return true;
      }
    return false;
  }
  std::string FLink;
  std::string FWhy;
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

TEST_F(MidiFolderScanTest, AFolderLinkIsNotFollowed) {
  const std::string A = Touch("m/a.mid"), D = Touch("m/sub/d.mid");
  // A link back up the tree would make the walk circle down to the depth bound.
  const TFolderLink Loop(PathOf("m"), PathOf("m/sub/loop"));
  if (!Loop.Made()) GTEST_SKIP() << "no folder link to test with: " << Loop.Why();
  ScanMidiFiles(PathOf("m"), Visitor);
  EXPECT_EQ(Visitor.Sorted(), (std::vector<std::string>{A, D}));
}

TEST_F(MidiFolderScanTest, TheBoundsEndEveryWalk) {
  // Depth: the first folder is depth 0; nothing below the limit is listed.
  std::string Chain;
  for (int Depth = 1; Depth <= 4; ++Depth) Chain += "d/";
  const std::string AtLimit = Touch("c/" + Chain.substr(0, 6) + "t.mid");
  Touch("c/" + Chain + "t.mid");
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
