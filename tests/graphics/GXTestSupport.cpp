/*
 * Test helpers over Win32 and the debug log. Each TTestWindow is sized from its wanted client
 * area, and only the first window's class registration succeeds. The log helpers work on the file
 * at DebugLogPath. The fixtures swap the Direct3D creator in SetUp and back in TearDown, and the
 * loaded fixture builds its component on a fake owner in between.
 */
#include "tests/graphics/GXTestSupport.h"

#include <algorithm>
#include <cstdio>

#include "graphics/GXDebugLog.h"
#include "tests/fakes/FakeD3D9.h"

namespace {

const char* const kWindowClass = "PxGraphicsTestWindow";

RECT WindowRect(HWND W) {
  RECT R{};
  GetWindowRect(W, &R);
  return R;
}
RECT ClientRect(HWND W) {
  RECT R{};
  GetClientRect(W, &R);
  return R;
}

}  // namespace

TTestWindow::TTestWindow(int32_t ClientW, int32_t ClientH, DWORD Style, DWORD ExStyle) {
  WNDCLASSA Class{};
  Class.lpfnWndProc = DefWindowProcA;
  Class.hInstance = GetModuleHandleA(nullptr);
  Class.lpszClassName = kWindowClass;
  RegisterClassA(&Class);  // fails harmlessly when a first window registered it
  RECT R{0, 0, ClientW, ClientH};
  // Grows the client rectangle to the outer size for this style, so a window asked for at 320 x
  // 240 has a client area of exactly that.
  AdjustWindowRectEx(&R, Style, FALSE, ExStyle);
  FHandle = CreateWindowExA(ExStyle, kWindowClass, "graphics test", Style, 0, 0, R.right - R.left,
                            R.bottom - R.top, nullptr, nullptr, Class.hInstance, nullptr);
}

TTestWindow::~TTestWindow() { DestroyWindow(FHandle); }
int32_t TTestWindow::GetClientWidth() { return ClientRect(FHandle).right; }
int32_t TTestWindow::GetClientHeight() { return ClientRect(FHandle).bottom; }
int32_t TTestWindow::GetWidth() { RECT R = WindowRect(FHandle); return R.right - R.left; }
int32_t TTestWindow::GetHeight() { RECT R = WindowRect(FHandle); return R.bottom - R.top; }
int32_t TTestWindow::GetLeft() { return WindowRect(FHandle).left; }
int32_t TTestWindow::GetTop() { return WindowRect(FHandle).top; }

// Zeroing the counters and deleting the file makes the next line open a new file with a fresh
// count.
void StartLog() {
  GXLogState().LineCount = 0;
  GXLogState().NestLevel = 0;
  std::remove(DebugLogPath().c_str());
}

void BlockLog() {
  std::remove(DebugLogPath().c_str());
  CreateDirectoryA(DebugLogPath().c_str(), nullptr);
}

void UnblockLog() { RemoveDirectoryA(DebugLogPath().c_str()); }

std::vector<std::string> LogLines() {
  const std::string Text = LogText();
  std::vector<std::string> Lines;
  for (size_t Start = 0; Start < Text.size();) {
    size_t End = Text.find("\r\n", Start);
    if (End == std::string::npos) End = Text.size();
    std::string Line = Text.substr(Start, End - Start);
    // "#00001 | " and its like: the number may grow beyond five digits.
    const size_t Bar = Line.find(" | ");
    // Only lines that start with '#' and hold " | " lose their prefix, so an empty line stays
    // empty.
    if (!Line.empty() && Line[0] == '#' && Bar != std::string::npos) Line.erase(0, Bar + 3);
    Lines.push_back(Line);
    // A final CRLF moves Start past the text's end, so no empty last line is added.
    Start = End + 2;
  }
  return Lines;
}

void TFakeDeviceTest::SetUp() {
  FakeD3D9().Reset();
  TGXQuoxa::SetDirect3DCreate(FakeDirect3DCreate9);
  StartLog();
}

void TFakeDeviceTest::TearDown() {
  TGXQuoxa::SetDirect3DCreate(nullptr);
  EXPECT_EQ(FakeD3D9().Live(), 0) << "fake Direct3D objects left alive";
  EXPECT_EQ(FakeD3D9().OverReleases, 0);
}

std::vector<std::string> Head(const std::vector<std::string>& Lines, size_t N) {
  return {Lines.begin(), Lines.begin() + std::min(N, Lines.size())};
}

std::vector<std::string> Tail(const std::vector<std::string>& Lines, size_t N) {
  return {Lines.end() - std::min(N, Lines.size()), Lines.end()};
}

void TLoadedDeviceTest::SetUp() {
  TFakeDeviceTest::SetUp();
  GX = std::make_unique<TGXQuoxa>(&Owner);
  GX->SetDebugOption(Verbose);
  GX->Loaded();
  // Starting the log again after Loaded keeps the start-up's lines out of what a test reads.
  StartLog();
}

void TLoadedDeviceTest::TearDown() {
  // The component goes first, so its fake Direct3D objects are released before the base fixture
  // counts what is left alive.
  GX.reset();
  TFakeDeviceTest::TearDown();
}
