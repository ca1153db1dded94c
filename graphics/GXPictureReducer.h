// Pictures reduced while they are read: the size a decoded picture is handed on
// at (never larger than the device takes, and no larger than it takes to cover
// the screen it is stretched over), the scale a JPEG decoder can reduce by
// itself on the way, and the reducer that averages rows of 32-bit pixels into
// the smaller picture one row at a time, so that a huge picture never lies in
// memory whole. Portable.
#pragma once
#include <cstdint>
#include <functional>
#include <vector>

// What a picture may be at most, and the screen it is meant to cover.
struct TGXPictureLimit {
  uint32_t MaxWidth = 4096, MaxHeight = 4096;
  uint32_t CoverWidth = 640, CoverHeight = 480;
};

struct TGXPictureSize {
  uint32_t Width, Height;
  bool operator==(const TGXPictureSize& O) const { return Width == O.Width && Height == O.Height; }
};

// The size a picture of Width x Height is handed on at: its own when it fits
// the limit and is not larger than covering the screen takes; else reduced,
// its proportions kept, as far as it can be while it still covers the screen
// and far enough to fit the limit. Never 0 either way.
TGXPictureSize GXReducedSize(uint32_t Width, uint32_t Height, const TGXPictureLimit& Limit);

// The largest of libjpeg's denominators 1, 2, 4 and 8 that leaves a picture of
// Width x Height (each side rounded up) no smaller than Target either way.
uint32_t GXJpegScaleDenom(uint32_t Width, uint32_t Height, const TGXPictureSize& Target);

// Averages the rows of a Width x Height picture, given top row first, each as
// blue, green, red and one unused byte a pixel, into a picture of the target
// size whose rows it writes through Row (0 is the top) as they are complete,
// all opaque.
class TGXPictureReducer {
public:
  TGXPictureReducer(uint32_t Width, uint32_t Height, const TGXPictureSize& Target,
                    std::function<uint8_t*(uint32_t Row)> Row);
  void AddRow(const uint8_t* Pixels);

private:
  void Flush();

  uint32_t FWidth, FHeight;
  TGXPictureSize FTarget;
  std::function<uint8_t*(uint32_t)> FRow;
  uint32_t FNext = 0;       // the source row that comes next
  uint32_t FOutRow = 0;     // the target row it adds to
  uint32_t FRowsAdded = 0;  // source rows in the target row so far
  std::vector<uint32_t> FColumn;   // target column of each source column
  std::vector<uint32_t> FPerColumn;  // source columns in each target column
  std::vector<uint64_t> FSums;     // blue, green, red sums of the target row
};
