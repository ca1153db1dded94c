// A profile (INI) file's text read once, with its keys looked up as the
// system's profile functions look them up, so that several keys can be taken
// from one reading of the file. The rules: lines end at CR or LF; blanks
// (space, tab, CR, LF, VT, FF, ^Z) around a line, a section's name, before "="
// and after it go; a line "[name]" (up to its last "]") opens a section; a key
// line is "name=value", and a line without "=" names a key without a value;
// names compare as IniValues.h says, and the first section and the first key
// of a name win; a value ends at a NUL, as the strings the profile functions
// return end there, and a value in matching quotes is read without them. Bytes
// are code page 932 and pass unchanged. Portable: no platform calls.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The text of a Unicode profile file: one that begins with the UTF-16 LE mark
// (FF FE), its UTF-16 units after the mark, a last odd byte left out. None for
// any other file, which the profile functions of Windows read byte for byte:
// they know no other mark, not UTF-8's (EF BB BF), which then stays part of the
// first line, nor the reversed one (FE FF).
std::optional<std::u16string> UnicodeProfileText(const std::string& Bytes);

class TIniText {
public:
  // No section at all: every read gives its default.
  TIniText() = default;
  explicit TIniText(const std::string& Bytes);

  // At most IniStringBufferSize - 1 bytes, cut at a character's end; Default
  // when the section or the key is missing or the key has no value.
  std::string ReadString(const std::string& Section, const std::string& Ident, const std::string& Default) const;
  // Default unless the value is an integer by the rule of IntegerText.h.
  int32_t ReadInteger(const std::string& Section, const std::string& Ident, int32_t Default) const;
  // An integer: 0 false, anything else true; Default when it is no integer.
  bool ReadBool(const std::string& Section, const std::string& Ident, bool Default) const;
  // The names of the section's keys that have a value, in file order, but
  // those beginning with ";" (comments); none when the section is missing.
  std::vector<std::string> ReadSection(const std::string& Section) const;
  // The key stands in its section with a value, an empty one included.
  bool ValueExists(const std::string& Section, const std::string& Ident) const;

  // The text as a new reading gives it once the profile functions have written
  // Value under the key: the first key of the name takes it, else the key is
  // added to the end of the first section of the name, else a section is added.
  void WriteString(const std::string& Section, const std::string& Ident, const std::string& Value);
  // The key holds Value already, so writing it would change nothing. Letter
  // case counts: a name corrected only in its case is a change.
  bool Holds(const std::string& Section, const std::string& Ident, const std::string& Value) const;

private:
  struct TKey {
    std::string Name;
    std::optional<std::string> Value;
  };
  struct TSection {
    std::string Name;
    std::vector<TKey> Keys;
  };
  const TSection* FindSection(const std::string& Name) const;
  const TKey* FindKey(const std::string& Section, const std::string& Ident) const;

  // The keys before the first section line come first, under an empty name,
  // which no lookup reaches.
  std::vector<TSection> FSections;
};
