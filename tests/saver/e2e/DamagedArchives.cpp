// Writes damaged copies of the saver's picture archive for the end-to-end tests
// of a damaged data folder: the generated pictures packed as the shipped archive
// is, then cut short, or with the road picture (the first one the saver loads)
// replaced by bytes that are no picture or by a picture with absurd header
// fields. The same build always gives the same bytes.
// Usage: DamagedArchives DATA_DIR OUT_DIR (DATA_DIR is the generator's output).
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "tools/ArchiveWriter.h"
#include "tools/DataNames.h"
#include "tools/FileBytes.h"

namespace fs = std::filesystem;
using TBytesVector = std::vector<uint8_t>;

namespace {
// The road picture is the first entry, so the saver meets the damage first.
constexpr size_t kFirstEntry = 256;
constexpr size_t kEntrySize = 268;
constexpr size_t kWidthAt = 18, kHeightAt = 22, kBitCountAt = 28;

uint32_t Get32(const TBytesVector& B, size_t At) {
  return uint32_t(B[At]) | uint32_t(B[At + 1]) << 8 | uint32_t(B[At + 2]) << 16 | uint32_t(B[At + 3]) << 24;
}
void Put32(TBytesVector& B, size_t At, uint32_t V) {
  for (int S = 0; S < 4; ++S) B[At + size_t(S)] = uint8_t(V >> (8 * S));
}
void Put16(TBytesVector& B, size_t At, uint16_t V) {
  B[At] = uint8_t(V);
  B[At + 1] = uint8_t(V >> 8);
}

TBytesVector Cut(const TBytesVector& B, size_t Length) { return TBytesVector(B.begin(), B.begin() + Length); }

// A 24-bit picture header claiming W x H pixels, with a few rows' worth of bytes.
TBytesVector HugeBMP(uint32_t W, uint32_t H) {
  TBytesVector B(54 + 64, 0);
  B[0] = 'B';
  B[1] = 'M';
  Put32(B, 2, uint32_t(B.size()));
  Put32(B, 10, 54);
  Put32(B, 14, 40);
  Put32(B, kWidthAt, W);
  Put32(B, kHeightAt, H);
  Put16(B, 26, 1);
  Put16(B, kBitCountAt, 24);
  return B;
}
}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: DamagedArchives DATA_DIR OUT_DIR\n");
    return 2;
  }
  try {
    const fs::path Data = argv[1], Out = argv[2];
    fs::create_directories(Out);
    const fs::path Pictures = Data / DataNames::PictureFolder;
    std::vector<TArchiveItem> Items;
    for (const char* Name : {DataNames::Road, DataNames::Leaf, DataNames::SheetRight, DataNames::SheetLeft})
      Items.push_back({Name, ReadFileBytes(Pictures / Name)});
    auto WithRoad = [&Items](TBytesVector Road) {
      std::vector<TArchiveItem> Changed = Items;
      Changed[0].Data = std::move(Road);
      return BuildArchive(Changed, true);
    };

    const TBytesVector Whole = BuildArchive(Items, true);
    const size_t RoadAt = Get32(Whole, kFirstEntry), RoadStored = Get32(Whole, kFirstEntry + 4);
    WriteFileBytes(Out / "empty.orx", {});
    WriteFileBytes(Out / "cut-header.orx", Cut(Whole, 100));
    WriteFileBytes(Out / "cut-directory.orx", Cut(Whole, kFirstEntry + kEntrySize + 100));
    WriteFileBytes(Out / "cut-entry.orx", Cut(Whole, RoadAt + RoadStored / 2));

    std::string Text;
    while (Text.size() < 400) Text += "These are the notes of a picture, not a picture.\r\n";
    WriteFileBytes(Out / "text.orx", WithRoad(TBytesVector(Text.begin(), Text.end())));
    WriteFileBytes(Out / "jpeg.orx",
              WithRoad(ReadFileBytes(Data / DataNames::DataFolder /
                                (std::string(DataNames::WallpaperPrefix) + "0" + DataNames::WallpaperSuffix))));
    WriteFileBytes(Out / "huge.orx", WithRoad(HugeBMP(100000, 100000)));
    WriteFileBytes(Out / "max.orx", WithRoad(HugeBMP(0x7FFFFFFF, 0x7FFFFFFF)));
    for (uint16_t Bits : {uint16_t(0), uint16_t(64)}) {
      TBytesVector Road = Items[0].Data;
      Put16(Road, kBitCountAt, Bits);
      WriteFileBytes(Out / ("depth" + std::to_string(Bits) + ".orx"), WithRoad(Road));
    }
  } catch (const std::exception& E) {
    std::fprintf(stderr, "DamagedArchives: %s\n", E.what());
    return 1;
  }
  return 0;
}
