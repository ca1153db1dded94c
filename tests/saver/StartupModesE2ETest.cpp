// The program's start-up modes end to end: a copy of the built program is
// started as Windows starts a screen saver, and watched from outside as a user
// would see it.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {
// The ready-to-run layout, as the build tree names it on the host.
std::wstring DistFolder() {
  std::string Dist = PX_SAVER_DIST;
  std::wstring Path = L"Z:";
  for (char C : Dist) Path += C == '/' ? L'\\' : wchar_t(C);
  return Path + L"\\";
}

// Copies every file below From into To, folders included.
void CopyTree(const std::wstring& From, const std::wstring& To) {
  CreateDirectoryW(To.c_str(), nullptr);
  WIN32_FIND_DATAW Entry;
  HANDLE Search = FindFirstFileW((From + L"*").c_str(), &Entry);
  if (Search == INVALID_HANDLE_VALUE) return;
  do {
    const std::wstring Name = Entry.cFileName;
    if (Name == L"." || Name == L"..") continue;
    if (Entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
      CopyTree(From + Name + L"\\", To + Name + L"\\");
    else
      CopyFileW((From + Name).c_str(), (To + Name).c_str(), FALSE);
  } while (FindNextFileW(Search, &Entry));
  FindClose(Search);
}

void RemoveTree(const std::wstring& Folder) {
  WIN32_FIND_DATAW Entry;
  HANDLE Search = FindFirstFileW((Folder + L"*").c_str(), &Entry);
  if (Search != INVALID_HANDLE_VALUE) {
    do {
      const std::wstring Name = Entry.cFileName;
      if (Name == L"." || Name == L"..") continue;
      if (Entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
        RemoveTree(Folder + Name + L"\\");
      else
        DeleteFileW((Folder + Name).c_str());
    } while (FindNextFileW(Search, &Entry));
    FindClose(Search);
  }
  RemoveDirectoryW(Folder.c_str());
}

// The saver and its data folder copied into a folder of this test's own, so
// that what the settings mode writes never reaches the build's layout.
class TSaverCopy : public ::testing::Environment {
public:
  void SetUp() override {
    wchar_t Temp[MAX_PATH] = {};
    GetTempPathW(MAX_PATH, Temp);
    Folder = std::wstring(Temp) + L"pxstartup" + std::to_wstring(GetCurrentProcessId()) + L"\\";
    CreateDirectoryW(Folder.c_str(), nullptr);
    CopyFileW((DistFolder() + L"ミネリアペロラント.scr").c_str(), (Folder + L"ミネリアペロラント.scr").c_str(), FALSE);
    CopyTree(DistFolder() + L"PelloranthScrData\\", Folder + L"PelloranthScrData\\");
  }
  void TearDown() override { RemoveTree(Folder); }
  static std::wstring Folder;
};
std::wstring TSaverCopy::Folder;
::testing::Environment* const SaverCopy = ::testing::AddGlobalTestEnvironment(new TSaverCopy);

std::wstring SaverPath() { return TSaverCopy::Folder + L"ミネリアペロラント.scr"; }

// Handles messages for Ms milliseconds, so that windows of this thread answer.
void Pump(DWORD Ms) {
  const DWORD Start = GetTickCount();
  while (GetTickCount() - Start < Ms) {
    MSG M;
    while (PeekMessageW(&M, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&M);
      DispatchMessageW(&M);
    }
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
  }
}

class TSaverProcess {
public:
  explicit TSaverProcess(const std::wstring& Args) {
    std::wstring Line = L"\"" + SaverPath() + L"\" " + Args;
    STARTUPINFOW Startup{};
    Startup.cb = sizeof Startup;
    Started = CreateProcessW(nullptr, &Line[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &Startup, &Info) != 0;
  }
  ~TSaverProcess() {
    if (!Started) return;
    if (WaitForSingleObject(Info.hProcess, 0) == WAIT_TIMEOUT) TerminateProcess(Info.hProcess, 99);
    CloseHandle(Info.hThread);
    CloseHandle(Info.hProcess);
  }
  // Pumps this thread's messages while waiting; true when the process ended in time.
  bool WaitEnd(DWORD Ms) {
    const DWORD Start = GetTickCount();
    while (GetTickCount() - Start < Ms) {
      if (WaitForSingleObject(Info.hProcess, 0) == WAIT_OBJECT_0) return true;
      Pump(20);
    }
    return WaitForSingleObject(Info.hProcess, 0) == WAIT_OBJECT_0;
  }
  DWORD ExitCode() const {
    DWORD Code = 0;
    GetExitCodeProcess(Info.hProcess, &Code);
    return Code;
  }
  // The visible top-level windows of the process that a user could see: the
  // application's own window, a single pixel, may show before the box or the
  // dialog that is looked for.
  std::vector<HWND> Windows() const {
    struct TFind {
      DWORD Pid;
      std::vector<HWND> Found;
    } Find{Info.dwProcessId, {}};
    EnumWindows(
        [](HWND W, LPARAM P) -> BOOL {
          auto* F = reinterpret_cast<TFind*>(P);
          DWORD Pid = 0;
          GetWindowThreadProcessId(W, &Pid);
          RECT R{};
          GetWindowRect(W, &R);
          if (Pid == F->Pid && IsWindowVisible(W) && R.right - R.left > 1) F->Found.push_back(W);
          return TRUE;
        },
        reinterpret_cast<LPARAM>(&Find));
    return Find.Found;
  }
  // Waits until the process shows a window.
  HWND WaitWindow(DWORD Ms) {
    const DWORD Start = GetTickCount();
    while (GetTickCount() - Start < Ms) {
      std::vector<HWND> W = Windows();
      if (!W.empty()) return W.front();
      Pump(50);
    }
    return nullptr;
  }

  bool Started = false;
  PROCESS_INFORMATION Info{};
};

std::wstring TextOf(HWND W) {
  wchar_t Text[512] = {};
  GetWindowTextW(W, Text, 512);
  return Text;
}

// Every text of a window and its children.
std::wstring AllTexts(HWND W) {
  std::wstring All = TextOf(W);
  EnumChildWindows(
      W,
      [](HWND C, LPARAM P) -> BOOL {
        *reinterpret_cast<std::wstring*>(P) += L"|" + TextOf(C);
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&All));
  return All;
}

// A borderless 200 x 100 window standing in for the preview of the display settings.
HWND MakePreviewParent() {
  WNDCLASSW Class{};
  Class.lpfnWndProc = DefWindowProcW;
  Class.hInstance = GetModuleHandleW(nullptr);
  Class.lpszClassName = L"PxPreviewParent";
  Class.hbrBackground = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
  RegisterClassW(&Class);
  return CreateWindowExW(0, L"PxPreviewParent", L"preview", WS_POPUP | WS_VISIBLE, 100, 100, 200, 100, nullptr,
                         nullptr, GetModuleHandleW(nullptr), nullptr);
}

TEST(StartupModesE2ETest, PreviewFillsItsParentWindowAndEndsWhenTheParentGoes) {
  HWND Parent = MakePreviewParent();
  ASSERT_NE(Parent, nullptr);
  TSaverProcess Saver(L"/p " + std::to_wstring(reinterpret_cast<intptr_t>(Parent)));
  ASSERT_TRUE(Saver.Started);
  HWND Child = nullptr;
  for (int i = 0; i < 200 && !Child; ++i) {
    Pump(50);
    Child = FindWindowExW(Parent, nullptr, nullptr, nullptr);
  }
  ASSERT_NE(Child, nullptr) << "no preview window inside the parent";
  Pump(1000);
  RECT R;
  GetWindowRect(Child, &R);
  MapWindowPoints(nullptr, Parent, reinterpret_cast<POINT*>(&R), 2);
  EXPECT_EQ(R.left, 0);
  EXPECT_EQ(R.top, 0);
  EXPECT_EQ(R.right, 200);
  EXPECT_EQ(R.bottom, 100);

  // What the preview draws is checked in-process: Wine does not show the
  // drawing of a child window whose parent belongs to another process.
  DestroyWindow(Parent);
  EXPECT_TRUE(Saver.WaitEnd(5000)) << "the preview outlived its parent window";
}

TEST(StartupModesE2ETest, PreviewOfAHandleThatNamesNoWindowEndsQuietly) {
  TSaverProcess Saver(L"/p 12345678");
  ASSERT_TRUE(Saver.Started);
  EXPECT_TRUE(Saver.WaitEnd(10000));
  EXPECT_EQ(Saver.ExitCode(), 0u);
}

TEST(StartupModesE2ETest, PreviewWithoutANumberShowsTheConversionErrorAndEndsWithCode1) {
  const struct {
    const wchar_t* Args;
    const wchar_t* Quoted;
  } Cases[] = {{L"/P abc", L"'abc'"}, {L"/p", L"''"}};
  for (const auto& C : Cases) {
    SCOPED_TRACE(C.Args);
    TSaverProcess Saver(C.Args);
    ASSERT_TRUE(Saver.Started);
    HWND Box = Saver.WaitWindow(10000);
    ASSERT_NE(Box, nullptr);
    EXPECT_EQ(TextOf(Box), L"アプリケーション エラー");
    EXPECT_NE(AllTexts(Box).find(std::wstring(C.Quoted) + L" は整数ではありません"), std::wstring::npos)
        << AllTexts(Box).size();
    PostMessageW(Box, WM_CLOSE, 0, 0);
    EXPECT_TRUE(Saver.WaitEnd(5000));
    EXPECT_EQ(Saver.ExitCode(), 1u);
  }
}

bool Exists(const std::wstring& Path) { return GetFileAttributesW(Path.c_str()) != INVALID_FILE_ATTRIBUTES; }

TEST(StartupModesE2ETest, SettingsModeOpensItsDialogAsTheMainForm) {
  const std::wstring Settings = L"PelloranthScrData\\Settei.ini";
  const bool InLayout = Exists(DistFolder() + Settings);
  for (const wchar_t* Args : {L"", L"/c", L"/C", L"/c:1234", L"/configure", L"/c99"}) {
    SCOPED_TRACE(Args);
    TSaverProcess Saver(Args);
    ASSERT_TRUE(Saver.Started);
    HWND Dialog = Saver.WaitWindow(10000);
    ASSERT_NE(Dialog, nullptr) << "no settings window";
    // Closing the main form ends the program.
    PostMessageW(Dialog, WM_CLOSE, 0, 0);
    EXPECT_TRUE(Saver.WaitEnd(5000));
    EXPECT_EQ(Saver.ExitCode(), 0u);
  }
  // The closings wrote the settings beside the copy they ran from, not into the build's layout.
  EXPECT_TRUE(Exists(TSaverCopy::Folder + Settings));
  EXPECT_EQ(Exists(DistFolder() + Settings), InLayout);
}

TEST(StartupModesE2ETest, AnyOtherSwitchEndsAtOnceWithoutAWindow) {
  for (const wchar_t* Args : {L"/x", L"-s", L"\"/s \"", L"/ss", L"s", L"/S1", L"-c", L"/"}) {
    SCOPED_TRACE(Args);
    TSaverProcess Saver(Args);
    ASSERT_TRUE(Saver.Started);
    EXPECT_TRUE(Saver.WaitEnd(10000));
    EXPECT_EQ(Saver.ExitCode(), 0u);
  }
}
}  // namespace
