/*
 * Installs into the Windows folder. It creates a data subfolder there, copies each shipped file
 * through one table of source, destination and keep flag, removes the older .bmp wallpapers, and
 * then copies the saver itself into the Windows folder. No step stops the others; each failure
 * only adds a name to the outcome.
 */
#include "installer/Installation.h"

#include <windows.h>

#include "installer/FileSystem.h"

namespace {
const char* const kDataFolder = "PelloranthScrData";
const char* const kWallpaperPrefix = "kabe_";
const char* const kWallpaperEnding = ".jpg";
const char* const kOldWallpaperEnding = ".bmp";
const char* const kArchive = "data.orx";
const char* const kSound = "seikai.wav";
const char* const kAddedIdioms = "追加問題.txt";
const char* const kReadMe = "ReadMe.txt";
const char* const kSaver = "ミネリアペロラント.scr";
constexpr int kWallpaperCount = 3;

std::string Wallpaper(int Index, const char* Ending) {
  return kWallpaperPrefix + std::to_string(Index) + Ending;
}
}  // namespace

TInstallOutcome InstallSaver(const std::string& SetupFolder, const std::string& WinDir) {
  TInstallOutcome outcome;
  const std::string setup = IncludeTrailingPathDelimiter(SetupFolder);
  const std::string windows = IncludeTrailingPathDelimiter(WinDir);
  const std::string shippedData = std::string(kDataFolder) + "\\";
  const std::string dataFolder = windows + kDataFolder;
  const std::string installedData = dataFolder + "\\";

  // A data folder that could not be made is recorded, and the copies below are still tried.
  if (!ForceDirectories(dataFolder)) outcome.Failed.push_back(dataFolder);

  // source (relative to the installer's folder), destination, whether an
  // existing destination is kept
  struct TCopy {
    std::string Source, Destination;
    bool KeepExisting;
  };
  std::vector<TCopy> copies;
  // Wallpapers 0 to 2 with the .jpg ending. For example, index 1 gives "kabe_1.jpg".
  for (int n = 0; n < kWallpaperCount; ++n)
    copies.push_back({shippedData + Wallpaper(n, kWallpaperEnding), installedData + Wallpaper(n, kWallpaperEnding), false});
  copies.push_back({shippedData + kArchive, installedData + kArchive, false});
  copies.push_back({shippedData + kSound, installedData + kSound, false});
  // The user's own idioms live in this file: an existing one stays untouched.
  copies.push_back({shippedData + kAddedIdioms, installedData + kAddedIdioms, true});
  // The read-me comes from the installer's folder itself, not from the data subfolder.
  copies.push_back({kReadMe, installedData + kReadMe, false});

  for (const TCopy& copy : copies) {
    const bool copied = CopyFileA((setup + copy.Source).c_str(), copy.Destination.c_str(), copy.KeepExisting);
    // With KeepExisting set, CopyFileA refuses an existing destination. That refusal is not a
    // failure as long as the file is there.
    if (!copied && !(copy.KeepExisting && FileExists(copy.Destination))) outcome.Failed.push_back(copy.Source);
  }

  for (int n = 0; n < kWallpaperCount; ++n) {
    const std::string old = installedData + Wallpaper(n, kOldWallpaperEnding);
    // The result of the deletion is not checked.
    if (FileExists(old)) DeleteFileA(old.c_str());
  }

  if (!CopyFileA((setup + kSaver).c_str(), (windows + kSaver).c_str(), FALSE)) outcome.Failed.push_back(kSaver);
  return outcome;
}
