// What the device and texture tests share: owners for the device component (one
// that only reports sizes, one real window), the debug log read back line by
// line, and a fixture that puts the fake Direct3D in place.
#pragma once
#include <windows.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "graphics/GXOwnerWindow.h"
#include "graphics/GXQuoxa.h"
#include "tests/graphics/LogFile.h"

// Reports the sizes it is given and records the bounds it is set to, keeping
// its frame.
class TTestOwner : public TGXOwnerWindow {
public:
  TTestOwner(int32_t ClientW, int32_t ClientH, int32_t FrameW, int32_t FrameH)
      : ClientW(ClientW), ClientH(ClientH), FrameW(FrameW), FrameH(FrameH) {}
  HWND GetHandle() override { return reinterpret_cast<HWND>(uintptr_t(0x4321)); }
  int32_t GetClientWidth() override { return ClientW; }
  int32_t GetClientHeight() override { return ClientH; }
  int32_t GetWidth() override { return ClientW + FrameW; }
  int32_t GetHeight() override { return ClientH + FrameH; }
  int32_t GetLeft() override { return Left; }
  int32_t GetTop() override { return Top; }
  void SetOuterBounds(int32_t L, int32_t T, int32_t W, int32_t H) override {
    Bounds.push_back({L, T, W, H});
    Left = L;
    Top = T;
    ClientW = W - FrameW;
    ClientH = H - FrameH;
  }
  int32_t ClientW, ClientH, FrameW, FrameH;
  int32_t Left = 10, Top = 20;
  struct TBounds {
    int32_t L, T, W, H;
    bool operator==(const TBounds& O) const { return L == O.L && T == O.T && W == O.W && H == O.H; }
  };
  std::vector<TBounds> Bounds;
};

// A real top-level window with a frame, hidden until the device component shows it.
class TTestWindow : public TGXOwnerWindow {
public:
  TTestWindow(int32_t ClientW, int32_t ClientH);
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
  TTestOwner Owner{64, 48, 0, 0};
  std::unique_ptr<TGXQuoxa> GX;
};
