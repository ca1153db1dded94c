// Access to the generator's output for the tests.
#pragma once
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

// Joins Relative onto PX_DATA_DIR, a macro this header expects to be defined at build time, with
// one slash between them.
inline std::string DataPath(const std::string& Relative) { return std::string(PX_DATA_DIR) + "/" + Relative; }

inline std::vector<uint8_t> ReadBytes(const std::string& Path) {
  std::ifstream In(Path, std::ios::binary);
  // A file that cannot be opened leaves the stream failed, so the iterator range is empty and an
  // empty vector comes back.
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(In), std::istreambuf_iterator<char>());
}

inline uint32_t Get32(const std::vector<uint8_t>& B, size_t At) {
  // Little-endian: bytes 01 02 03 04 read as 0x04030201. At + 3 must lie inside B.
  return uint32_t(B[At]) | uint32_t(B[At + 1]) << 8 | uint32_t(B[At + 2]) << 16 | uint32_t(B[At + 3]) << 24;
}
inline uint16_t Get16(const std::vector<uint8_t>& B, size_t At) { return uint16_t(B[At] | B[At + 1] << 8); }
