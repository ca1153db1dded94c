#include "graphics/GXOwnerWindow.h"

void TGXOwnerWindow::SetOuterBounds(int32_t Left, int32_t Top, int32_t Width, int32_t Height) {
  SetWindowPos(GetHandle(), HWND_NOTOPMOST, Left, Top, Width, Height, SWP_SHOWWINDOW);
}
