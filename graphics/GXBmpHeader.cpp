#include "graphics/GXBmpHeader.h"

#include <algorithm>

#include "rtl/LittleEndian.h"

namespace {
constexpr uint32_t CoreHeaderSize = 12;
constexpr uint32_t MasksInHeaderSize = 52;  // from this size on, the masks lie inside the header
constexpr uint32_t AlphaBitFields = 6;      // bit fields with an alpha mask behind a 40-byte header
const char* const DamagedHeader = "ビットマップのヘッダが壊れています。";
const char* const UnknownCompression = "この圧縮形式のビットマップは読み込めません。";
}  // namespace

TGXBmpHeaders ReadBmpHeaders(const uint8_t* H) {
  const uint8_t* I = H + GXBmpFileHeaderSize;
  TGXBmpHeaders F;
  F.Type = uint16_t(GetLE16(H));
  F.OffBits = GetLE32(H + 10);
  F.Size = GetLE32(I);
  F.Width = int32_t(GetLE32(I + 4));
  F.Height = int32_t(GetLE32(I + 8));
  F.Planes = uint16_t(GetLE16(I + 12));
  F.BitCount = uint16_t(GetLE16(I + 14));
  F.Compression = GetLE32(I + 16);
  F.SizeImage = GetLE32(I + 20);
  F.ClrUsed = GetLE32(I + 32);
  return F;
}

const char* PlanBmp(const uint8_t* Head, size_t HeadSize, uint64_t FileSize, TGXBmpLayout& L) {
  HeadSize = size_t(std::min<uint64_t>(HeadSize, FileSize));
  if (HeadSize < GXBmpFileHeaderSize + CoreHeaderSize || GetLE16(Head) != GXBmpSignature) return "ビットマップではありません。";
  const uint32_t size = GetLE32(Head + GXBmpFileHeaderSize);
  const uint64_t infoEnd = uint64_t(GXBmpFileHeaderSize) + size;
  if (size != CoreHeaderSize && (size < GXBmpInfoHeaderSize || infoEnd > HeadSize))
    return DamagedHeader;
  L = TGXBmpLayout();
  L.OffBits = GetLE32(Head + 10);
  int64_t height;
  uint32_t compression = GXBmpRGB, clrUsed = 0, sizeImage = 0;
  if (size == CoreHeaderSize) {
    L.Width = int32_t(GetLE16(Head + 18));
    height = int16_t(GetLE16(Head + 20));
    L.BitCount = uint16_t(GetLE16(Head + 24));
    L.ColorEntrySize = 3;
  } else {
    const TGXBmpHeaders F = ReadBmpHeaders(Head);
    L.Width = F.Width;
    height = F.Height;
    L.BitCount = F.BitCount;
    compression = F.Compression;
    clrUsed = F.ClrUsed;
    sizeImage = F.SizeImage;
  }
  if (L.Width <= 0 || height == 0 || L.Width > GXBmpMaxSide || height > GXBmpMaxSide || height < -GXBmpMaxSide)
    return "ビットマップの大きさが正しくありません。";
  L.TopDown = height < 0;
  L.Rows = int32_t(L.TopDown ? -height : height);
  const uint16_t bits = L.BitCount;
  if (bits != 1 && bits != 2 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32)
    return "この色数のビットマップは読み込めません。";
  if (L.OffBits < infoEnd || L.OffBits >= FileSize) return "ビットマップの画素の位置が壊れています。";

  // Masks: inside a header of 52 bytes or more, else right behind the 40-byte one.
  if (compression == GXBmpBitFields || compression == AlphaBitFields) {
    if (bits != 16 && bits != 32) return UnknownCompression;
    const uint64_t at = size >= MasksInHeaderSize ? GXBmpFileHeaderSize + GXBmpInfoHeaderSize : infoEnd;
    if (at + 12 > std::min<uint64_t>(HeadSize, L.OffBits) && size < MasksInHeaderSize)
      return "ビットマップの色マスクが壊れています。";
    for (int i = 0; i < 3; ++i) L.Masks[i] = GetLE32(Head + at + 4 * i);
    if (L.Masks[0] == 0 && L.Masks[1] == 0 && L.Masks[2] == 0) {
      compression = GXBmpRGB;  // no masks at all: the plain layout of the depth
    } else {
      compression = GXBmpBitFields;
    }
  } else if (compression == GXBmpRLE8 || compression == GXBmpRLE4) {
    if ((compression == GXBmpRLE8) != (bits == 8) || (compression == GXBmpRLE4) != (bits == 4) || L.TopDown)
      return DamagedHeader;
  } else if (compression != GXBmpRGB) {
    return UnknownCompression;
  }
  L.Compression = compression;

  // The palette follows the header, whatever its size; as many entries as it
  // names (all of the depth when it names none) and as lie before the pixels,
  // however far into the file that is.
  if (bits <= 8) {
    L.ColorOffset = uint32_t(infoEnd);
    const uint32_t named = clrUsed == 0 || clrUsed > (1u << bits) ? (1u << bits) : clrUsed;
    const uint64_t room = (L.OffBits - infoEnd) / L.ColorEntrySize;
    L.ColorCount = uint32_t(std::min<uint64_t>(named, room));
    if (L.ColorCount == 0) return "ビットマップのパレットが壊れています。";
  }

  const uint64_t available = FileSize - L.OffBits;
  L.RowBytes = (uint64_t(L.Width) * bits + 31) / 32 * 4;
  if (L.Compression == GXBmpRLE8 || L.Compression == GXBmpRLE4) {
    L.DataBytes = sizeImage != 0 && sizeImage <= available ? sizeImage : available;
  } else {
    L.DataBytes = L.RowBytes * uint64_t(L.Rows);
    // Writers that leave out the last row's padding are common enough to allow.
    const uint64_t lastRow = (uint64_t(L.Width) * bits + 7) / 8;
    if (available < L.DataBytes - L.RowBytes + lastRow) return "ビットマップのデータが途中で切れています。";
    L.DataBytes = std::min(L.DataBytes, available);
  }
  return nullptr;
}

std::vector<uint8_t> WidenTwoBitRows(const uint8_t* Rows, uint64_t Count, uint32_t Width, uint64_t RowBytes) {
  const uint64_t wideRow = (uint64_t(Width) * 4 + 31) / 32 * 4;
  std::vector<uint8_t> wide(size_t(wideRow * Count), 0);
  for (uint64_t r = 0; r < Count; ++r) {
    const uint8_t* from = Rows + r * RowBytes;
    uint8_t* to = wide.data() + r * wideRow;
    for (uint32_t x = 0; x < Width; ++x) {
      const uint32_t index = from[x / 4] >> (6 - 2 * (x % 4)) & 3;
      to[x / 2] |= uint8_t(index << (x % 2 ? 0 : 4));
    }
  }
  return wide;
}
