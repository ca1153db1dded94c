// The saver's reading of the user's choices: the font of its texts from the
// settings file and the one-byte font-style file, and every other setting it
// follows, each with the value it keeps when the file or the key is missing.
// Reads through the Windows profile functions (TIniFile).
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "saver/GameHost.h"
#include "saver/GameState.h"

extern const char* const SettingsFileName;   // in the data folder
extern const char* const FontStyleFileName;  // in the data folder
// The saver form's own font, kept unless the settings name an installed one.
extern const char* const SaverFontName;

// Walking the user's pictures stops after this many keys, whatever [Picture]
// Count says, so that a damaged count cannot stall the start for hours.
constexpr int32_t MaxUserPictures = 10000;

// What the font settings change on the three text writers.
struct TFontSettings {
  bool NameSet = false;  // the settings name an installed font
  std::string Name;
  bool StyleSet = false;  // the style byte was read (only together with a name)
  uint8_t Style = 0;      // bit 0 bold, 1 italic, 2 underline, 3 strike-out
};

// The settings the saver form keeps beside the game state.
struct TSaverSettings {
  std::vector<std::string> Wallpapers;
  int32_t WallpaperCount = 0;
  bool BgmOn = false;
  std::string BgmFile;
  std::string BgmFolder;
};

// InstalledFonts lists the fonts as the screen does; the name must match one
// exactly. The list is asked for only when the settings name a font: listing
// them is a slow enumeration that the saver's start need not wait for.
TFontSettings LoadFontSettings(const std::string& DataFolder,
                               const std::function<std::vector<std::string>()>& InstalledFonts);

// Appends the user's existing pictures, sets the preference for added idioms
// (only when there are some), the music, the two intervals and the two display
// options; draws the music label through the host when random music is chosen.
void LoadSettings(const std::string& DataFolder, TGameState& Game, TSaverSettings& Saver, TGameHost& Host);
