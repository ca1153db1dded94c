// Test helper: profile files whose reading has a rule to show, each with one
// key looked up and what the profile functions give for it. Shared by the
// native test of our reading and the Windows test that holds it against the
// profile functions themselves.
#pragma once
#include <optional>
#include <string>
#include <vector>

// A Unicode profile file: the UTF-16 LE mark, then the text's units.
inline std::string Utf16File(const std::u16string& Text) {
  std::string bytes = "\xFF\xFE";
  for (char16_t unit : Text) bytes += {char(unit & 0xFF), char(unit >> 8)};
  return bytes;
}

// The reversed mark with big-endian units after it.
inline std::string ReversedUtf16File(const std::u16string& Text) {
  std::string bytes = "\xFE\xFF";
  for (char16_t unit : Text) bytes += {char(unit >> 8), char(unit & 0xFF)};
  return bytes;
}

struct TIniTextCase {
  const char* Name;
  std::string Text;  // the file's bytes
  const char* Section;
  const char* Ident;
  std::string Value;  // what Windows gives, read with the default "<none>"
  bool Exists;        // among the section's key names
  // Where the Wine of these tests reads the file otherwise: what it gives.
  std::optional<std::string> Wine = std::nullopt;
};

inline std::vector<TIniTextCase> IniTextCases() {
  return {
      {"plain", "[S]\r\nk=v\r\n", "S", "k", "v", true},
      {"blanks around the line, the name and the value", " \t[S]  \r\n  k \t=  v w \x1a\r\n", "S", "k", "v w", true},
      {"names of another case", "[settei]\r\nSPEED=9\r\n", "Settei", "Speed", "9", true},
      {"the first key of a name", "[S]\r\nk=1\r\nK=2\r\n", "S", "k", "1", true},
      {"the first section of a name", "[S]\r\na=1\r\n[s]\r\nk=2\r\n", "S", "k", "<none>", false},
      {"a key without a value", "[S]\r\nk\r\n", "S", "k", "<none>", false},
      {"an empty value", "[S]\r\nk=\r\n", "S", "k", "", true},
      {"a value in quotes", "[S]\r\nk=\" a b \"\r\n", "S", "k", " a b ", true},
      {"a value in single quotes", "[S]\r\nk='x'\r\n", "S", "k", "x", true},
      {"a quote left open", "[S]\r\nk=\"x\r\n", "S", "k", "\"x", true},
      {"a lone quote", "[S]\r\nk=\"\r\n", "S", "k", "\"", true},
      {"an equals sign in the value", "[S]\r\nk=a=b\r\n", "S", "k", "a=b", true},
      {"a blank inside the name", "[S]\r\nk x = v\r\n", "S", "k x", "v", true},
      {"a key before every section", "k=v\r\n[S]\r\n", "S", "k", "<none>", false},
      {"text behind the section's bracket", "[S] old\r\nk=v\r\n", "S", "k", "v", true},
      {"a bracket inside the section's name", "[S]x]\r\nk=v\r\n", "S]x", "k", "v", true},
      {"a section line without its bracket", "[S]\r\n[broken\r\nk=v\r\n", "S", "k", "v", true},
      // The second byte of the double-byte character is ']' ("ゾ" is 83 5D).
      {"a double-byte character ending in a bracket", "[S]\r\n[Aゾ\r\nk=v\r\n", "S", "k", "v", true},
      {"lines ended by LF alone", "[S]\nk=v\n", "S", "k", "v", true},
      {"lines ended by CR alone", "[S]\rk=v\r", "S", "k", "v", true},
      {"a last line without its line end", "[S]\r\nk=v", "S", "k", "v", true},
      {"blanks inside the brackets", "[ S\t]\r\nk=v\r\n", "S", "k", "v", true},
      {"a comment is no key name", "[S]\r\n;k=v\r\n", "S", ";k", "v", false},
      {"an empty section name", "[]\r\nk=v\r\n", "", "k", "<none>", false},
      {"a code page 932 value", "[Font]\r\nName=ＭＳ Ｐ明朝\r\n", "Font", "Name", "ＭＳ Ｐ明朝", true},
      {"a value cut after 2047 bytes", "[S]\r\nk=" + std::string(3000, 'x') + "\r\n", "S", "k",
       std::string(2047, 'x'), true},
      {"two quote marks", "[S]\r\nk=\"\"\r\n", "S", "k", "", true},
      {"a NUL inside a value", std::string("[S]\r\nk=7") + '\0' + "junk\r\n", "S", "k", "7", true},
      {"a Unicode file", Utf16File(u"[設定]\r\n書体=ＭＳ Ｐ明朝\r\n"), "設定", "書体", "ＭＳ Ｐ明朝", true},
      {"a Unicode file whose last line has no line end", Utf16File(u"[S]\r\nk=値"), "S", "k", "値", true},
      {"a Unicode file with a character code page 932 lacks", Utf16File(u"[S]\r\nk=a\uAC00b\r\n"), "S", "k", "a?b",
       true},
      // Windows knows no UTF-8 mark: it stays part of the first line, which so
      // opens no section.
      {"a UTF-8 mark before the first section", "\xEF\xBB\xBF[S]\r\nk=v\r\n", "S", "k", "<none>", false, "v"},
      {"a UTF-8 mark before a later line", "[S]\r\nk=v\r\n\xEF\xBB\xBF[T]\r\nj=w\r\n", "S", "j", "w", true},
      {"a reversed mark", ReversedUtf16File(u"[S]\r\nk=v\r\n"), "S", "k", "<none>", false, "v"},
  };
}

// A key written into a file, and keys looked up afterwards with what they give.
struct TIniWriteCase {
  const char* Name;
  std::string Text;
  const char* Section;
  const char* Ident;
  const char* Value;
  struct TProbe {
    const char* Section;
    const char* Ident;
    const char* Value;  // read with the default "<none>"
  };
  std::vector<TProbe> After;
  std::vector<std::string> Keys;  // the section's key names after the write
};

inline std::vector<TIniWriteCase> IniWriteCases() {
  return {
      {"an existing key", "[S]\r\nk=1\r\nj=2\r\n", "S", "k", "3", {{"S", "k", "3"}, {"S", "j", "2"}}, {"k", "j"}},
      {"a key without a value", "[S]\r\nk\r\nj=2\r\n", "S", "K", "1", {{"S", "k", "1"}, {"S", "j", "2"}}, {"k", "j"}},
      {"the first section of a name", "[S]\r\na=1\r\n[s]\r\nb=2\r\n", "S", "b", "3", {{"S", "b", "3"}, {"S", "a", "1"}},
       {"a", "b"}},
      {"a new section", "[A]\r\nx=1\r\n", "B", "y", "2", {{"B", "y", "2"}, {"A", "x", "1"}}, {"y"}},
      {"a new key in a section with keys", "[S]\r\na=1\r\nb=2\r\n[T]\r\nc=3\r\n", "S", "n", "4",
       {{"S", "n", "4"}, {"T", "c", "3"}}, {"a", "b", "n"}},
      {"a value with blanks around it", "[S]\r\n", "S", "k", "  v w  ", {{"S", "k", "v w"}}, {"k"}},
      {"a value of another letter case", "[Font]\r\nName=dejavu serif\r\n", "Font", "Name", "DejaVu Serif",
       {{"Font", "Name", "DejaVu Serif"}}, {"Name"}},
      {"an empty file", "", "Settei", "Speed", "7", {{"Settei", "Speed", "7"}, {"Settei", "WaitTime", "<none>"}},
       {"Speed"}},
      {"a Unicode file", Utf16File(u"[S]\r\nk=1\r\n"), "S", "名前", "ＭＳ Ｐ明朝", {{"S", "名前", "ＭＳ Ｐ明朝"}, {"S", "k", "1"}},
       {"k", "名前"}},
  };
}
