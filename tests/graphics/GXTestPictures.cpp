/*
 * Builds test files as byte strings. Put16 and Put32 write little-endian values into a buffer that
 * must already be long enough. BMP32 fills a 54-byte header followed by 32-bit pixel rows.
 * ORXArchive lays out a header, then a directory, then each entry's bytes. WriteTestFile stores
 * the result in the program folder.
 */
#include "tests/graphics/GXTestPictures.h"

#include <cstring>

#include "rtl/FileStream.h"
#include "rtl/ProgramFolder.h"

void Put16(TBytes& B, size_t At, uint16_t V) {
  B[At] = char(V);
  B[At + 1] = char(V >> 8);
}

void Put32(TBytes& B, size_t At, uint32_t V) {
  for (int i = 0; i < 4; ++i) B[At + i] = char(V >> (8 * i));
}

TBytes BMP32(uint32_t W, uint32_t H, const std::vector<uint32_t>& TopDown) {
  TBytes B(54 + size_t(W) * H * 4, '\0');
  B[0] = 'B';
  B[1] = 'M';
  Put32(B, 2, uint32_t(B.size()));
  Put32(B, 10, 54);
  Put32(B, 14, 40);
  Put32(B, 18, W);
  Put32(B, 22, H);
  Put16(B, 26, 1);
  Put16(B, 28, 32);
  // Rows are stored bottom-up.
  for (uint32_t Y = 0; Y < H; ++Y)
    for (uint32_t X = 0; X < W; ++X) Put32(B, 54 + (size_t(H - 1 - Y) * W + X) * 4, TopDown[Y * W + X]);
  return B;
}

TBytes ORXArchive(const std::vector<std::pair<std::string, TBytes>>& Entries) {
  // A 256-byte header, then 268 bytes per directory entry, then the entries' bytes.
  TBytes B(256 + 268 * Entries.size(), '\0');
  std::memcpy(&B[4], "ORX0", 4);
  Put32(B, 8, uint32_t(Entries.size()));
  for (size_t i = 0; i < Entries.size(); ++i) {
    const size_t At = 256 + 268 * i;
    // Each entry's offset is the buffer's length at that moment, which is exactly where its bytes
    // are appended next.
    Put32(B, At, uint32_t(B.size()));
    Put32(B, At + 4, uint32_t(Entries[i].second.size()));
    Put32(B, At + 8, uint32_t(Entries[i].second.size()));
    std::memcpy(&B[At + 12], Entries[i].first.c_str(), Entries[i].first.size());
    B += Entries[i].second;
  }
  return B;
}

std::string WriteTestFile(const std::string& Name, const TBytes& Content) {
  const std::string Path = ProgramFolder() + Name;
  TFileStream File(Path, fmCreate);
  File.WriteBuffer(Content.data(), int32_t(Content.size()));
  return Path;
}
