// The installer's start-up: the application object, its title and the one form.
#include <windows.h>

#include "forms/Application.h"
#include "forms/LastChance.h"
#include "installer/Form1.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  return RunWithLastChance([] {
    Application->Initialize();
    Application->SetTitle(kInstallerTitle);
    Application->CreateForm(Form1);
    Application->Run();
  });
}
