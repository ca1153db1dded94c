// Fuzz target: the profile files' value rules. The input is one value as a
// profile function returns it. Integers (decimal, "$" and "0x" hexadecimal; a
// Boolean is an integer other than 0) are checked against a reading of our own
// made with the C library; names are compared with their ASCII case turned over;
// the key-name list is checked against the buffer it came from.
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "rtl/IniValues.h"
#include "rtl/IntegerText.h"
#include "rtl/LeadByte.h"

namespace {

void Require(bool Condition) {
  if (!Condition) std::abort();
}

bool AllDigits(const std::string& S, size_t From, bool Hex) {
  if (From >= S.size()) return false;
  for (size_t i = From; i < S.size(); ++i) {
    const char c = S[i];
    const bool digit = c >= '0' && c <= '9';
    const bool letter = (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
    if (!digit && !(Hex && letter)) return false;
  }
  return true;
}

// The integer rule again, through strtoull: true and Value set when S is one.
bool ReferenceInteger(const std::string& S, int32_t& Value) {
  const bool dollar = !S.empty() && S[0] == '$';
  const bool zeroX = S.size() >= 3 && S[0] == '0' && (S[1] == 'x' || S[1] == 'X');
  if (dollar || zeroX) {
    const size_t from = dollar ? 1 : 2;
    if (!AllDigits(S, from, true)) return false;
    errno = 0;
    const unsigned long long v = std::strtoull(S.c_str() + from, nullptr, 16);
    if (errno == ERANGE || v > 0xFFFFFFFFull) return false;
    Value = int32_t(uint32_t(v));
    return true;
  }
  const bool sign = !S.empty() && (S[0] == '+' || S[0] == '-');
  if (!AllDigits(S, sign ? 1 : 0, false)) return false;
  errno = 0;
  const unsigned long long v = std::strtoull(S.c_str() + (sign ? 1 : 0), nullptr, 10);
  if (errno == ERANGE) return false;
  const bool negative = sign && S[0] == '-';
  if (v > (negative ? 2147483648ull : 2147483647ull)) return false;
  Value = negative ? int32_t(-int64_t(v)) : int32_t(v);
  return true;
}

void CheckInteger(const std::string& S) {
  int32_t got = 0, expected = 0;
  const bool ok = TryStrToInt(S, got);
  Require(ok == ReferenceInteger(S, expected));
  if (ok) Require(got == expected);
  Require(StrToIntDef(S, 7) == (ok ? got : 7));
  try {
    Require(StrToInt(S) == got && ok);
  } catch (const EConvertError& e) {
    Require(!ok && e.Message.find(S) != std::string::npos);
  }
}

// The same name with the case of every ASCII letter turned over, the second byte
// of a double-byte character left alone; TrailFlipped says whether such a byte
// that is a letter was found (then turning it over too must break the match).
std::string FlipCase(const std::string& S, bool FlipTrail, bool& TrailFlipped) {
  std::string r = S;
  TrailFlipped = false;
  for (size_t i = 0; i < r.size(); ++i) {
    char& c = r[i];
    const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    if (IsLeadByte932(uint8_t(c)) && i + 1 < r.size()) {
      char& t = r[i + 1];
      if (FlipTrail && !TrailFlipped && ((t >= 'a' && t <= 'z') || (t >= 'A' && t <= 'Z'))) {
        t ^= 0x20;
        TrailFlipped = true;
      }
      ++i;
    } else if (letter) {
      c ^= 0x20;
    }
  }
  return r;
}

void CheckNames(const std::string& S) {
  bool trailFlipped = false;
  Require(SameIniName(S, S));
  Require(SameIniName(S, FlipCase(S, false, trailFlipped)));
  const std::string other = FlipCase(S, true, trailFlipped);
  if (trailFlipped) Require(!SameIniName(S, other));
}

// The names are the buffer's pieces ended by NUL, up to the first empty one.
void CheckNameList(const std::string& S) {
  const auto names = SplitIniNameList(S.data(), S.size());
  size_t at = 0;
  for (const std::string& name : names) {
    Require(!name.empty() && at + name.size() < S.size());
    Require(S.compare(at, name.size(), name) == 0 && S[at + name.size()] == '\0');
    Require(name.find('\0') == std::string::npos);
    at += name.size() + 1;
  }
  // What follows is an empty name, or a last one without its NUL.
  Require(at == S.size() || S[at] == '\0' || S.find('\0', at) == std::string::npos);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  const std::string s(reinterpret_cast<const char*>(Data), Size);
  CheckInteger(s);
  CheckNames(s);
  CheckNameList(s);
  return 0;
}
