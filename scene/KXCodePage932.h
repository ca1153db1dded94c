// Splitting of code-page-932 text into the character codes the glyph query
// takes: one byte, or lead byte x 256 + trail byte. Portable.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

// True for the bytes that start a double-byte character: $81-$9F and $E0-$FF.
bool IsLeadByte932(uint8_t Byte);

// The code of the character starting at Pos, and Pos moved past it. A lead
// byte in the last position stands alone. Pos must be below Text.size().
int32_t NextCharCode(const std::string& Text, size_t& Pos);
