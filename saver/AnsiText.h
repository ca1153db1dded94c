// Conversion between the system's 8-bit text (code page 932) and UTF-16, the
// encoding of the idiom data. One contract, one implementation per platform.
// Bytes that do not form a character become U+30FB; characters that code page
// 932 lacks become '?'. Neither direction fails.
#pragma once
#include <string>

std::u16string AnsiToUnicode(const std::string& Text);
std::string UnicodeToAnsi(const std::u16string& Text);
