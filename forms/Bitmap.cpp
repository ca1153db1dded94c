#include "forms/Bitmap.h"

#include <cstring>

namespace {
// Beyond this many pixels a header is taken as damaged rather than honoured.
constexpr int64_t kMaxPixels = 64 * 1024 * 1024;

uint32_t Read32(const uint8_t* p) { return p[0] | p[1] << 8 | p[2] << 16 | static_cast<uint32_t>(p[3]) << 24; }
uint16_t Read16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }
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
    throw EInvalidGraphic("invalid bitmap size");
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
  if (!handle || !bits) throw EInvalidGraphic("out of memory for a bitmap");
  FHandle.Reset(handle);
  FBits = static_cast<uint8_t*>(bits);
  std::memset(FBits, 0, static_cast<size_t>(RowStride()) * FHeight);
}

uint8_t* TBitmap::ScanLine(int Row) {
  return const_cast<uint8_t*>(static_cast<const TBitmap*>(this)->ScanLine(Row));
}

const uint8_t* TBitmap::ScanLine(int Row) const {
  if (!FBits || Row < 0 || Row >= FHeight) throw EInvalidGraphic("scan line index out of range");
  return FBits + static_cast<size_t>(Row) * RowStride();
}

void TBitmap::LoadFromStream(TStream& Stream) {
  const std::vector<uint8_t> bytes = ReadRest(Stream);
  LoadFromBMP(bytes.data(), bytes.size());
}

// The header is checked against the data before GDI reads a byte of it, so a
// damaged file can make GDI read nothing outside the buffer.
void TBitmap::LoadFromBMP(const uint8_t* Data, size_t Size) {
  if (Size < 14 + 12 || Data[0] != 'B' || Data[1] != 'M') throw EInvalidGraphic("not a bitmap");
  const uint32_t offBits = Read32(Data + 10);
  const uint32_t headerSize = Read32(Data + 14);
  if (headerSize < 12 || headerSize > Size - 14) throw EInvalidGraphic("damaged bitmap header");
  int64_t width, height;
  unsigned bitCount;
  uint32_t compression = BI_RGB, sizeImage = 0, colorsUsed = 0;
  if (headerSize == 12) {  // the OS/2 header: no compression
    width = Read16(Data + 18);
    height = static_cast<int16_t>(Read16(Data + 20));
    bitCount = Read16(Data + 24);
  } else {
    if (headerSize < 40) throw EInvalidGraphic("damaged bitmap header");
    width = static_cast<int32_t>(Read32(Data + 18));
    height = static_cast<int32_t>(Read32(Data + 22));
    bitCount = Read16(Data + 28);
    compression = Read32(Data + 30);
    sizeImage = Read32(Data + 34);
    colorsUsed = Read32(Data + 46);
  }
  const int64_t rows = height < 0 ? -height : height;
  if (width <= 0 || rows == 0 || width * rows > kMaxPixels) throw EInvalidGraphic("invalid bitmap size");
  if (bitCount != 1 && bitCount != 4 && bitCount != 8 && bitCount != 16 && bitCount != 24 && bitCount != 32)
    throw EInvalidGraphic("unsupported bitmap depth");
  if (offBits >= Size || offBits < 14 + headerSize) throw EInvalidGraphic("damaged bitmap offset");
  const int64_t available = static_cast<int64_t>(Size) - offBits;
  int64_t needed;
  if (compression == BI_RGB || compression == BI_BITFIELDS) {
    needed = ((width * bitCount + 31) / 32) * 4 * rows;
  } else if ((compression == BI_RLE8 && bitCount == 8) || (compression == BI_RLE4 && bitCount == 4)) {
    if (height < 0) throw EInvalidGraphic("damaged bitmap header");
    needed = sizeImage;
  } else {
    throw EInvalidGraphic("unsupported bitmap compression");
  }
  if (needed <= 0 || needed > available) throw EInvalidGraphic("bitmap data cut short");
  // GDI wants the header and the colour table as one block; a palette may not
  // reach into the pixels.
  int64_t tableEntries = 0;
  if (bitCount <= 8) tableEntries = colorsUsed ? colorsUsed : (1u << bitCount);
  if (compression == BI_BITFIELDS) tableEntries = 3;
  const unsigned entrySize = headerSize == 12 ? 3 : 4;
  if (tableEntries > 256 || 14 + headerSize + tableEntries * entrySize > offBits)
    throw EInvalidGraphic("damaged bitmap colour table");

  std::vector<uint8_t> info(sizeof(BITMAPINFOHEADER) + 256 * sizeof(RGBQUAD), 0);
  auto* header = reinterpret_cast<BITMAPINFOHEADER*>(info.data());
  header->biSize = sizeof(BITMAPINFOHEADER);
  header->biWidth = static_cast<LONG>(width);
  header->biHeight = static_cast<LONG>(height);
  header->biPlanes = 1;
  header->biBitCount = static_cast<WORD>(bitCount);
  header->biCompression = compression;
  header->biSizeImage = static_cast<DWORD>(needed);
  header->biClrUsed = static_cast<DWORD>(tableEntries);
  auto* table = reinterpret_cast<RGBQUAD*>(info.data() + sizeof(BITMAPINFOHEADER));
  const uint8_t* source = Data + 14 + headerSize;
  for (int64_t i = 0; i < tableEntries; ++i) {
    if (compression == BI_BITFIELDS) {
      std::memcpy(&table[i], source + i * 4, 4);
    } else {
      table[i].rgbBlue = source[i * entrySize];
      table[i].rgbGreen = source[i * entrySize + 1];
      table[i].rgbRed = source[i * entrySize + 2];
    }
  }

  SetPixelFormat(pf24bit);
  SetSize(static_cast<int>(width), static_cast<int>(rows));
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(dc, FHandle.Get());
  const int copied = StretchDIBits(dc, 0, 0, FWidth, FHeight, 0, 0, FWidth, FHeight, Data + offBits,
                                   reinterpret_cast<BITMAPINFO*>(info.data()), DIB_RGB_COLORS, SRCCOPY);
  SelectObject(dc, old);
  DeleteDC(dc);
  if (copied == 0) throw EInvalidGraphic("bitmap data not readable");
}

void TBitmap::Draw(HDC DC, const RECT& Rect) {
  if (!FHandle.Get()) return;
  HDC source = CreateCompatibleDC(DC);
  HGDIOBJ old = SelectObject(source, FHandle.Get());
  SetStretchBltMode(DC, HALFTONE);
  SetBrushOrgEx(DC, 0, 0, nullptr);
  StretchBlt(DC, Rect.left, Rect.top, Rect.right - Rect.left, Rect.bottom - Rect.top, source, 0, 0, FWidth,
             FHeight, SRCCOPY);
  SelectObject(source, old);
  DeleteDC(source);
}
