// What the device and texture tests share: a real window as the device
// component's owner, the debug log read back line by line, and fixtures that put
// the fake Direct3D in place.
#pragma once
#include <windows.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "graphics/GXOwnerWindow.h"
#include "graphics/GXQuoxa.h"
#include "tests/fakes/FakeOwnerWindow.h"
#include "tests/graphics/LogFile.h"

// A real top-level window with a frame, hidden until the device component shows it.
class TTestWindow : public TGXOwnerWindow {
public:
  TTestWindow(int32_t ClientW, int32_t ClientH, DWORD Style = WS_OVERLAPPEDWINDOW, DWORD ExStyle = 0);
  ~TTestWindow() override;
  HWND GetHandle() override { return FHandle; }
  int32_t GetClientWidth() override;
  int32_t GetClientHeight() override;
  int32_t GetWidth() override;
  int32_t GetHeight() override;
  int32_t GetLeft() override;
  int32_t GetTop() override;

private:
  HWND FHandle;
};

// The debug log of this test program: StartLog makes the next line start a new
// file; LogLines reads it back without the "#00001 | " numbers (all lines, or an
// empty list when no log exists).
void StartLog();
std::vector<std::string> LogLines();
// A folder in the log's place, which no one can open as a file: every later
// line fails to be written. UnblockLog takes it away again.
void BlockLog();
void UnblockLog();
// The first or last N lines (all of them when there are fewer).
std::vector<std::string> Head(const std::vector<std::string>& Lines, size_t N);
std::vector<std::string> Tail(const std::vector<std::string>& Lines, size_t N);

// Puts the fake Direct3D in place of the real one and starts a new log; checks
// that every fake object is gone at the end.
class TFakeDeviceTest : public ::testing::Test {
protected:
  void SetUp() override;
  void TearDown() override;
  // Debug messages and progress lines on, halting off, so that failures can be seen.
  static constexpr TGXDebugOption Verbose = gxoDebugMessage | gxoDetailedLog;
};

// As TFakeDeviceTest, with a component loaded on a 64 x 48 owner (detailed log
// on, no halt) and the log started anew after its start-up.
class TLoadedDeviceTest : public TFakeDeviceTest {
protected:
  void SetUp() override;
  void TearDown() override;
  TFakeOwnerWindow Owner{64, 48};
  std::unique_ptr<TGXQuoxa> GX;
};
