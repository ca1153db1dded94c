// What the installer does: creates the data folder in the Windows folder, copies
// the data files, the read-me and the saver into place (the added-idioms file
// only where none exists yet), and removes the wallpaper bitmaps of an earlier
// release. Every step is checked; the outcome names what could not be put in
// place.
#pragma once
#include <string>
#include <vector>

struct TInstallOutcome {
  // What failed: a file by its name in the shipped layout, a folder by its path.
  std::vector<std::string> Failed;
  bool Succeeded() const { return Failed.empty(); }
};

// SetupFolder and WinDir end without or with a delimiter alike.
TInstallOutcome InstallSaver(const std::string& SetupFolder, const std::string& WinDir);
