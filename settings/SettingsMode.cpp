/*
 * Hides the application's window, creates the dialog and then the picker, and shows the dialog
 * only when ShowNow asks.
 */
#include "settings/SettingsMode.h"

#include <windows.h>

#include "forms/Application.h"
#include "settings/PictureSelectForm.h"
#include "settings/SetteiForm.h"

void RunSettingsMode(bool ShowNow) {
  ShowWindow(Application->GetHandle(), SW_HIDE);
  Application->CreateForm(SetteiForm);
  Application->CreateForm(PictureSelectForm);
  if (ShowNow) SetteiForm->Show();
}
