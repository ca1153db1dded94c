// The settings modes of the start-up in a program of their own, for the end to
// end test: titled as the saver, the first switch decides, the loop runs.
#include <windows.h>

#include <cstdlib>
#include <string>

#include "forms/Application.h"
#include "forms/LastChance.h"
#include "saver/StartupMode.h"
#include "settings/SettingsMode.h"

namespace {
void Start() {
  Application->Initialize();
  Application->SetTitle("ミネリアペロラント");
  const TStartupMode mode = DecideStartupMode(__argc > 1 ? std::string(__argv[1]) : std::string());
  if (mode == smSettings || mode == smSettingsShown) RunSettingsMode(mode == smSettingsShown);
  Application->Run();
}
}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) { return RunWithLastChance(Start); }
