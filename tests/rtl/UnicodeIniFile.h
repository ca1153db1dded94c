// Test helper: a profile file saved as Unicode, as a text editor saves it when
// the user picks UTF-16 LE: the mark, then the code page 932 text's UTF-16.
#pragma once
#include <windows.h>

#include <algorithm>
#include <string>

#include "tests/rtl/IniTextCases.h"

inline std::string UnicodeIniFile(const std::string& Ansi) {
  std::u16string units(Ansi.size(), u'\0');
  const int n = MultiByteToWideChar(932, 0, Ansi.data(), int(Ansi.size()), reinterpret_cast<wchar_t*>(&units[0]),
                                    int(units.size()));
  units.resize(size_t(std::max(n, 0)));
  return Utf16File(units);
}
