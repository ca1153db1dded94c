/*
 * Parses a profile file's bytes once into sections of keys, then answers reads from that model.
 * The constructor cuts lines at CR or LF, trims them, opens a section at each bracket line and
 * adds every other line as a key of the last section. Reads go through FindSection and then
 * FindKey, each taking the first match by SameIniName. ReadString is the base that ReadInteger and
 * ReadBool build on. WriteString edits the model in place, and Holds compares against what a new
 * reading would give.
 */
#include "rtl/IniText.h"

#include <algorithm>

#include "rtl/IniValues.h"
#include "rtl/IntegerText.h"
#include "rtl/LeadByte.h"

namespace {
// None of these is ever the second byte of a double-byte character, so bytes
// can be trimmed from either end without splitting one.
bool IsBlank(char C) {
  return C == ' ' || C == '\t' || C == '\n' || C == '\v' || C == '\f' || C == '\r' || C == '\x1a';
}

// Trims the range [From, To) of S and copies only what is left, so a range of blanks alone gives
// an empty string.
std::string Trimmed(const std::string& S, size_t From, size_t To) {
  while (From < To && IsBlank(S[From])) ++From;
  while (To > From && IsBlank(S[To - 1])) --To;
  return S.substr(From, To - From);
}

// The offset of the last ']' that is a character of its own, or npos.
size_t LastClosingBracket(const std::string& Line) {
  size_t found = std::string::npos;
  for (size_t i = 0; i < Line.size(); ++i) {
    // A lead byte in the last position counts as one byte, so the skip never passes the end. In
    // "[\x81]]" the first ']' is the second byte of a character, and the found offset is that of
    // the second ']'.
    if (IsLeadByte932(static_cast<unsigned char>(Line[i])) && i + 1 < Line.size()) {
      ++i;
      continue;
    }
    if (Line[i] == ']') found = i;
  }
  return found;
}

// The longest start of S of at most Limit bytes that ends with a whole character.
std::string CutAtCharacter(const std::string& S, size_t Limit) {
  if (S.size() <= Limit) return S;
  size_t end = 0;
  for (size_t i = 0; i < S.size();) {
    // Example: S is "a" followed by one double-byte character, with Limit 2. At i=0 next is 1, so
    // end becomes 1; at i=1 next is 3, which is over 2, so the result is "a".
    const size_t next = i + (IsLeadByte932(static_cast<unsigned char>(S[i])) && i + 1 < S.size() ? 2 : 1);
    if (next > Limit) break;
    end = i = next;
  }
  return S.substr(0, end);
}

std::string UpToNul(const std::string& Value) { return Value.substr(0, Value.find('\0')); }

std::string WithoutQuotes(const std::string& Value) {
  // Only a value of at least two bytes whose first and last bytes are the same quote loses its
  // quotes: "''" becomes empty, and a lone quote stays.
  if (Value.size() >= 2 && (Value[0] == '"' || Value[0] == '\'') && Value.back() == Value[0])
    return Value.substr(1, Value.size() - 2);
  return Value;
}
}  // namespace

std::optional<std::u16string> UnicodeProfileText(const std::string& Bytes) {
  if (Bytes.size() < 2 || Bytes[0] != '\xFF' || Bytes[1] != '\xFE') return std::nullopt;
  // The integer division drops a last odd byte: 5 bytes give one unit after the mark.
  std::u16string text((Bytes.size() - 2) / 2, u'\0');
  for (size_t i = 0; i < text.size(); ++i)
    text[i] = char16_t(uint8_t(Bytes[2 + 2 * i]) | uint8_t(Bytes[3 + 2 * i]) << 8);
  return text;
}

TIniText::TIniText(const std::string& Bytes) {
  FSections.push_back({});
  size_t start = 0;
  while (start < Bytes.size()) {
    // The end offset takes in the break byte itself. With CR LF, the first slice ends after the
    // CR, and the next slice is just "\n", which trims to empty and is skipped.
    size_t end = Bytes.find_first_of("\r\n", start);
    end = end == std::string::npos ? Bytes.size() : end + 1;
    const std::string line = Trimmed(Bytes, start, end);
    start = end;
    if (line.empty()) continue;
    if (line[0] == '[') {
      // A line that begins with '[' but has no ']' of its own falls through and is read as a key
      // line. Text after the last ']' is ignored, so "[a]b]" names section "a]b".
      const size_t close = LastClosingBracket(line);
      if (close != std::string::npos) {
        FSections.push_back({Trimmed(line, 1, close), {}});
        continue;
      }
    }
    const size_t equals = line.find('=');
    TKey key;
    // A key without '=' has no value, yet FindKey still stops at it. So a later "name=value" of
    // the same name is never read, and ReadString gives the default.
    if (equals == std::string::npos) {
      key.Name = line;
    } else {
      key.Name = Trimmed(line, 0, equals);
      key.Value = Trimmed(line, equals + 1, line.size());
    }
    FSections.back().Keys.push_back(std::move(key));
  }
}

const TIniText::TSection* TIniText::FindSection(const std::string& Name) const {
  for (const TSection& section : FSections)
    if (!section.Name.empty() && SameIniName(section.Name, Name)) return &section;
  return nullptr;
}

const TIniText::TKey* TIniText::FindKey(const std::string& Section, const std::string& Ident) const {
  const TSection* section = FindSection(Section);
  // An empty Ident finds nothing, even when a line such as "=x" made a key with an empty name.
  if (!section || Ident.empty()) return nullptr;
  for (const TKey& key : section->Keys)
    if (SameIniName(key.Name, Ident)) return &key;
  return nullptr;
}

std::string TIniText::ReadString(const std::string& Section, const std::string& Ident,
                                 const std::string& Default) const {
  const TKey* key = FindKey(Section, Ident);
  // The order matters: the NUL cut comes first, so "'ab'" followed by a NUL and more bytes reads
  // as "ab". The quotes go next, and the length cut comes last.
  const std::string& value = key && key->Value ? *key->Value : Default;
  return CutAtCharacter(WithoutQuotes(UpToNul(value)), IniStringBufferSize - 1);
}

int32_t TIniText::ReadInteger(const std::string& Section, const std::string& Ident, int32_t Default) const {
  // The empty default never parses, so a missing key and an empty value both give Default.
  return StrToIntDef(ReadString(Section, Ident, ""), Default);
}

bool TIniText::ReadBool(const std::string& Section, const std::string& Ident, bool Default) const {
  // Any nonzero integer, such as "2" or "$FF", is true.
  return ReadInteger(Section, Ident, Default ? 1 : 0) != 0;
}

std::vector<std::string> TIniText::ReadSection(const std::string& Section) const {
  std::vector<std::string> names;
  if (const TSection* section = FindSection(Section))
    for (const TKey& key : section->Keys)
      if (!key.Name.empty() && key.Name[0] != ';' && key.Value) names.push_back(key.Name);
  return names;
}

bool TIniText::ValueExists(const std::string& Section, const std::string& Ident) const {
  // Matching against ReadSection's list means a later key that has a value counts even when the
  // first key of that name has none.
  const std::vector<std::string> names = ReadSection(Section);
  return std::any_of(names.begin(), names.end(), [&](const std::string& Name) { return SameIniName(Name, Ident); });
}

void TIniText::WriteString(const std::string& Section, const std::string& Ident, const std::string& Value) {
  // What a new reading of the written line gives back.
  const std::string stored = Trimmed(Value, 0, Value.size());
  // A default-constructed text has no sections, so the unnamed leading slot is made first. Added
  // sections then follow it, as in a parsed file.
  if (FSections.empty()) FSections.push_back({});
  const TSection* found = FindSection(Section);
  if (!found) {
    FSections.push_back({Section, {}});
    found = &FSections.back();
  }
  // found points into FSections, so its index gives the mutable element without a const_cast. It
  // stays valid because no push_back follows it.
  TSection& section = FSections[size_t(found - FSections.data())];
  for (TKey& key : section.Keys)
    if (SameIniName(key.Name, Ident)) {
      key.Value = stored;
      return;
    }
  section.Keys.push_back({Ident, stored});
}

bool TIniText::Holds(const std::string& Section, const std::string& Ident, const std::string& Value) const {
  const TKey* key = FindKey(Section, Ident);
  // The key's value loses only what follows a NUL, with no quote removal and no length cut, and
  // the comparison is byte-exact. A stored "'x'" therefore does not hold "x".
  return key && key->Value && UpToNul(*key->Value) == Trimmed(Value, 0, Value.size());
}
