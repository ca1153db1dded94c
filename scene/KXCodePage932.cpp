/*
 * Classifies code-page-932 lead bytes and steps through the text one character code at a time.
 */
#include "scene/KXCodePage932.h"

bool IsLeadByte932(uint8_t Byte) { return (Byte >= 0x81 && Byte <= 0x9F) || Byte >= 0xE0; }

int32_t NextCharCode(const std::string& Text, size_t& Pos) {
  const uint8_t c = uint8_t(Text[Pos]);
  // A lead byte in the last position, or any single-byte character, advances Pos by one and
  // returns the byte itself.
  if (!IsLeadByte932(c) || Pos + 1 >= Text.size()) {
    Pos += 1;
    return c;
  }
  const uint8_t trail = uint8_t(Text[Pos + 1]);
  Pos += 2;
  // For example, the bytes 0x82 0xA0 give 0x82 * 256 + 0xA0 = 0x82A0.
  return int32_t(c) * 256 + trail;
}
