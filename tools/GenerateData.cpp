// Generates the saver's data: the pictures, the archive, the wallpapers, the
// chime and the texts, into the layouts that the programs' build copies from.
//
//   GenerateData <output folder> [<TrueType font for the pictures' texts>]
//
// <output>/PelloranthScrData/   the data folder as the saver reads it
// <output>/shipped/             what lies beside the installer: ReadMe.txt and
//                               PelloranthScrData/ without the read-me
// <output>/pictures/            the archive's four BMP entries, unpacked
// <output>/forms/               the preview picture and the settings banner
#include <cstdio>
#include <filesystem>
#include <stdexcept>
#include <string>

#include "tools/ArchiveWriter.h"
#include "tools/BmpWriter.h"
#include "tools/ChimeSynth.h"
#include "tools/DataNames.h"
#include "tools/DataTexts.h"
#include "tools/FileBytes.h"
#include "tools/GlyphRenderer.h"
#include "tools/JpegWriter.h"
#include "tools/Pictures.h"

namespace fs = std::filesystem;

namespace {
constexpr int WallpaperQuality = 90;
constexpr int SoundRate = 22050;


std::vector<uint8_t> Bytes(const std::string& S) { return std::vector<uint8_t>(S.begin(), S.end()); }

std::string WallpaperName(int N) {
  return std::string(DataNames::WallpaperPrefix) + char('0' + N) + DataNames::WallpaperSuffix;
}
}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s <output folder> [<font file>]\n", argv[0]);
    return 2;
  }
  try {
    const fs::path Root = argv[1];
    TGlyphRenderer Glyphs(argc > 2 ? argv[2] : "");
    if (!Glyphs.Available()) std::fprintf(stderr, "GenerateData: no font; the preview and banner carry no text\n");

    // Each sprite is keyed against the colour it is seen on, so its soft edge
    // blends in instead of leaving a dark fringe.
    TBitmap Road = KeyCanvas(DrawRoad(), BlackKey, 0x8A8C7C);
    TBitmap Leaf = KeyCanvas(DrawLeaf(), BlackKey, WaterMatte);
    TBitmap Right = KeyCanvas(DrawPelloranthSheet(false), GreenKey, LeafMatte);
    TBitmap Left = KeyCanvas(DrawPelloranthSheet(true), GreenKey, LeafMatte);
    // Four depths, all of which the saver's BMP reader takes.
    std::vector<TArchiveItem> Items = {
        {DataNames::Road, EncodeBMP(Road, 24, BlackKey)},
        {DataNames::Leaf, EncodeBMP(Leaf, 8, BlackKey)},
        {DataNames::SheetRight, EncodeBMP(Right, 32, GreenKey)},
        {DataNames::SheetLeft, EncodeBMP(Left, 16, GreenKey)},
    };
    for (const TArchiveItem& It : Items) WriteFileBytes(Root / DataNames::PictureFolder / It.Name, It.Data);

    const fs::path Data = Root / DataNames::DataFolder, Shipped = Root / DataNames::ShippedFolder;
    auto Publish = [&](const std::string& Name, const std::vector<uint8_t>& B) {
      WriteFileBytes(Data / Name, B);
      WriteFileBytes(Shipped / DataNames::DataFolder / Name, B);
    };
    Publish(DataNames::Archive, BuildArchive(Items, true));

    std::vector<TBitmap> Walls;
    for (int N = 0; N < DataNames::WallpaperCount; ++N) {
      Walls.push_back(FlattenCanvas(DrawWallpaper(N)));
      Publish(WallpaperName(N), EncodeJPEG(Walls.back(), WallpaperQuality));
    }
    Publish(DataNames::Sound, EncodeWAV(SynthesiseChime(SoundRate), SoundRate));
    Publish(DataNames::AddedWords, Bytes(AddedWordsText()));
    // The read-me lies beside the installer, which copies it into the data folder.
    WriteFileBytes(Data / DataNames::ReadMe, Bytes(ReadMeText()));
    WriteFileBytes(Shipped / DataNames::ReadMe, Bytes(ReadMeText()));

    TScreenPictures Screen{Walls[0], Road, Leaf, Right};
    WriteFileBytes(Root / DataNames::FormsFolder / DataNames::Preview,
              EncodeJPEG(FlattenCanvas(ComposeScreen(Glyphs, Screen)), WallpaperQuality));
    WriteFileBytes(Root / DataNames::FormsFolder / DataNames::Banner, EncodeBMP(FlattenCanvas(DrawBanner(Glyphs)), 24));
  } catch (const std::exception& E) {
    std::fprintf(stderr, "GenerateData: %s\n", E.what());
    return 1;
  }
  return 0;
}
