/*
 * Greys or re-enables the system menu's Close item, then redraws the menu bar.
 */
#include "forms/SystemMenu.h"

void EnableSystemClose(HWND Window, bool Enabled) {
  EnableMenuItem(GetSystemMenu(Window, FALSE), SC_CLOSE, MF_BYCOMMAND | (Enabled ? MF_ENABLED : MF_GRAYED));
  DrawMenuBar(Window);
}
