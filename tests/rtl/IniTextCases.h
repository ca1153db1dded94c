// Test helper: profile files whose reading has a rule to show, each with one
// key looked up and what the profile functions give for it. Shared by the
// native test of our reading and the Windows test that holds it against the
// profile functions themselves.
#pragma once
#include <string>
#include <vector>

struct TIniTextCase {
  const char* Name;
  std::string Text;
  const char* Section;
  const char* Ident;
  std::string Value;  // read with the default "<none>"
  bool Exists;        // among the section's key names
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
      {"blanks inside the brackets", "[ S\t]\r\nk=v\r\n", "S", "k", "v", true},
      {"a comment is no key name", "[S]\r\n;k=v\r\n", "S", ";k", "v", false},
      {"an empty section name", "[]\r\nk=v\r\n", "", "k", "<none>", false},
      {"a code page 932 value", "[Font]\r\nName=ＭＳ Ｐ明朝\r\n", "Font", "Name", "ＭＳ Ｐ明朝", true},
      {"a value cut after 2047 bytes", "[S]\r\nk=" + std::string(3000, 'x') + "\r\n", "S", "k",
       std::string(2047, 'x'), true},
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
};

inline std::vector<TIniWriteCase> IniWriteCases() {
  return {
      {"an existing key", "[S]\r\nk=1\r\nj=2\r\n", "S", "k", "3", {{"S", "k", "3"}, {"S", "j", "2"}}},
      {"a key without a value", "[S]\r\nk\r\nj=2\r\n", "S", "K", "1", {{"S", "k", "1"}, {"S", "j", "2"}}},
      {"the first section of a name", "[S]\r\na=1\r\n[s]\r\nb=2\r\n", "S", "b", "3", {{"S", "b", "3"}, {"S", "a", "1"}}},
      {"a new section", "[A]\r\nx=1\r\n", "B", "y", "2", {{"B", "y", "2"}, {"A", "x", "1"}}},
      {"a value with blanks around it", "[S]\r\n", "S", "k", "  v w  ", {{"S", "k", "v w"}}},
      {"an empty file", "", "Settei", "Speed", "7", {{"Settei", "Speed", "7"}, {"Settei", "WaitTime", "<none>"}}},
  };
}
