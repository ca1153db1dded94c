#include "graphics/GXOwnerWindow.h"

void TGXOwnerWindow::SetOuterBounds(int32_t Left, int32_t Top, int32_t Width, int32_t Height) {
  SetWindowPos(GetHandle(), HWND_NOTOPMOST, Left, Top, Width, Height, SWP_SHOWWINDOW);
}

void TGXOwnerWindow::TakeFullScreen(int32_t Width, int32_t Height) {
  HWND Window = GetHandle();
  // Direct3D's own switch leaves the dialog frame's extended style in place, and
  // a frame would shrink the client area that the back buffer is stretched into.
  const LONG_PTR Style = GetWindowLongPtrA(Window, GWL_STYLE);
  const LONG_PTR ExStyle = GetWindowLongPtrA(Window, GWL_EXSTYLE);
  const LONG_PTR FrameStyles = WS_CAPTION | WS_THICKFRAME | DS_MODALFRAME;
  const LONG_PTR FrameExStyles = WS_EX_DLGMODALFRAME | WS_EX_WINDOWEDGE | WS_EX_CLIENTEDGE | WS_EX_STATICEDGE;
  SetWindowLongPtrA(Window, GWL_STYLE, (Style & ~FrameStyles) | WS_POPUP);
  SetWindowLongPtrA(Window, GWL_EXSTYLE, ExStyle & ~FrameExStyles);
  SetWindowPos(Window, nullptr, 0, 0, Width, Height, SWP_FRAMECHANGED | SWP_NOZORDER | SWP_NOACTIVATE);
}
