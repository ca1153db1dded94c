// Names of the generated files: the saver's data folder, the entries of its
// picture archive, and the two pictures that the programs' forms embed.
#pragma once

namespace DataNames {
// On disk these are host file names, so the Japanese one is UTF-8 here.
inline constexpr const char* DataFolder = "PelloranthScrData";
inline constexpr const char* Archive = "data.orx";
inline constexpr const char* Road = "road.bmp";
inline constexpr const char* Leaf = "Leaf.bmp";
inline constexpr const char* SheetRight = "pelloranth_0.bmp";
inline constexpr const char* SheetLeft = "Pelloranth_1.bmp";
inline constexpr const char* WallpaperPrefix = "kabe_";
inline constexpr const char* WallpaperSuffix = ".jpg";
inline constexpr int WallpaperCount = 3;
inline constexpr const char* Sound = "seikai.wav";
inline constexpr const char* ReadMe = "ReadMe.txt";
inline constexpr const char* AddedWords = u8"追加問題.txt";
// Layout below the generator's output folder.
inline constexpr const char* PictureFolder = "pictures";  // the archive's entries, unpacked
inline constexpr const char* ShippedFolder = "shipped";   // what lies beside the installer
inline constexpr const char* FormsFolder = "forms";       // pictures built into the programs
inline constexpr const char* Preview = "preview.jpg";     // the preview form's picture
inline constexpr const char* Banner = "banner.bmp";       // the settings dialog's banner
}  // namespace DataNames
