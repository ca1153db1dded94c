/*
 * Converts between code page 932 and UTF-16 with the Windows API. Each direction calls it twice:
 * once to measure the result, then again to fill it.
 */
#include <windows.h>

#include "saver/AnsiText.h"

namespace {
constexpr UINT CodePage = 932;
}

std::u16string AnsiToUnicode(const std::string& Text) {
  // A zero-length input would make the measuring call fail, so empty text returns at once.
  if (Text.empty()) return {};
  int n = MultiByteToWideChar(CodePage, 0, Text.data(), int(Text.size()), nullptr, 0);
  std::u16string result(size_t(n), u'\0');
  // A failed measurement gives n of 0, which leaves an empty result and skips the second call.
  if (n > 0)
    MultiByteToWideChar(CodePage, 0, Text.data(), int(Text.size()), reinterpret_cast<wchar_t*>(&result[0]), n);
  return result;
}

std::string UnicodeToAnsi(const std::u16string& Text) {
  if (Text.empty()) return {};
  const wchar_t* wide = reinterpret_cast<const wchar_t*>(Text.data());
  int n = WideCharToMultiByte(CodePage, 0, wide, int(Text.size()), nullptr, 0, nullptr, nullptr);
  std::string result(size_t(n), '\0');
  if (n > 0) WideCharToMultiByte(CodePage, 0, wide, int(Text.size()), &result[0], n, nullptr, nullptr);
  return result;
}
