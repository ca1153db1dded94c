// The program's texts are code page 932 bytes, and Wine runs with that ANSI code
// page; everything Japanese the system draws or logs depends on both.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

TEST(CodePage, AnsiCodePageIs932) { EXPECT_EQ(GetACP(), 932u); }

TEST(CodePage, NarrowLiteralsAreShiftJis) {
  const std::string text = "四字熟語";
  EXPECT_EQ(text, std::string("\x8E\x6C\x8E\x9A\x8F\x6E\x8C\xEA"));
  wchar_t wide[8] = {0};
  ASSERT_EQ(MultiByteToWideChar(932, MB_ERR_INVALID_CHARS, text.c_str(), -1, wide, 8), 5);
  EXPECT_EQ(std::wstring(wide), std::wstring(L"\u56DB\u5B57\u719F\u8A9E"));
}
