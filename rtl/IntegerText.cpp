/*
 * TryStrToInt alone decides what counts as an integer. StrToIntDef turns a failure into a default,
 * and StrToInt turns it into EConvertError.
 */
#include "rtl/IntegerText.h"

namespace {
const char* const NotAnIntegerMessage = "'%s' は整数ではありません";

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

bool ParseHex(const std::string& S, size_t From, int32_t& Value) {
  if (From >= S.size()) return false;
  uint64_t v = 0;
  for (size_t i = From; i < S.size(); ++i) {
    int d = HexDigit(S[i]);
    if (d < 0) return false;
    v = v * 16 + uint64_t(d);
    // The check after each digit keeps v far from uint64 overflow and rejects "$100000000", which
    // has 33 bits.
    if (v > 0xFFFFFFFFull) return false;
  }
  // Example: "$FFFFFFFF" gives 0xFFFFFFFF, which is -1 as int32_t.
  Value = int32_t(uint32_t(v));
  return true;
}
}  // namespace

bool TryStrToInt(const std::string& S, int32_t& Value) {
  if (S.empty()) return false;
  if (S[0] == '$') return ParseHex(S, 1, Value);
  // "0x" alone is shorter than 3 bytes, so it goes on as decimal and fails at 'x'.
  if (S.size() >= 3 && S[0] == '0' && (S[1] == 'x' || S[1] == 'X')) return ParseHex(S, 2, Value);
  size_t i = 0;
  bool negative = false;
  if (S[0] == '+' || S[0] == '-') {
    negative = S[0] == '-';
    i = 1;
  }
  if (i >= S.size()) return false;
  int64_t v = 0;
  for (; i < S.size(); ++i) {
    // No blanks are allowed anywhere, so " 12" and "12 " are not integers.
    if (S[i] < '0' || S[i] > '9') return false;
    v = v * 10 + (S[i] - '0');
    // The bound INT32_MAX + 1 lets "-2147483648" through, and the check after the sign then
    // rejects "2147483648".
    if (v > int64_t(INT32_MAX) + 1) return false;
  }
  if (negative) v = -v;
  if (v > INT32_MAX || v < INT32_MIN) return false;
  Value = int32_t(v);
  return true;
}

int32_t StrToIntDef(const std::string& S, int32_t Default) {
  int32_t v;
  return TryStrToInt(S, v) ? v : Default;
}

int32_t StrToInt(const std::string& S) {
  int32_t v;
  if (TryStrToInt(S, v)) return v;
  std::string message = NotAnIntegerMessage;
  message.replace(message.find("%s"), 2, S);
  throw EConvertError(message);
}
