// Little-endian fields at fixed offsets of a byte buffer, so that file layouts
// never depend on the compiler's packing or the machine's byte order.
#pragma once
#include <cstdint>

inline uint16_t GetLE16(const uint8_t* P) { return uint16_t(P[0] | P[1] << 8); }
inline uint32_t GetLE32(const uint8_t* P) { return uint32_t(GetLE16(P)) | uint32_t(GetLE16(P + 2)) << 16; }
inline void PutLE16(uint8_t* P, uint16_t V) {
  P[0] = uint8_t(V);
  P[1] = uint8_t(V >> 8);
}
inline void PutLE32(uint8_t* P, uint32_t V) {
  for (int i = 0; i < 4; ++i) P[i] = uint8_t(V >> (8 * i));
}
