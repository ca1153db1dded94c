// Cutting a line of code-page-932 text to a width: the longest run of whole
// characters from its start that a measure says is no wider. Portable; the
// measure is the caller's (the writer's font through GDI in the program).
#pragma once
#include <cstdint>
#include <functional>
#include <string>

// The longest prefix of Text, ending on a character boundary (never between a
// lead byte and its trail byte), whose width by Measure is at most MaxWidth;
// empty when not even the first character fits. The measure is taken to grow
// with the text, so only about log2 of the characters are measured.
std::string FitTextToWidth(const std::string& Text, int32_t MaxWidth,
                           const std::function<int32_t(const std::string&)>& Measure);
