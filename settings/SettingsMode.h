// The settings mode of the program's start-up: the settings dialog as the main
// form and the wallpaper picker beside it, hidden. ShowNow shows the dialog at
// once; otherwise the message loop shows it as the main form.
#pragma once

void RunSettingsMode(bool ShowNow);
