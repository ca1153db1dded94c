// The settings dialog over a settings file that fails it for a moment: what the
// showing shows comes from one reading or none; a closing that cannot store is
// reported and ends the dialog the second time; a handler whose write fails
// leaves its controls showing what the file holds.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

#include "forms/Button.h"
#include "forms/CheckBox.h"
#include "forms/Label.h"
#include "forms/ListBox.h"
#include "forms/RadioGroup.h"
#include "forms/TrackBar.h"
#include "rtl/ErrorTexts.h"
#include "rtl/IniFile.h"
#include "rtl/ScreenFonts.h"
#include "saver/AnsiText.h"
#include "saver/ShortenName.h"
#include "tests/settings/SettingsFixture.h"

namespace {
class SetteiFormFileFailureTest : public SettingsFixture {
protected:
  // The dialog's readings of the settings file, numbered from 1, fail where
  // Fails says: an unreadable file (true) or one that is absent (nullopt).
  void FailReadings(std::function<std::optional<bool>(int Reading)> Fails) {
    auto real = SetteiForm->Settings().Reader;
    SetteiForm->Settings().Reader = [this, real, Fails](const std::string& Name) -> std::optional<TIniText> {
      const std::optional<bool> fails = Fails(++Readings);
      if (!fails) return real(Name);
      if (*fails) throw EFOpenError(FileOpenErrorText(Name, false, "共有違反です。"));
      return std::nullopt;
    };
  }
  // The dialog's writes of single keys, numbered from 1, fail where Fails says.
  void FailWrites(std::function<bool(int Write)> Fails) {
    auto real = SetteiForm->Settings().Writer;
    SetteiForm->Settings().Writer = [this, real, Fails](const std::string& Name, const std::string& Section,
                                                        const std::string& Ident, const std::string& Value) {
      if (Fails(++Writes)) throw EIniFileException(Name + " に書き込めません");
      real(Name, Section, Ident, Value);
    };
  }
  // A close as the window's close command asks for it; true when the program ends.
  bool AskToClose() {
    SendMessageA(SetteiForm->GetHandle(), WM_CLOSE, 0, 0);
    return Application->GetTerminated();
  }
  // Another program holds a data file open, letting others do what Sharing says.
  HANDLE Hold(const std::string& Name, DWORD Sharing) {
    HANDLE lock = CreateFileA((Folder.Data() + Name).c_str(), GENERIC_READ, Sharing, nullptr, OPEN_EXISTING, 0, nullptr);
    EXPECT_NE(lock, INVALID_HANDLE_VALUE) << Name;
    return lock;
  }

  // An installed font other than the one the label shows by design.
  static std::string OtherFont() {
    for (const std::string& name : ScreenFonts())
      if (name != "ＭＳ Ｐ明朝" && name != "Default") return name;
    return "";
  }

  int Readings = 0;
  int Writes = 0;
};

const char* const StoredSettings =
    "[Settei]\r\nSpeed=9\r\nWaitTime=2\r\nIkisakiHyoji=0\r\nImiHyoji=0\r\n"
    "[Picture]\r\nAdd=1\r\nCount=2\r\n3=C:\\p.bmp\r\n4=C:\\q.jpg\r\n"
    "[TuikaJukugo]\r\nYusen=1\r\nMurukanbel=0\r\nTirunax=0\r\n";

// Whichever reading fails, nothing shown comes from a reading that failed, and
// a closing untouched by the user leaves the file byte for byte as it was.
TEST_F(SetteiFormFileFailureTest, TheShowingTakesEveryValueFromOneReadingOrNone) {
  const struct {
    const char* Name;
    std::function<std::optional<bool>(int)> Fails;
    bool Reported;  // one error box
    bool Stored;    // the stored values shown
  } cases[] = {
      {"the first reading fails", [](int N) { return N == 1 ? std::optional<bool>(true) : std::nullopt; }, true,
       false},
      {"every later reading fails", [](int N) { return N > 1 ? std::optional<bool>(true) : std::nullopt; }, false,
       true},
      {"the file is away at the first reading", [](int N) { return N == 1 ? std::optional<bool>(false) : std::nullopt; },
       false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    TearDown();
    SetUp();
    Reported.clear();
    Readings = 0;
    TSettingsFolder::Write(Folder.Ini(), StoredSettings);
    TSettingsFolder::Write(Folder.Added(), AddedText(Record()));
    FailReadings(c.Fails);
    SetteiForm->Show();
    EXPECT_EQ(Reported.size(), c.Reported ? 1u : 0u);
    EXPECT_EQ(SetteiForm->TrackBarSpeed->GetPosition(), c.Stored ? 9 : 5);
    EXPECT_EQ(SetteiForm->TrackBarWaitTime->GetPosition(), c.Stored ? 2 : 5);
    EXPECT_EQ(SetteiForm->CheckBoxIkisaki->GetChecked(), !c.Stored);
    EXPECT_EQ(SetteiForm->CheckBoxImiHyoji->GetChecked(), !c.Stored);
    EXPECT_EQ(SetteiForm->CheckBoxYusen->GetChecked(), c.Stored);
    EXPECT_EQ(SetteiForm->CheckBoxHaikei->GetChecked(), c.Stored);
    EXPECT_EQ(PictureSelectForm->ListBox1->Count(), c.Stored ? 2 : 0);
    EXPECT_TRUE(AskToClose());
    EXPECT_EQ(Reported.size(), c.Reported ? 1u : 0u);
    EXPECT_EQ(TSettingsFolder::Read(Folder.Ini()), StoredSettings);
  }
}

// After a showing that could not read the file, the picker's list is read
// whole from one reading before the picker shows it, and written back as it was.
TEST_F(SetteiFormFileFailureTest, ThePickerAfterAFailedShowingGetsTheWholeStoredList) {
  TSettingsFolder::Write(Folder.Ini(), StoredSettings);
  FailReadings([](int N) { return N == 2 ? std::nullopt : std::optional<bool>(true); });
  SetteiForm->Show();
  ASSERT_EQ(Reported.size(), 1u);
  Application->OnIdle = [&](TObject*, bool&) { PostMessageA(PictureSelectForm->GetHandle(), WM_CLOSE, 0, 0); };
  SetteiForm->BtnHaikeiClick(SetteiForm->BtnHaikei);
  Application->OnIdle = nullptr;
  EXPECT_EQ(Readings, 2);
  ASSERT_EQ(PictureSelectForm->ListBox1->Count(), 2);
  EXPECT_EQ(PictureSelectForm->ListBox1->Get(1), "C:\\q.jpg");
  EXPECT_EQ(TSettingsFolder::Read(Folder.Ini()), StoredSettings);
}

// A closing that cannot store is reported in one box that names what it could
// not store, and keeps the dialog open once. The next closing stores what the
// user changed once the file is free, and ends the dialog also when it is not.
TEST_F(SetteiFormFileFailureTest, ASecondClosingEndsTheDialogWhateverHappens) {
  struct TCase {
    const char* Name;
    const char* Held;  // a data file another program holds; none: no data folder
    DWORD Sharing;
    const char* Message;  // a piece of the error
    const char* Unsaved;  // a setting named as not stored
    const char* Section;  // its key, as the file holds it after the first closing
    const char* Ident;
    const char* Kept;
  };
  const TCase cases[] = {
      {"settings file others may only read", "Settei.ini", FILE_SHARE_READ, "Settei.ini に書き込めません",
       "・ペロラントの速度", "Settei", "Speed", "9"},
      {"no data folder", nullptr, 0, "Settei.ini に書き込めません", "・最初から意味を表示する", "Settei", "ImiHyoji",
       "-"},
      {"added idioms held", "追加問題.txt", 0, "追加問題.txt\" を開けません。",
       "・追加した言葉を優先して表示する", "TuikaJukugo", "Yusen", "0"},
  };
  for (const TCase& c : cases)
    for (const bool freed : {true, false}) {
      SCOPED_TRACE(std::string(c.Name) + (freed ? ", freed before the second closing" : ", held on"));
      TearDown();
      SetUp();
      Reported.clear();
      if (c.Held) {
        TSettingsFolder::Write(Folder.Ini(), "[Settei]\r\nSpeed=9\r\n[TuikaJukugo]\r\nYusen=0\r\n");
        TSettingsFolder::Write(Folder.Added(), AddedText(Record()));
      } else {
        SetteiForm->ExeDir = PictureSelectForm->ExeDir = Folder.Dir + "alone\\";
      }
      SetteiForm->Show();
      ASSERT_TRUE(Reported.empty());
      SetteiForm->TrackBarSpeed->SetPosition(3);
      SetteiForm->CheckBoxYusen->SetChecked(true);
      HANDLE lock = c.Held ? Hold(c.Held, c.Sharing) : nullptr;

      EXPECT_FALSE(AskToClose());
      ASSERT_EQ(Reported.size(), 1u);
      EXPECT_NE(Reported[0].find(c.Message), std::string::npos) << Reported[0];
      EXPECT_NE(Reported[0].find("次の設定は保存されていません。"), std::string::npos) << Reported[0];
      EXPECT_NE(Reported[0].find(c.Unsaved), std::string::npos) << Reported[0];
      EXPECT_EQ(Folder.Key(c.Section, c.Ident), c.Kept);
      if (lock && freed) CloseHandle(lock);
      EXPECT_TRUE(AskToClose());
      EXPECT_EQ(Reported.size(), freed && c.Held ? 1u : 2u);
      if (lock && !freed) CloseHandle(lock);
      if (c.Held && freed) {
        EXPECT_EQ(Folder.Key("Settei", "Speed"), "3");
        EXPECT_EQ(Folder.Key("TuikaJukugo", "Yusen"), "1");
      }
    }
}

// A copy for a sibling that fails keeps the dialog open once too; the closing
// after it makes the offer again and ends the dialog with one box.
TEST_F(SetteiFormFileFailureTest, AFailedCopyAtClosingKeepsTheDialogOpenOnce) {
  MakeSibling(1);
  TSettingsFolder::Write(Folder.Added(), AddedText(Record()));
  SetteiForm->Show();
  SetteiForm->CheckBoxTirunax->SetChecked(true);
  SetteiForm->AddedFileTime = 0;
  // The copy cannot be written beside the sibling's file: a folder holds that name.
  ASSERT_TRUE(CreateDirectoryA((Folder.Dir + "TirunaxScrData\\追加問題.txt.new").c_str(), nullptr));
  Host.BoxAnswers = {IDYES, IDYES};
  EXPECT_FALSE(AskToClose());
  EXPECT_EQ(Reported.size(), 1u);
  EXPECT_EQ(Folder.Key("TuikaJukugo", "Tirunax"), "-");
  EXPECT_TRUE(AskToClose());
  EXPECT_EQ(Host.Boxes.size(), 2u);
  EXPECT_EQ(Reported.size(), 2u);
  EXPECT_EQ(Folder.Key("TuikaJukugo", "Tirunax"), "1");
}

// After a handler's write fails, at its first write or a later one, its
// controls show what the file holds; when the file cannot be read either, what
// they showed before the click.
TEST_F(SetteiFormFileFailureTest, AFailedImmediateWriteLeavesTheControlsShowingTheFile) {
  const std::string tune = "C:\\music\\new.mid";
  const std::string font = OtherFont();
  std::string fontShown;  // the font label's caption after the showing
  const std::string tunes = Folder.Dir + "tunes";
  CreateDirectoryA(tunes.c_str(), nullptr);
  TSettingsFolder::Write(tunes + "\\a.mid", "x");
  struct TCase {
    const char* Name;
    const char* Ini;
    std::function<bool(int)> WriteFails;
    bool Unreadable;  // the file cannot be read after the failure either
    std::function<void(TSetteiForm*)> Act;
    std::function<void(TSetteiForm*, TSettingsFolder&)> Check;
  };
  auto groupShows = [](TSetteiForm* F, int Item) {
    EXPECT_EQ(F->RadioGroupBGM->GetItemIndex(), Item);
    EXPECT_EQ(F->BtnSingle->GetEnabled(), Item == 0);
    EXPECT_EQ(F->BtnRandom->GetEnabled(), Item == 1);
  };
  const std::string music = "[BGM]\r\nSingle=1\r\nRandom=0\r\nName=C:\\music\\old.mid\r\n";
  const TCase cases[] = {
      {"no music, the first write fails", music.c_str(), [](int) { return true; }, false,
       [](TSetteiForm* F) { F->RadioGroupBGM->SetItemIndex(2); },
       [&](TSetteiForm* F, TSettingsFolder& D) {
         groupShows(F, 0);
         EXPECT_EQ(D.Key("BGM", "Single"), "1");
       }},
      // Single=0 is written, Random=1 is not: the file now means no music.
      {"random tunes, the second write fails",
       "[BGM]\r\nSingle=1\r\nRandom=0\r\nName=C:\\music\\old.mid\r\nFolda=C:\\music\r\n",
       [](int N) { return N == 2; }, false, [](TSetteiForm* F) { F->RadioGroupBGM->SetItemIndex(1); },
       [&](TSetteiForm* F, TSettingsFolder&) { groupShows(F, 2); }},
      {"no music, unreadable afterwards", music.c_str(), [](int) { return true; }, true,
       [](TSetteiForm* F) { F->RadioGroupBGM->SetItemIndex(2); }, [&](TSetteiForm* F, TSettingsFolder&) {
         groupShows(F, 0);
       }},
      // The tune is stored, its mode is not: the label names the stored tune,
      // the group the stored mode.
      {"a tune chosen, the second write fails", "[BGM]\r\nSingle=0\r\nRandom=0\r\n", [](int N) { return N == 2; },
       false,
       [&](TSetteiForm* F) {
         F->RadioGroupBGM->SetItemIndex(0);
       },
       [&](TSetteiForm* F, TSettingsFolder& D) {
         groupShows(F, 2);
         EXPECT_EQ(D.Key("BGM", "Name"), tune);
         EXPECT_EQ(F->LblMusicName->GetCaption(), "指定曲: " + tune);
       }},
      // The buttons' writes: a label that names what the file now holds.
      {"the tune button, the second write fails", music.c_str(), [](int N) { return N == 2; }, false,
       [](TSetteiForm* F) { F->BtnSingleClick(F->BtnSingle); },
       [&](TSetteiForm* F, TSettingsFolder&) {
         groupShows(F, 0);
         EXPECT_EQ(F->LblMusicName->GetCaption(), "指定曲: " + tune);
       }},
      {"the folder button, the third write fails", "[BGM]\r\nSingle=0\r\nRandom=1\r\nFolda=C:\\old\r\n",
       [](int N) { return N == 3; }, false, [](TSetteiForm* F) { F->BtnRandomClick(F->BtnRandom); },
       [&](TSetteiForm* F, TSettingsFolder&) {
         groupShows(F, 1);
         EXPECT_EQ(F->LblRandomFolda->GetCaption(), "指定フォルダ: " + UnicodeToAnsi(ShortenName(tunes)));
       }},
      {"extra wallpapers off, the write fails", "[Picture]\r\nAdd=1\r\nCount=1\r\n3=C:\\p.bmp\r\n",
       [](int) { return true; }, false, [](TSetteiForm* F) { F->CheckBoxHaikei->SetChecked(false); },
       [&](TSetteiForm* F, TSettingsFolder&) {
         EXPECT_TRUE(F->CheckBoxHaikei->GetChecked());
         EXPECT_TRUE(F->BtnHaikei->GetEnabled());
       }},
      {"extra wallpapers on, unreadable afterwards", "[Picture]\r\nAdd=0\r\n", [](int) { return true; }, true,
       [](TSetteiForm* F) { F->CheckBoxHaikei->SetChecked(true); },
       [&](TSetteiForm* F, TSettingsFolder&) {
         EXPECT_FALSE(F->CheckBoxHaikei->GetChecked());
         EXPECT_FALSE(F->BtnHaikei->GetEnabled());
       }},
      {"a font chosen, the write fails", "[Font]\r\nName=ＭＳ Ｐ明朝\r\n", [](int) { return true; }, false,
       [](TSetteiForm* F) { F->BtnFontClick(F->BtnFont); },
       [&](TSetteiForm* F, TSettingsFolder&) {
         EXPECT_EQ(F->LblFontName->GetCaption(), fontShown);
         EXPECT_NE(F->LblFontName->Font().GetName(), font);
       }},
      {"a font chosen, unreadable afterwards", "[Font]\r\nName=ＭＳ Ｐ明朝\r\n", [](int) { return true; }, true,
       [](TSetteiForm* F) { F->BtnFontClick(F->BtnFont); },
       [&](TSetteiForm* F, TSettingsFolder&) {
         EXPECT_EQ(F->LblFontName->GetCaption(), fontShown);
         EXPECT_NE(F->LblFontName->Font().GetName(), font);
       }},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TearDown();
    SetUp();
    Reported.clear();
    Writes = 0;
    TSettingsFolder::Write(Folder.Ini(), c.Ini);
    SetteiForm->Show();
    ASSERT_TRUE(Reported.empty()) << Reported[0];
    fontShown = SetteiForm->LblFontName->GetCaption();
    Host.OpenAnswers = {std::vector<std::string>{tune}};
    Host.FolderAnswers = {tunes};
    TFont chosen;
    chosen.SetName(font);
    Host.FontAnswer = chosen;
    FailWrites(c.WriteFails);
    if (c.Unreadable) FailReadings([](int) { return std::optional<bool>(true); });
    EXPECT_THROW(c.Act(SetteiForm), Exception);
    c.Check(SetteiForm, Folder);
  }
}

// The font-style file that cannot be created: the name is stored, so the label
// names the new font, in the style the file still holds.
TEST_F(SetteiFormFileFailureTest, AFontWhoseStyleCannotBeStoredShowsTheStoredStyle) {
  const std::string font = OtherFont();
  TSettingsFolder::Write(Folder.Data() + "record.dat", std::string(1, char(fsItalic)));
  TFont chosen;
  chosen.SetName(font);
  chosen.SetStyle(fsUnderline);
  Host.FontAnswer = chosen;
  // Readers are let in, writers not.
  HANDLE lock = Hold("record.dat", FILE_SHARE_READ);
  EXPECT_THROW(SetteiForm->BtnFontClick(SetteiForm->BtnFont), Exception);
  CloseHandle(lock);
  EXPECT_EQ(Folder.Key("Font", "Name"), font);
  EXPECT_EQ(SetteiForm->LblFontName->GetCaption(), "設定書体: " + font + " ");
  EXPECT_EQ(SetteiForm->LblFontName->Font().GetStyle(), TFontStyles(fsItalic));
}
}  // namespace
