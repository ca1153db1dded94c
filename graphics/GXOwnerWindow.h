// The window that owns the device component: the device and focus window, the
// source of the windowed size, and the window a switch to windowed mode resizes.
// The form layer implements it; the graphics engine needs only these sizes.
#pragma once
#include <windows.h>

#include <cstdint>

class TGXOwnerWindow {
public:
  virtual ~TGXOwnerWindow() = default;
  // The window handle (made on first use).
  virtual HWND GetHandle() = 0;
  virtual int32_t GetClientWidth() = 0;
  virtual int32_t GetClientHeight() = 0;
  // Outer size and position, frame included.
  virtual int32_t GetWidth() = 0;
  virtual int32_t GetHeight() = 0;
  virtual int32_t GetLeft() = 0;
  virtual int32_t GetTop() = 0;
  // Gives the window these outer bounds, takes it out of the topmost band and
  // shows it.
  virtual void SetOuterBounds(int32_t Left, int32_t Top, int32_t Width, int32_t Height);
  // Takes the frame off the window and makes it cover the screen's top-left
  // Width x Height, so that its client area is exactly the full-screen back
  // buffer. The window stays as it is otherwise (its visibility, its place in
  // the window order).
  virtual void TakeFullScreen(int32_t Width, int32_t Height);
};
