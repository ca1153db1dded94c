// The close command of a window's system menu (and with it the title bar's
// close button), greyed while the window must not be closed.
#pragma once
#include <windows.h>

void EnableSystemClose(HWND Window, bool Enabled);
