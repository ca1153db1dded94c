/*
 * Reads and writes the dialog settings in an ini file whose name is fetched anew on each use.
 * Reader and Writer are replaceable functions that default to the ini file. A THold takes one
 * reading of the file and keeps it in FHeld while the hold lives. Writes made during that time
 * also update the held reading.
 */
#include "settings/DialogSettings.h"

#include "rtl/IniFile.h"

TDialogSettings::TDialogSettings(std::function<std::string()> FileName)
    : Reader([](const std::string& Name) { return TIniFile(Name).ReadText(); }),
      Writer([](const std::string& Name, const std::string& Section, const std::string& Ident,
                const std::string& Value) { TIniFile(Name).WriteString(Section, Ident, Value); }),
      FFileName(std::move(FileName)) {}

TDialogSettings::THold::THold(TDialogSettings& Settings) : FSettings(Settings) {
  // A nested hold finds a reading already taken and leaves it to the outer hold, which alone
  // clears it.
  if (FSettings.FHeld) return;
  FSettings.FHeld = FSettings.Take();
  FOwns = true;
}

TDialogSettings::THold::~THold() {
  if (FOwns) FSettings.FHeld.reset();
}

TDialogSettings::TReading TDialogSettings::Take() const {
  std::optional<TIniText> text = Reader(FFileName());
  TReading reading;
  // A missing file reads as Exists false, with the text left as constructed.
  reading.Exists = text.has_value();
  if (text) reading.Text = std::move(*text);
  return reading;
}

bool TDialogSettings::Exists() const {
  return Read([](const TReading& R) { return R.Exists; });
}

std::string TDialogSettings::ReadString(const std::string& Section, const std::string& Ident,
                                        const std::string& Default) const {
  return Read([&](const TReading& R) { return R.Text.ReadString(Section, Ident, Default); });
}

int32_t TDialogSettings::ReadInteger(const std::string& Section, const std::string& Ident, int32_t Default) const {
  return Read([&](const TReading& R) { return R.Text.ReadInteger(Section, Ident, Default); });
}

bool TDialogSettings::ReadBool(const std::string& Section, const std::string& Ident, bool Default) const {
  return Read([&](const TReading& R) { return R.Text.ReadBool(Section, Ident, Default); });
}

std::vector<std::string> TDialogSettings::ReadSection(const std::string& Section) const {
  return Read([&](const TReading& R) { return R.Text.ReadSection(Section); });
}

bool TDialogSettings::ValueExists(const std::string& Section, const std::string& Ident) const {
  return Read([&](const TReading& R) { return R.Text.ValueExists(Section, Ident); });
}

void TDialogSettings::WriteString(const std::string& Section, const std::string& Ident, const std::string& Value) {
  // A value the held reading already has is not written again, which saves a file write.
  if (FHeld && FHeld->Text.Holds(Section, Ident, Value)) return;
  Writer(FFileName(), Section, Ident, Value);
  if (!FHeld) return;
  // The written file now exists, and the held reading is kept in step so later reads during the
  // hold see the value.
  FHeld->Exists = true;
  FHeld->Text.WriteString(Section, Ident, Value);
}

void TDialogSettings::WriteInteger(const std::string& Section, const std::string& Ident, int32_t Value) {
  WriteString(Section, Ident, std::to_string(Value));
}

void TDialogSettings::WriteBool(const std::string& Section, const std::string& Ident, bool Value) {
  // Booleans are stored as 1 or 0.
  WriteString(Section, Ident, Value ? "1" : "0");
}
