// A profile (INI) file read and written key by key through the Windows profile
// functions, so every read sees the latest write. Windows only; the rules that
// need no platform are in IniValues.h and IntegerText.h.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "rtl/Exception.h"
#include "rtl/IniText.h"

// A write to the profile file failed.
class EIniFileException : public Exception {
public:
  using Exception::Exception;
};

class TIniFile {
public:
  explicit TIniFile(std::string FileName) : FFileName(std::move(FileName)) {}

  const std::string& FileName() const { return FFileName; }

  // At most IniStringBufferSize - 1 bytes; Default when the file, the section
  // or the key is missing.
  std::string ReadString(const std::string& Section, const std::string& Ident, const std::string& Default) const;
  // Default unless the value is an integer by the rule of IntegerText.h.
  int32_t ReadInteger(const std::string& Section, const std::string& Ident, int32_t Default) const;
  // An integer: 0 false, anything else true; Default when it is no integer.
  bool ReadBool(const std::string& Section, const std::string& Ident, bool Default) const;
  // The names of the keys of a section, in file order; none when it is missing.
  std::vector<std::string> ReadSection(const std::string& Section) const;
  // The key stands in its section, whatever its value, an empty one included.
  bool ValueExists(const std::string& Section, const std::string& Ident) const;
  // The whole file in one reading, for taking several keys from it at once:
  // none when the file is absent. Raises EFOpenError or EReadError when it
  // exists but cannot be read, where the reads above would quietly answer
  // every key with its default. A Unicode file's text comes in the ANSI code
  // page, as these reads give it.
  std::optional<TIniText> ReadText() const;
  // ReadText takes the file in reads of this many bytes.
  static constexpr unsigned ReadSize = 16384;

  // Raise EIniFileException when the file cannot be written.
  void WriteString(const std::string& Section, const std::string& Ident, const std::string& Value);
  void WriteInteger(const std::string& Section, const std::string& Ident, int32_t Value);
  void WriteBool(const std::string& Section, const std::string& Ident, bool Value);

private:
  std::string FFileName;
};
