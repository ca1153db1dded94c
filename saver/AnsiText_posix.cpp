// The native side converts with glibc's iconv, whose "CP932" table is the
// Windows one.
#include <iconv.h>

#include <cerrno>
#include <cstring>

#include "saver/AnsiText.h"

namespace {
// A conversion descriptor, closed with its owner.
class TIconv {
public:
  TIconv(const char* To, const char* From) : FHandle(iconv_open(To, From)) {}
  ~TIconv() {
    if (FHandle != reinterpret_cast<iconv_t>(-1)) iconv_close(FHandle);
  }
  TIconv(const TIconv&) = delete;
  TIconv& operator=(const TIconv&) = delete;
  iconv_t Get() const { return FHandle; }

private:
  iconv_t FHandle;
};

// Converts In, replacing each unit that cannot be converted (InStep bytes wide)
// by Replacement.
std::string Convert(TIconv& cd, const char* In, size_t InSize, size_t InStep, const std::string& Replacement) {
  std::string out;
  if (cd.Get() == reinterpret_cast<iconv_t>(-1)) return out;
  iconv(cd.Get(), nullptr, nullptr, nullptr, nullptr);
  char buffer[256];
  char* in = const_cast<char*>(In);
  size_t left = InSize;
  while (left > 0) {
    char* o = buffer;
    size_t room = sizeof buffer;
    size_t r = iconv(cd.Get(), &in, &left, &o, &room);
    out.append(buffer, size_t(o - buffer));
    if (r == size_t(-1) && errno != E2BIG) {
      out += Replacement;
      size_t skip = left < InStep ? left : InStep;
      in += skip;
      left -= skip;
      iconv(cd.Get(), nullptr, nullptr, nullptr, nullptr);
    }
  }
  return out;
}
}  // namespace

std::u16string AnsiToUnicode(const std::string& Text) {
  const std::string replacement("\xFB\x30", 2);  // U+30FB, little-endian
  // Opening a descriptor costs more than most conversions: each thread keeps
  // one per direction.
  thread_local TIconv toUnicode("UTF-16LE", "CP932");
  std::string bytes = Convert(toUnicode, Text.data(), Text.size(), 1, replacement);
  std::u16string result(bytes.size() / 2, u'\0');
  for (size_t i = 0; i < result.size(); ++i)
    result[i] = char16_t(uint8_t(bytes[2 * i]) | (uint8_t(bytes[2 * i + 1]) << 8));
  return result;
}

std::string UnicodeToAnsi(const std::u16string& Text) {
  std::string bytes(Text.size() * 2, '\0');
  for (size_t i = 0; i < Text.size(); ++i) {
    bytes[2 * i] = char(Text[i] & 0xFF);
    bytes[2 * i + 1] = char(Text[i] >> 8);
  }
  thread_local TIconv toAnsi("CP932", "UTF-16LE");
  return Convert(toAnsi, bytes.data(), bytes.size(), 2, "?");
}
