// The program's entry: the application is initialised and titled, the first
// command-line switch decides which forms are made, and the message loop runs
// until the main form closes.
#include <windows.h>

#include <cstdlib>
#include <string>

#include "forms/Application.h"
#include "forms/LastChance.h"
#include "graphics/GXDebugLog.h"
#include "saver/PelloranthSaverForm.h"
#include "saver/PrvForm.h"
#include "saver/StartupMode.h"
#include "settings/SettingsMode.h"

namespace {
constexpr char ApplicationTitle[] = "ミネリアペロラント";

// Parameter Index of the command line, empty when absent.
std::string ParamStr(int Index) { return Index < __argc ? std::string(__argv[Index]) : std::string(); }

void StartPreview() {
  ShowWindow(Application->GetHandle(), SW_HIDE);
  PrvParentWnd = reinterpret_cast<HWND>(intptr_t(PreviewParentWindow(ParamStr(2))));
  // A handle that names no window has nothing to show a preview in: end quietly.
  if (!IsWindow(PrvParentWnd)) return;
  ShowWindow(PrvParentWnd, SW_SHOW);
  GetWindowRect(PrvParentWnd, &PrvRect);
  Application->CreateForm(PrvForm);
  PrvForm->SetBounds(0, 0, PrvRect.right - PrvRect.left, PrvRect.bottom - PrvRect.top);
}

void Start() {
  Application->Initialize();
  Application->SetTitle(ApplicationTitle);
  const TStartupMode Mode = DecideStartupMode(ParamStr(1));
  switch (Mode) {
    case smSaver:
      Application->CreateForm(PelloranthSaverForm);
      break;
    case smPreview:
      StartPreview();
      break;
    case smSettings:
    case smSettingsShown:
      RunSettingsMode(Mode == smSettingsShown);
      break;
    case smNone:
      break;
  }
  Application->Run();
}
}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  // An error of the engine met where it cannot travel out to the guard (the
  // debug log failing inside a destructor) gets the guard's box all the same.
  SetGXErrorReporter(ShowLastChance);
  return RunWithLastChance(Start);
}
