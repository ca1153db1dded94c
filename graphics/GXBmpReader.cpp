// The BMP reader. Every size that comes from the file is checked against the
// buffers and the locked area before it is used: a damaged header can make the
// reader stop or read less, never touch memory outside what it was given.
#include "graphics/GXBmpReader.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "graphics/GXBmpHeader.h"
#include "graphics/GXDebugLog.h"
#include "graphics/GXPixelFormat.h"
#include "rtl/LittleEndian.h"
#include "rtl/Stream.h"

namespace {

const char kFileHeaderError[] = "ビットマップの読みこみ中に、エラーが発生しました";
const char kNotBmp[] = "不正なBMPファイルです";
const char kReadError[] = "LoadBMP中に、読み込みエラーが発生しました";
const char kBadBitCount[] = "色数が8ビット～32ビットの範囲のビットマップを、LoadBMPには指定してください";
const char kPaletteTooDeep[] = "8ビットパレット付きテクスチャに対して16ビット以上のBMPをロードする事は出来ません";

constexpr int32_t kPaletteSize = 1024;

// Runs Step; an exception of any kind becomes a false result.
template <typename F>
bool Guarded(F Step) {
  try {
    Step();
    return true;
  } catch (...) {
    return false;
  }
}

int64_t RoundUp4(int64_t N) { return (N + 3) & ~int64_t(3); }

// What the headers and the area allow the reader to touch, all in 64 bits so that
// no product of header fields can wrap.
struct TLayout {
  int64_t SourceRow;  // bytes of one padded BMP row
  int64_t Copied;     // bytes written to each surface row
  int64_t Columns;    // pixels converted per row
  int64_t SourceUsed; // bytes of each BMP row that are looked at
  int64_t Rows;
};

TLayout Plan(int32_t Width, int32_t Height, uint32_t SourceBytes, uint32_t DestBytes, bool Paletted,
             const TGXLockedArea& Locked, const TGXRect& Area) {
  TLayout l;
  l.SourceRow = RoundUp4(int64_t(Width) * SourceBytes);
  const int64_t converted = RoundUp4(int64_t(Width) * DestBytes);
  l.Copied = Locked.Bits ? std::max<int64_t>(0, std::min<int64_t>(Locked.Pitch, converted)) : 0;
  // A negative height is read as a tall picture: the area's height in rows.
  const int64_t areaHeight = std::max<int64_t>(0, int64_t(Area.Bottom) - Area.Top);
  const int64_t areaWidth = std::max<int64_t>(0, int64_t(Area.Right) - Area.Left);
  l.Rows = std::min<int64_t>(areaHeight, uint32_t(Height));
  l.Columns = std::min<int64_t>(areaWidth, Width);
  // Pixels past the bytes copied per row would never reach the surface.
  l.Columns = DestBytes ? std::min<int64_t>(l.Columns, (l.Copied + DestBytes - 1) / DestBytes) : 0;
  l.SourceUsed = Paletted ? l.Copied : l.Columns * SourceBytes;
  return l;
}

class TPixelSource {
public:
  TPixelSource(uint32_t Bytes, const uint8_t* Palette, TGXFormat Format)
      : FBytes(Bytes), FPalette(Palette), FFormat(Format) {}

  uint32_t Convert(const uint8_t* P) const {
    switch (FBytes) {
      case 1: {
        const uint8_t* entry = FPalette + 4 * P[0];
        return ComponentsToPixel(255, entry[2], entry[1], entry[0], FFormat);
      }
      case 2: {
        // A 16-bit BMP carries no alpha: its pixels are opaque.
        const uint32_t w = GetLE16(P);
        return ComponentsToPixel(255, ScaleToByte((w >> 10) & 31, 5), ScaleToByte((w >> 5) & 31, 5),
                                 ScaleToByte(w & 31, 5), FFormat);
      }
      case 3:
        return ComponentsToPixel(255, P[2], P[1], P[0], FFormat);
      default:
        return ARGBToPixel(GetLE32(P), FFormat);
    }
  }

private:
  uint32_t FBytes;
  const uint8_t* FPalette;
  TGXFormat FFormat;
};

// Moves Source to Position, but never past its end: reads from there deliver nothing
// either way, and a wrapped offset cannot arise.
void SeekWithin(TStream& Source, int64_t Position, int64_t Size) {
  Source.SetPosition(std::min(Position, Size));
}

}  // namespace

void ReadBMP(const TGXLockedArea& Locked, const TGXRect& Area, TGXFormat Format, TStream& Source) {
  // Short reads are not errors: what was not delivered stays zero.
  uint8_t headers[GXBmpFileHeaderSize + GXBmpInfoHeaderSize] = {};
  if (!Guarded([&] { Source.Read(headers, GXBmpFileHeaderSize); })) {
    WriteDebugLog(kFileHeaderError);
    return;
  }
  if (ReadBmpHeaders(headers).Type != GXBmpSignature) {
    WriteDebugLog(kNotBmp);
    return;
  }
  if (!Guarded([&] { Source.Read(headers + GXBmpFileHeaderSize, GXBmpInfoHeaderSize); })) {
    WriteDebugLog(kReadError);
    return;
  }
  const TGXBmpHeaders fields = ReadBmpHeaders(headers);
  const uint32_t offBits = fields.OffBits;
  const int32_t width = fields.Width;
  const int32_t height = fields.Height;
  const uint32_t bitCount = fields.BitCount;
  if (bitCount < 8 || bitCount > 32) {
    CheckError(1, kBadBitCount);
    return;
  }
  const uint32_t sourceBytes = bitCount / 8;
  const uint32_t destBytes = FormatBits(Format) / 8;
  const bool paletted = Format == GXFMT_P8;
  if (paletted && sourceBytes > 1) {
    CheckError(1, kPaletteTooDeep);
    return;
  }
  // The palette always lies right behind the 40-byte header, whatever the header says.
  uint8_t palette[kPaletteSize] = {};
  if (sourceBytes == 1 && !Guarded([&] { Source.Read(palette, kPaletteSize); })) {
    WriteDebugLog(kReadError);
    return;
  }
  // Rows stored right to left are not a picture this reader can place.
  if (width < 0) {
    WriteDebugLog(kReadError);
    return;
  }

  const TLayout l = Plan(width, height, sourceBytes, destBytes, paletted, Locked, Area);
  const TPixelSource pixels(sourceBytes, palette, Format);
  uint8_t* const bits = static_cast<uint8_t*>(Locked.Bits);
  const bool ok = Guarded([&] {
    const int64_t size = Source.GetSize();
    SeekWithin(Source, offBits, size);
    // The picture's bottom rows that do not fit the area are dropped.
    if (height > l.Rows) {
      // Up to 2^31 rows of up to 2^33 bytes: past the end is all that can be known.
      const int64_t here = Source.GetPosition();
      const int64_t skipped = height - l.Rows;
      const bool fits = l.SourceRow == 0 || skipped <= std::max<int64_t>(0, size - here) / l.SourceRow;
      SeekWithin(Source, fits ? here + skipped * l.SourceRow : size, size);
    }
    if (l.Rows == 0) return;
    // Zeroed once: bytes behind the converted pixels reach the surface as zero.
    std::vector<uint8_t> sourceRow(size_t(l.SourceUsed));
    std::vector<uint8_t> convertedRow(size_t(std::max(l.Copied, l.Columns * destBytes)));
    for (int64_t r = 0; r < l.Rows; ++r) {
      const int64_t rowStart = Source.GetPosition();
      Source.Read(sourceRow.data(), int32_t(l.SourceUsed));
      if (l.SourceRow > l.SourceUsed) SeekWithin(Source, rowStart + l.SourceRow, size);
      const uint8_t* from = sourceRow.data();
      if (!paletted) {
        for (int64_t c = 0; c < l.Columns; ++c) {
          const uint32_t value = pixels.Convert(sourceRow.data() + c * sourceBytes);
          for (uint32_t b = 0; b < destBytes; ++b) convertedRow[size_t(c * destBytes + b)] = uint8_t(value >> (8 * b));
        }
        from = convertedRow.data();
      }
      // BMP rows run bottom up: the first one read is the area's last row.
      if (l.Copied > 0) std::memcpy(bits + (l.Rows - 1 - r) * Locked.Pitch, from, size_t(l.Copied));
    }
  });
  if (!ok) WriteDebugLog(kReadError);
}
