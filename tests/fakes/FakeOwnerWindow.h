// An owner window for the device component in headless tests: it reports the
// sizes it is given, has a made-up handle (0x4321) that only the fake Direct3D
// sees, and records the outer bounds it is set to, keeping its frame, and each
// time it is made frameless for full screen.
//
//   TFakeOwnerWindow Owner(640, 480);
//   TGXQuoxa::SetDirect3DCreate(FakeDirect3DCreate9);
//   TGXQuoxa GX(&Owner);
//   GX.Loaded();  // a fake windowed device at 640 x 480
#pragma once
#include <vector>

#include "graphics/GXOwnerWindow.h"

class TFakeOwnerWindow : public TGXOwnerWindow {
public:
  TFakeOwnerWindow(int32_t ClientW, int32_t ClientH, int32_t FrameW = 0, int32_t FrameH = 0)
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
  void TakeFullScreen(int32_t W, int32_t H) override {
    FullScreenSizes.push_back({0, 0, W, H});
    Left = Top = FrameW = FrameH = 0;
    ClientW = W;
    ClientH = H;
  }

  int32_t ClientW, ClientH, FrameW, FrameH;
  int32_t Left = 10, Top = 20;
  struct TBounds {
    int32_t L, T, W, H;
    bool operator==(const TBounds& O) const { return L == O.L && T == O.T && W == O.W && H == O.H; }
  };
  std::vector<TBounds> Bounds;
  // Each TakeFullScreen, as the bounds the window got.
  std::vector<TBounds> FullScreenSizes;
};
