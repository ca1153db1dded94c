#include "forms/Bitmap.h"

#include <algorithm>
#include <cstring>

#include "forms/MemoryDC.h"
#include "graphics/GXBmpHeader.h"
#include "rtl/MemoryStream.h"

namespace {
const char* const kNoMemory = "ビットマップのためのメモリが足りません。";
// Beyond this many pixels a bitmap is refused rather than made.
constexpr int64_t kMaxPixels = 64 * 1024 * 1024;
}  // namespace

TBitmap::TBitmap(const TBitmap& Other) : TGraphic() { *this = Other; }

TBitmap& TBitmap::operator=(const TBitmap& Other) {
  if (this == &Other) return *this;
  FPixelFormat = Other.FPixelFormat;
  FWidth = Other.FWidth;
  FHeight = Other.FHeight;
  Allocate();
  if (FBits) std::memcpy(FBits, Other.FBits, static_cast<size_t>(RowStride()) * FHeight);
  return *this;
}

int TBitmap::RowStride() const {
  const int bytes = FWidth * (FPixelFormat == pf32bit ? 4 : 3);
  return (bytes + 3) & ~3;
}

void TBitmap::SetPixelFormat(TPixelFormat PixelFormat) {
  if (PixelFormat == FPixelFormat) return;
  FPixelFormat = PixelFormat;
  Allocate();
}

void TBitmap::SetSize(int Width, int Height) {
  if (Width < 0 || Height < 0 || static_cast<int64_t>(Width) * Height > kMaxPixels)
    throw EInvalidGraphic("ビットマップの大きさが正しくありません。");
  FWidth = Width;
  FHeight = Height;
  Allocate();
}

void TBitmap::Allocate() {
  FHandle.Reset();
  FBits = nullptr;
  if (FWidth == 0 || FHeight == 0) return;
  BITMAPINFO info = {};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = FWidth;
  info.bmiHeader.biHeight = -FHeight;  // top row first
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = FPixelFormat == pf32bit ? 32 : 24;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  HBITMAP handle = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  if (!handle || !bits) throw EInvalidGraphic(kNoMemory);
  FHandle.Reset(handle);
  FBits = static_cast<uint8_t*>(bits);
  std::memset(FBits, 0, static_cast<size_t>(RowStride()) * FHeight);
}

uint8_t* TBitmap::ScanLine(int Row) {
  return const_cast<uint8_t*>(static_cast<const TBitmap*>(this)->ScanLine(Row));
}

const uint8_t* TBitmap::ScanLine(int Row) const {
  if (!FBits || Row < 0 || Row >= FHeight) throw EInvalidGraphic("ビットマップの行番号が範囲外です。");
  return FBits + static_cast<size_t>(Row) * RowStride();
}

void TBitmap::Swap(TBitmap& Other) noexcept {
  std::swap(FWidth, Other.FWidth);
  std::swap(FHeight, Other.FHeight);
  std::swap(FPixelFormat, Other.FPixelFormat);
  std::swap(FHandle, Other.FHandle);
  std::swap(FBits, Other.FBits);
}

void TBitmap::LoadFromStream(TStream& Stream) { DecodeBMP(Stream, TGXPictureLimit(), *this); }

void TBitmap::LoadFromBMP(const uint8_t* Data, size_t Size) {
  TMemoryStream stream;
  if (Size > 0) stream.WriteBuffer(Data, static_cast<int32_t>(std::min<size_t>(Size, INT32_MAX)));
  stream.SetPosition(0);
  LoadFromStream(stream);
}

namespace {
// Each band of rows handed to the system at once is at most this large in 32 bits.
constexpr uint64_t kBandBytes = 4 << 20;

// An RLE picture is decoded whole, into 32 bits a pixel, and refused beyond this
// many pixels (32 MB decoded): a picture of a 3840 x 2160 screen still decodes,
// and the saver's peak memory stays near what it is with a small wallpaper,
// where one claiming 8000 x 8000 in a few bytes would triple it.
constexpr uint64_t kMaxRlePixels = 8 << 20;

// The header and palette or masks the system reads Layout's rows with, for a
// band of Rows rows of DataBytes bytes: always the 40-byte header, which every
// system reads alike, whatever header the file has; Palette holds the file's
// palette entries.
std::vector<uint8_t> BitmapInfo(const TGXBmpLayout& Layout, const uint8_t* Palette, int32_t Rows,
                                uint64_t DataBytes) {
  std::vector<uint8_t> info(sizeof(BITMAPINFOHEADER) + 256 * sizeof(RGBQUAD), 0);
  auto* header = reinterpret_cast<BITMAPINFOHEADER*>(info.data());
  header->biSize = sizeof(BITMAPINFOHEADER);
  header->biWidth = Layout.Width;
  header->biHeight = Layout.TopDown ? -Rows : Rows;
  header->biPlanes = 1;
  // 2-bit rows reach the system widened to 4 bits.
  header->biBitCount = Layout.BitCount == 2 ? 4 : Layout.BitCount;
  header->biCompression = Layout.Compression;
  header->biSizeImage = static_cast<DWORD>(DataBytes);
  header->biClrUsed = Layout.ColorCount;
  auto* table = reinterpret_cast<RGBQUAD*>(info.data() + sizeof(BITMAPINFOHEADER));
  if (Layout.Compression == GXBmpBitFields) std::memcpy(table, Layout.Masks, sizeof Layout.Masks);
  for (uint32_t i = 0; i < Layout.ColorCount; ++i) {
    const uint8_t* entry = Palette + i * Layout.ColorEntrySize;
    table[i].rgbBlue = entry[0];
    table[i].rgbGreen = entry[1];
    table[i].rgbRed = entry[2];
  }
  return info;
}

// Reads Count bytes at Position of Source into Buffer; what the file does not
// hold stays zero.
void ReadAt(TStream& Source, int64_t Position, std::vector<uint8_t>& Buffer, uint64_t Count) {
  Buffer.assign(static_cast<size_t>(Count), 0);
  Source.SetPosition(Position);
  Source.Read(Buffer.data(), static_cast<int32_t>(Count));
}
}  // namespace

// The header is checked against the data before the system reads a byte of it,
// so a damaged file can make it read nothing outside the buffers.
void DecodeBMP(TStream& Source, const TGXPictureLimit& Limit, TBitmap& Out) {
  const int64_t start = Source.GetPosition();
  const int64_t fileSize = std::max<int64_t>(0, Source.GetSize() - start);
  uint8_t head[GXBmpHeadBytes] = {};
  const int32_t headSize = Source.Read(head, static_cast<int32_t>(std::min<int64_t>(fileSize, sizeof head)));
  TGXBmpLayout layout;
  if (const char* fault = PlanBmp(head, static_cast<size_t>(std::max(headSize, 0)), uint64_t(fileSize), layout))
    throw EInvalidGraphic(fault);
  const uint32_t width = uint32_t(layout.Width), rows = uint32_t(layout.Rows);
  const TGXPictureSize size = GXReducedSize(width, rows, Limit);
  const bool rle = layout.Compression == GXBmpRLE8 || layout.Compression == GXBmpRLE4;
  if (rle && uint64_t(width) * rows > kMaxRlePixels)
    throw EInvalidGraphic("RLE圧縮のビットマップが大きすぎます。");
  // An RLE file is decoded whole; an uncompressed one a band of rows at a time.
  const uint64_t bandRows =
      rle ? rows : std::max<uint64_t>(1, std::min<uint64_t>(rows, kBandBytes / (uint64_t(width) * 4)));
  if (uint64_t(width) * bandRows > uint64_t(INT32_MAX) / 4 || layout.DataBytes > uint64_t(INT32_MAX))
    throw EInvalidGraphic("ビットマップが大きすぎます。");

  TBitmap picture;
  picture.SetPixelFormat(pf32bit);
  picture.SetSize(static_cast<int>(size.Width), static_cast<int>(size.Height));
  TBitmap band;
  band.SetPixelFormat(pf32bit);
  band.SetSize(static_cast<int>(width), static_cast<int>(bandRows));
  TMemoryDC dc(nullptr, band.GetHandle());
  if (!dc.Get()) throw EInvalidGraphic(kNoMemory);
  TGXPictureReducer reducer(width, rows, size, [&](uint32_t Row) { return picture.ScanLine(static_cast<int>(Row)); });
  std::vector<uint8_t> palette;
  if (layout.ColorCount > 0)
    ReadAt(Source, start + int64_t(layout.ColorOffset), palette, uint64_t(layout.ColorCount) * layout.ColorEntrySize);
  std::vector<uint8_t> data;
  for (uint64_t top = 0; top < rows; top += bandRows) {
    const uint64_t count = std::min<uint64_t>(bandRows, rows - top);
    // Bands are taken from the picture's top; a bottom-up file stores it last.
    const uint64_t first = layout.TopDown ? top : rows - top - count;
    const uint64_t bytes = rle ? layout.DataBytes : count * layout.RowBytes;
    ReadAt(Source, start + int64_t(layout.OffBits) + int64_t(rle ? 0 : first * layout.RowBytes), data, bytes);
    if (layout.BitCount == 2) data = WidenTwoBitRows(data.data(), count, width, layout.RowBytes);
    const std::vector<uint8_t> info = BitmapInfo(layout, palette.data(), static_cast<int32_t>(count), data.size());
    const int lines = StretchDIBits(dc.Get(), 0, 0, static_cast<int>(width), static_cast<int>(count), 0, 0,
                                    static_cast<int>(width), static_cast<int>(count), data.data(),
                                    reinterpret_cast<const BITMAPINFO*>(info.data()), DIB_RGB_COLORS, SRCCOPY);
    GdiFlush();
    if (lines <= 0) throw EInvalidGraphic("ビットマップのデータを読み取れません。");
    for (uint64_t r = 0; r < count; ++r) reducer.AddRow(band.ScanLine(static_cast<int>(r)));
  }
  Out = std::move(picture);
}

void TBitmap::Draw(HDC DC, const RECT& Rect) {
  if (!FHandle.Get()) return;
  TMemoryDC source(DC, FHandle.Get());
  SetStretchBltMode(DC, HALFTONE);
  SetBrushOrgEx(DC, 0, 0, nullptr);
  StretchBlt(DC, Rect.left, Rect.top, Rect.right - Rect.left, Rect.bottom - Rect.top, source.Get(), 0, 0, FWidth,
             FHeight, SRCCOPY);
}
