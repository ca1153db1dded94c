// An owner for the device component on the fake Direct3D: a client area of a
// given size and no real window, which the fake device does not need.
#pragma once
#include "graphics/GXOwnerWindow.h"

class TFixedOwner : public TGXOwnerWindow {
public:
  TFixedOwner(int32_t Width, int32_t Height) : FWidth(Width), FHeight(Height) {}
  HWND GetHandle() override { return nullptr; }
  int32_t GetClientWidth() override { return FWidth; }
  int32_t GetClientHeight() override { return FHeight; }
  int32_t GetWidth() override { return FWidth; }
  int32_t GetHeight() override { return FHeight; }
  int32_t GetLeft() override { return 0; }
  int32_t GetTop() override { return 0; }
  void SetOuterBounds(int32_t, int32_t, int32_t, int32_t) override {}
  void TakeFullScreen(int32_t, int32_t) override {}

private:
  int32_t FWidth, FHeight;
};
