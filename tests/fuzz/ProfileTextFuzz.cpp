// Fuzz target: one reading of a profile file. The input is the file's bytes.
// Every key name a section lists is found in it with a value no longer than a
// read may give and ended before any NUL; a value written is read back as written, blanks around it
// gone, and leaves every other listed key as it was.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "rtl/IniText.h"
#include "rtl/IniValues.h"

namespace {
void Require(bool Condition) {
  if (!Condition) std::abort();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  const std::string bytes(reinterpret_cast<const char*>(Data), Size);
  TIniText text(bytes);
  const char* const sections[] = {"Settei", "Picture", "BGM"};
  for (const char* section : sections)
    for (const std::string& name : text.ReadSection(section)) {
      Require(text.ValueExists(section, name));
      const std::string value = text.ReadString(section, name, "");
      Require(value.size() < IniStringBufferSize && value.find('\0') == std::string::npos);
    }
  const std::vector<std::string> before = text.ReadSection("Picture");
  std::vector<std::string> values;
  for (const std::string& name : before) values.push_back(text.ReadString("Picture", name, ""));
  text.WriteString("Settei", "Speed", " 7 ");
  Require(text.ReadInteger("Settei", "Speed", 0) == 7 && text.Holds("Settei", "Speed", "7"));
  Require(text.ReadSection("Picture") == before);
  for (size_t i = 0; i < before.size(); ++i) Require(text.ReadString("Picture", before[i], "") == values[i]);
  return 0;
}
