// TIniFile over the ANSI profile functions, so code page 932 names and values
// pass unchanged.
#include <windows.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "rtl/ErrorTexts.h"
#include "rtl/IniFile.h"
#include "rtl/IniValues.h"
#include "rtl/IntegerText.h"
#include "rtl/KernelHandle.h"
#include "rtl/SystemErrorText.h"

namespace {
const char* const WriteErrorMessage = "%s に書き込めません";

// A section's key list has no fixed size; growing stops here, far beyond any
// settings file, so a damaged giant file cannot exhaust memory.
constexpr DWORD MaxSectionListSize = 16u << 20;

// A Unicode file's text as the ANSI profile functions hand it over: in the ANSI
// code page, a character it lacks becoming what the system makes of it.
std::string AnsiText(const std::u16string& Text) {
  if (Text.empty()) return {};
  const wchar_t* wide = reinterpret_cast<const wchar_t*>(Text.data());
  const int n = WideCharToMultiByte(CP_ACP, 0, wide, int(Text.size()), nullptr, 0, nullptr, nullptr);
  std::string result(size_t(std::max(n, 0)), '\0');
  if (n > 0) WideCharToMultiByte(CP_ACP, 0, wide, int(Text.size()), &result[0], n, nullptr, nullptr);
  return result;
}
}  // namespace

std::string TIniFile::ReadString(const std::string& Section, const std::string& Ident,
                                 const std::string& Default) const {
  char buffer[IniStringBufferSize];
  DWORD n = GetPrivateProfileStringA(Section.c_str(), Ident.c_str(), Default.c_str(), buffer, sizeof buffer,
                                     FFileName.c_str());
  // The string ends at its NUL, whatever count comes back with it.
  return std::string(buffer, strnlen(buffer, n));
}

int32_t TIniFile::ReadInteger(const std::string& Section, const std::string& Ident, int32_t Default) const {
  return StrToIntDef(ReadString(Section, Ident, ""), Default);
}

bool TIniFile::ReadBool(const std::string& Section, const std::string& Ident, bool Default) const {
  return ReadInteger(Section, Ident, Default ? 1 : 0) != 0;
}

std::vector<std::string> TIniFile::ReadSection(const std::string& Section) const {
  std::vector<char> buffer(16384);
  for (;;) {
    DWORD n = GetPrivateProfileStringA(Section.c_str(), nullptr, "", buffer.data(), DWORD(buffer.size()),
                                       FFileName.c_str());
    // A list that did not fit comes back as size - 2; ask again with more room.
    if (size_t(n) + 2 >= buffer.size() && buffer.size() < MaxSectionListSize) {
      buffer.resize(buffer.size() * 2);
      continue;
    }
    return SplitIniNameList(buffer.data(), std::min(size_t(n) + 1, buffer.size()));
  }
}

bool TIniFile::ValueExists(const std::string& Section, const std::string& Ident) const {
  for (const std::string& name : ReadSection(Section))
    if (SameIniName(name, Ident)) return true;
  return false;
}

std::optional<TIniText> TIniFile::ReadText() const {
  // Shared as the profile functions share it, so only what stops them counts.
  const TKernelHandle file(CreateFileA(FFileName.c_str(), GENERIC_READ,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                      FILE_ATTRIBUTE_NORMAL, nullptr));
  if (file.Get() == INVALID_HANDLE_VALUE) {
    const DWORD error = GetLastError();
    if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND) return std::nullopt;
    throw EFOpenError(FileOpenErrorText(FFileName, false, SystemErrorText(error)));
  }
  std::string bytes;
  char chunk[ReadSize];
  for (;;) {
    DWORD n = 0;
    if (!ReadFile(file.Get(), chunk, sizeof chunk, &n, nullptr)) throw EReadError(StreamReadErrorText);
    if (n == 0) break;
    bytes.append(chunk, n);
  }
  const std::optional<std::u16string> unicode = UnicodeProfileText(bytes);
  return TIniText(unicode ? AnsiText(*unicode) : bytes);
}

void TIniFile::WriteString(const std::string& Section, const std::string& Ident, const std::string& Value) {
  if (!WritePrivateProfileStringA(Section.c_str(), Ident.c_str(), Value.c_str(), FFileName.c_str())) {
    std::string message = WriteErrorMessage;
    message.replace(message.find("%s"), 2, FFileName);
    throw EIniFileException(message);
  }
}

void TIniFile::WriteInteger(const std::string& Section, const std::string& Ident, int32_t Value) {
  WriteString(Section, Ident, std::to_string(Value));
}

void TIniFile::WriteBool(const std::string& Section, const std::string& Ident, bool Value) {
  WriteString(Section, Ident, Value ? "1" : "0");
}
