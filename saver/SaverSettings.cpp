/*
 * Reads the saver's choices from the settings file in the data folder. LoadFontSettings gives the
 * text font name and style byte, and LoadSettings fills the game state and the saver settings,
 * drawing the music label through the host when random music is chosen. Both return without
 * touching their outputs when the settings file is missing, so the structs' initial values and the
 * callers' own values stay in force.
 */
#include "saver/SaverSettings.h"

#include <algorithm>

#include "rtl/FileExists.h"
#include "rtl/FileStream.h"
#include "rtl/IniFile.h"

const char* const SettingsFileName = "Settei.ini";
const char* const FontStyleFileName = "record.dat";
const char* const SaverFontName = "ＭＳ Ｐ明朝";

namespace {
const char* const BgmLabelText = "BGM設定中...";

// The intervals follow the run time's wrapping 32-bit arithmetic: no value read
// from the file may overflow into undefined behaviour.
int32_t LinearInterval(int32_t Setting, uint32_t Factor, uint32_t Offset) {
  // Unsigned multiply and add wrap instead of overflowing. For example, Speed 5 gives 5 * 100 +
  // 200 = 700, and WaitTime 5 gives 5 * 500 + 500 = 3000.
  return int32_t(uint32_t(Setting) * Factor + Offset);
}
}  // namespace

TFontSettings LoadFontSettings(const std::string& DataFolder,
                               const std::function<std::vector<std::string>()>& InstalledFonts) {
  TFontSettings result;
  const std::string settingsPath = DataFolder + SettingsFileName;
  if (!FileExists(settingsPath)) return result;
  TIniFile ini(settingsPath);
  if (!ini.ValueExists("Font", "Name")) return result;
  const std::string name = ini.ReadString("Font", "Name", SaverFontName);
  // The slow font listing is reached only once a Name key exists.
  const std::vector<std::string> installed = InstalledFonts();
  // A name that is not in the list exactly leaves the result empty and skips the style file, which
  // is why StyleSet is never true without NameSet.
  if (std::find(installed.begin(), installed.end(), name) == installed.end()) return result;
  result.NameSet = true;
  result.Name = name;
  const std::string stylePath = DataFolder + FontStyleFileName;
  if (FileExists(stylePath)) {
    TFileStream style(stylePath, fmOpenRead);
    uint8_t b = 0;
    // A file shorter than one byte still counts as set, with style 0.
    if (style.Read(&b, 1) != 1) b = 0;
    result.StyleSet = true;
    result.Style = b;
  }
  return result;
}

void LoadSettings(const std::string& DataFolder, TGameState& Game, TSaverSettings& Saver, TGameHost& Host) {
  const std::string settingsPath = DataFolder + SettingsFileName;
  if (!FileExists(settingsPath)) return;
  TIniFile ini(settingsPath);
  if (ini.ReadBool("Picture", "Add", false)) {
    // A count of zero or below reads no keys. Picture i is stored under key i + 3, so the first
    // key is "3".
    const int32_t n = std::min(ini.ReadInteger("Picture", "Count", 1), MaxUserPictures);
    for (int32_t i = 0; i < n; ++i) {
      const std::string path = ini.ReadString("Picture", std::to_string(i + 3), "");
      // Missing files are skipped and not counted, so WallpaperCount grows only with Wallpapers.
      if (FileExists(path)) {
        Saver.Wallpapers.push_back(path);
        ++Saver.WallpaperCount;
      }
    }
  }
  // This only ever sets the preference; it is never cleared here.
  if (Game.AddedCount > 0 && ini.ReadBool("TuikaJukugo", "Yusen", false)) Game.PreferAdded = true;
  if (ini.ReadBool("BGM", "Single", false)) {
    Saver.BgmFile = ini.ReadString("BGM", "Name", "");
    Saver.BgmOn = true;
  }
  // Single and Random are tested independently, so both the file and the folder can be set.
  if (ini.ReadBool("BGM", "Random", false)) {
    Saver.BgmFolder = ini.ReadString("BGM", "Folda", "");
    Saver.BgmOn = true;
    Host.SetTextTexture({tkBgmTex, 0}, BgmLabelText, twInfoWriter);
  }
  Game.StepInterval = LinearInterval(ini.ReadInteger("Settei", "Speed", 5), 100, 200);
  Game.WaitInterval = LinearInterval(ini.ReadInteger("Settei", "WaitTime", 5), 500, 500);
  Game.ShowTarget = ini.ReadBool("Settei", "IkisakiHyoji", true);
  Game.MeaningFirst = ini.ReadBool("Settei", "ImiHyoji", true);
}
