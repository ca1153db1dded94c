// The settings file as the dialogs read and write it. Every read is taken from
// a reading of the whole file, so a file that another program holds for a
// moment fails the read loudly instead of answering with the key's default.
// While a reading is held (THold: the dialog's showing, or a handler that
// decides from several keys), every read takes that one reading, and the
// dialog's own writes are added to it, so that what it shows comes from one
// state of the file; otherwise each read takes a reading of its own. Writes go
// to the file key by key through the profile functions.
#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "rtl/IniText.h"

class TDialogSettings {
public:
  // The file's text, none when the file is absent; raises when it cannot be read.
  using TReader = std::function<std::optional<TIniText>(const std::string& FileName)>;
  // Writes one key or raises.
  using TWriter = std::function<void(const std::string& FileName, const std::string& Section,
                                     const std::string& Ident, const std::string& Value)>;

  // FileName is asked at each reading and write, so the folder may change.
  explicit TDialogSettings(std::function<std::string()> FileName);

  // One reading held for its lifetime; a hold inside another keeps the outer
  // reading. Raises, holding nothing, when the file cannot be read.
  class THold {
  public:
    explicit THold(TDialogSettings& Settings);
    ~THold();
    THold(const THold&) = delete;
    THold& operator=(const THold&) = delete;

  private:
    TDialogSettings& FSettings;
    bool FOwns = false;
  };

  // The file existed at the reading, or has been written since.
  bool Exists() const;
  std::string ReadString(const std::string& Section, const std::string& Ident, const std::string& Default) const;
  int32_t ReadInteger(const std::string& Section, const std::string& Ident, int32_t Default) const;
  bool ReadBool(const std::string& Section, const std::string& Ident, bool Default) const;
  std::vector<std::string> ReadSection(const std::string& Section) const;
  bool ValueExists(const std::string& Section, const std::string& Ident) const;

  // Raise EIniFileException when the file cannot be written. A value that the
  // held reading already holds is not written again: a file that others may
  // only read then refuses nothing that would not change.
  void WriteString(const std::string& Section, const std::string& Ident, const std::string& Value);
  void WriteInteger(const std::string& Section, const std::string& Ident, int32_t Value);
  void WriteBool(const std::string& Section, const std::string& Ident, bool Value);

  // The ways to the file; tests put failing ones in their place.
  TReader Reader;
  TWriter Writer;

private:
  struct TReading {
    bool Exists = false;
    TIniText Text;
  };
  TReading Take() const;
  // Query answered from the held reading, or from a new one.
  template <class F>
  auto Read(F&& Query) const {
    if (FHeld) return Query(*FHeld);
    return Query(Take());
  }

  std::function<std::string()> FFileName;
  std::optional<TReading> FHeld;
};
