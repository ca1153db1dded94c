// BMP headers: the fields of a BMP file's two headers, read in one place for
// every reader of BMP files here, and the layout of a BMP of any common kind
// (core, 40-, 52-, 56-, 108- and 124-byte headers; palettes, RLE, bit fields;
// bottom-up or top-down) checked against the size of its file; and the 2-bit
// rows that the system's bitmap functions do not read, widened to 4 bits.
// Portable; it reads only the bytes it is given.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

constexpr uint32_t GXBmpFileHeaderSize = 14;
constexpr uint32_t GXBmpInfoHeaderSize = 40;
constexpr uint16_t GXBmpSignature = 0x4D42;  // "BM" read little-endian

// The compressions a BMP's layout can have.
constexpr uint32_t GXBmpRGB = 0, GXBmpRLE8 = 1, GXBmpRLE4 = 2, GXBmpBitFields = 3;

// The fields of the file header and of a 40-byte information header right
// behind it, as they stand in the file.
struct TGXBmpHeaders {
  uint16_t Type;
  uint32_t OffBits;
  uint32_t Size;
  int32_t Width;
  int32_t Height;
  uint16_t Planes;
  uint16_t BitCount;
  uint32_t Compression;
  uint32_t SizeImage;
  uint32_t ClrUsed;
};

// Headers: the 14 + 40 bytes of both headers.
TGXBmpHeaders ReadBmpHeaders(const uint8_t* Headers);

// Where the parts of a BMP lie and what they hold.
struct TGXBmpLayout {
  int32_t Width = 0;
  int32_t Rows = 0;  // the picture's height, whichever way its rows run
  bool TopDown = false;
  uint16_t BitCount = 0;
  uint32_t Compression = GXBmpRGB;  // one of the four above
  uint32_t Masks[3] = {};           // red, green, blue of a bit-field picture
  uint32_t ColorOffset = 0;         // file offset of the palette
  uint32_t ColorCount = 0;          // its entries, for 1 to 8 bits a pixel; all before OffBits
  uint32_t ColorEntrySize = 4;      // 3 behind the old 12-byte core header
  uint32_t OffBits = 0;
  uint64_t RowBytes = 0;   // one padded row of an uncompressed picture
  uint64_t DataBytes = 0;  // pixel data to read from OffBits
};

// The first bytes of a file that PlanBmp reads at most: the file header and the
// longest information header accepted (as long as the longest known one with
// three masks and 256 palette entries behind it); a longer one is taken as
// damaged. The palette is not taken from these bytes but from the file.
constexpr size_t GXBmpHeadBytes = GXBmpFileHeaderSize + 124 + 16 + 1024;
// Sides beyond this are taken as a damaged header.
constexpr int32_t GXBmpMaxSide = 1 << 20;

// Head holds the file's first HeadSize bytes (the whole file, or at least
// GXBmpHeadBytes of it); FileSize is the whole file's. Null when Layout is
// filled, else what is wrong with the file.
const char* PlanBmp(const uint8_t* Head, size_t HeadSize, uint64_t FileSize, TGXBmpLayout& Layout);

// Count rows of Width 2-bit indices (RowBytes apart) as padded 4-bit rows.
std::vector<uint8_t> WidenTwoBitRows(const uint8_t* Rows, uint64_t Count, uint32_t Width, uint64_t RowBytes);
