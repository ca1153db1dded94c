/*
 * Checks the text-to-integer rule of TryStrToInt, StrToIntDef and StrToInt. A text is decimal with
 * one optional sign, or hexadecimal after "$", "0x" or "0X" with no sign, and nothing may stand
 * around the digits. Hexadecimal takes any 32 bits and wraps into the signed range, while decimal
 * must fit that range. On failure StrToIntDef gives its default and StrToInt raises an error that
 * names the text.
 */
#include "rtl/IntegerText.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <random>

TEST(IntegerText, DecimalAndHexadecimalTextsAndWhatIsNoInteger) {
  const struct {
    const char* Text;
    bool Ok;
    int32_t Value;
  } cases[] = {
      {"0", true, 0},          {"10", true, 10},       {"-7", true, -7},       {"+7", true, 7},
      {"0x0A", true, 10},      {"0X0a", true, 10},     {"$0A", true, 10},      {"$ff", true, 255},
      {"$FFFFFFFF", true, -1}, {"0x80000000", true, INT32_MIN},
      {"2147483647", true, INT32_MAX}, {"-2147483648", true, INT32_MIN},
      {"2147483648", false, 0}, {"-2147483649", false, 0}, {"$100000000", false, 0},
      {"", false, 0},          {"-", false, 0},        {"+", false, 0},        {"$", false, 0},
      {"0x", false, 0},        {"x10", false, 0},      {"0x-1", false, 0},     {"$-1", false, 0},
      {" 5", false, 0},        {"5 ", false, 0},       {"1.5", false, 0},      {"abc", false, 0},
      {"00012", true, 12},     {"0x00000000000001", true, 1},
  };
  for (const auto& c : cases) {
    // A value that none of the cases expects, so a success must have written the result.
    int32_t v = 12345;
    EXPECT_EQ(TryStrToInt(c.Text, v), c.Ok) << c.Text;
    if (c.Ok) {
      EXPECT_EQ(v, c.Value) << c.Text;
    }
    EXPECT_EQ(StrToIntDef(c.Text, -99), c.Ok ? c.Value : -99) << c.Text;
  }
}

// Random texts over the characters that matter, against a reference built on
// the C library's conversion.
TEST(IntegerText, AgreesWithAReferenceOnRandomTexts) {
  std::mt19937 gen(3);
  const char alphabet[] = "0123456789abcdefxX$+- 9";
  for (int round = 0; round < 50000; ++round) {
    std::string s(gen() % 12, ' ');
    for (char& c : s) c = alphabet[gen() % (sizeof alphabet - 1)];
    // The reference sorts the text as the rule does: "$" or a "0x" with something after it makes
    // it hexadecimal, while a bare "0x" stays decimal and then fails on the "x".
    bool hex = !s.empty() && s[0] == '$';
    size_t from = hex ? 1 : 0;
    if (!hex && s.size() >= 3 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X')) hex = true, from = 2;
    const std::string body = s.substr(from);
    bool ok = !body.empty();
    for (size_t i = 0; i < body.size() && ok; ++i) {
      const char c = body[i];
      // A sign counts only as the first character of a decimal body with a digit behind it, so "-"
      // alone and "0x-1" both fail.
      const bool sign = !hex && i == 0 && (c == '+' || c == '-') && body.size() > 1;
      ok = sign || (hex ? std::isxdigit(static_cast<unsigned char>(c)) != 0 : (c >= '0' && c <= '9'));
    }
    int64_t ref = 0;
    if (ok) {
      errno = 0;
      long long v = std::strtoll(body.c_str(), nullptr, hex ? 16 : 10);
      // Hexadecimal keeps 32 bits and wraps: "$FFFFFFFF" gives 4294967295, which is in range, and
      // the casts turn it into -1.
      ok = errno == 0 && (hex ? (v >= 0 && v <= 0xFFFFFFFFll) : (v >= INT32_MIN && v <= INT32_MAX));
      ref = hex ? int64_t(int32_t(uint32_t(v))) : v;
    }
    int32_t got = 0;
    ASSERT_EQ(TryStrToInt(s, got), ok) << "'" << s << "'";
    if (ok) {
      ASSERT_EQ(got, ref) << "'" << s << "'";
    }
  }
}

TEST(IntegerText, StrToIntNamesTheTextInItsError) {
  EXPECT_EQ(StrToInt("$10"), 16);
  try {
    StrToInt("12a");
    ADD_FAILURE();
  } catch (const EConvertError& e) {
    EXPECT_EQ(e.Message, "'12a' は整数ではありません");
  }
}
