// Writes a data folder whose picture can be checked pixel by pixel on a
// screenshot of the running saver: one solid wallpaper (the same for all three
// names), a road that is transparent but for a band across the bottom rows, a
// solid leaf, and sprite sheets wholly of their key colour, so the pelloranth
// hides nothing. Beside them, "expected.txt" names the colours and the band's
// first row for the test that reads the screenshot:
//   wall RRGGBB / band RRGGBB FIRST_ROW / leaf RRGGBB
// Usage: PictureCheckData OUT_DIR
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "tools/ArchiveWriter.h"
#include "tools/BmpWriter.h"
#include "tools/DataNames.h"
#include "tools/FileBytes.h"
#include "tools/JpegWriter.h"
#include "tools/Pictures.h"

namespace fs = std::filesystem;

namespace {
// Far from black (the road's and leaf's transparent colour), from green (the
// sheets' key) and from the grey of a window frame.
constexpr uint32_t WallColor = 0x2050A0;
constexpr uint32_t BandColor = 0xC08020;
constexpr uint32_t LeafColor = 0x40C060;
constexpr int BandRows = 10;

TBitmap Solid(int W, int H, uint32_t Color) {
  TBitmap B{W, H, std::vector<uint8_t>(size_t(W) * H * 3)};
  for (int Y = 0; Y < H; ++Y)
    for (int X = 0; X < W; ++X) B.SetPixel(X, Y, Color);
  return B;
}
}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: PictureCheckData OUT_DIR\n");
    return 2;
  }
  try {
    const fs::path Out = argv[1];
    fs::create_directories(Out);
    const int BandTop = Screen::Height - BandRows;
    TBitmap Road = Solid(Screen::Width, Screen::Height, BlackKey);
    for (int Y = BandTop; Y < Screen::Height; ++Y)
      for (int X = 0; X < Screen::Width; ++X) Road.SetPixel(X, Y, BandColor);
    const TBitmap Sheet = Solid(Screen::FrameWidth * Screen::FrameCount, Screen::FrameHeight, GreenKey);
    WriteFileBytes(Out / DataNames::Archive,
              BuildArchive({{DataNames::Road, EncodeBMP(Road, 24)},
                            {DataNames::Leaf, EncodeBMP(Solid(Screen::LeafWidth, Screen::LeafHeight, LeafColor), 24)},
                            {DataNames::SheetRight, EncodeBMP(Sheet, 24)},
                            {DataNames::SheetLeft, EncodeBMP(Sheet, 24)}},
                           true));
    const std::vector<uint8_t> Wall = EncodeJPEG(Solid(Screen::Width, Screen::Height, WallColor), 100);
    for (int N = 0; N < DataNames::WallpaperCount; ++N)
      WriteFileBytes(Out / (std::string(DataNames::WallpaperPrefix) + char('0' + N) + DataNames::WallpaperSuffix), Wall);
    char Expected[128];
    std::snprintf(Expected, sizeof Expected, "wall %06X\nband %06X %d\nleaf %06X\n", unsigned(WallColor),
                  unsigned(BandColor), BandTop, unsigned(LeafColor));
    const std::string Text = Expected;
    WriteFileBytes(Out / "expected.txt", std::vector<uint8_t>(Text.begin(), Text.end()));
  } catch (const std::exception& E) {
    std::fprintf(stderr, "PictureCheckData: %s\n", E.what());
    return 1;
  }
  return 0;
}
