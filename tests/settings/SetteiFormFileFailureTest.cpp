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
#include "rtl/SystemErrorText.h"
#include "saver/AnsiText.h"
#include "saver/SaverSettings.h"
#include "saver/ShortenName.h"
#include "tests/rtl/UnicodeIniFile.h"
#include "tests/saver/RecordingHost.h"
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
  // A new dialog over the same folder, for the next case of a table.
  void FreshDialog() {
    TearDown();
    SetUp();
    Reported.clear();
    Readings = Writes = 0;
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

  // A folder holding one tune, for the folder dialog to answer with.
  std::string MakeTuneFolder() {
    const std::string tunes = Folder.Dir + "tunes";
    CreateDirectoryA(tunes.c_str(), nullptr);
    TSettingsFolder::Write(tunes + "\\a.mid", "x");
    return tunes;
  }
  // The music group shows Item chosen, with the button of that choice usable.
  static void ExpectGroupShows(TSetteiForm* F, int Item) {
    EXPECT_EQ(F->RadioGroupBGM->GetItemIndex(), Item);
    EXPECT_EQ(F->BtnSingle->GetEnabled(), Item == 0);
    EXPECT_EQ(F->BtnRandom->GetEnabled(), Item == 1);
  }

  // Installed fonts other than the one the label shows by design.
  static std::vector<std::string> OtherFonts() {
    std::vector<std::string> fonts;
    for (const std::string& name : ScreenFonts())
      if (name != "ＭＳ Ｐ明朝" && name != "Default") fonts.push_back(name);
    return fonts;
  }
  static std::string OtherFont() { return OtherFonts().at(0); }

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
    FreshDialog();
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
      FreshDialog();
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
  const std::string tunes = MakeTuneFolder();
  struct TCase {
    const char* Name;
    const char* Ini;
    std::function<bool(int)> WriteFails;
    bool Unreadable;  // the file cannot be read after the failure either
    std::function<void(TSetteiForm*)> Act;
    std::function<void(TSetteiForm*, TSettingsFolder&)> Check;
  };
  const std::string music = "[BGM]\r\nSingle=1\r\nRandom=0\r\nName=C:\\music\\old.mid\r\n";
  const TCase cases[] = {
      {"no music, the first write fails", music.c_str(), [](int) { return true; }, false,
       [](TSetteiForm* F) { F->RadioGroupBGM->SetItemIndex(2); },
       [&](TSetteiForm* F, TSettingsFolder& D) {
         ExpectGroupShows(F, 0);
         EXPECT_EQ(D.Key("BGM", "Single"), "1");
       }},
      // Single=0 is written, Random=1 is not: the file now means no music.
      {"random tunes, the second write fails",
       "[BGM]\r\nSingle=1\r\nRandom=0\r\nName=C:\\music\\old.mid\r\nFolda=C:\\music\r\n",
       [](int N) { return N == 2; }, false, [](TSetteiForm* F) { F->RadioGroupBGM->SetItemIndex(1); },
       [&](TSetteiForm* F, TSettingsFolder&) { ExpectGroupShows(F, 2); }},
      {"no music, unreadable afterwards", music.c_str(), [](int) { return true; }, true,
       [](TSetteiForm* F) { F->RadioGroupBGM->SetItemIndex(2); }, [&](TSetteiForm* F, TSettingsFolder&) {
         ExpectGroupShows(F, 0);
       }},
      // The tune is stored, its mode is not: the label names the stored tune,
      // the group the stored mode.
      {"a tune chosen, the second write fails", "[BGM]\r\nSingle=0\r\nRandom=0\r\n", [](int N) { return N == 2; },
       false,
       [&](TSetteiForm* F) {
         F->RadioGroupBGM->SetItemIndex(0);
       },
       [&](TSetteiForm* F, TSettingsFolder& D) {
         ExpectGroupShows(F, 2);
         EXPECT_EQ(D.Key("BGM", "Name"), tune);
         EXPECT_EQ(F->LblMusicName->GetCaption(), "指定曲: " + tune);
       }},
      // The buttons' writes: a label that names what the file now holds.
      {"the tune button, the second write fails", music.c_str(), [](int N) { return N == 2; }, false,
       [](TSetteiForm* F) { F->BtnSingleClick(F->BtnSingle); },
       [&](TSetteiForm* F, TSettingsFolder&) {
         ExpectGroupShows(F, 0);
         EXPECT_EQ(F->LblMusicName->GetCaption(), "指定曲: " + tune);
       }},
      {"the folder button, the third write fails", "[BGM]\r\nSingle=0\r\nRandom=1\r\nFolda=C:\\old\r\n",
       [](int N) { return N == 3; }, false, [](TSetteiForm* F) { F->BtnRandomClick(F->BtnRandom); },
       [&](TSetteiForm* F, TSettingsFolder&) {
         ExpectGroupShows(F, 1);
         EXPECT_EQ(F->LblRandomFolda->GetCaption(), "指定フォルダ: " + UnicodeToAnsi(ShortenName(tunes)));
         EXPECT_FALSE(F->LblKakunin->GetVisible());
       }},
      // The first failure leaves the file meaning no music; the second cannot
      // read the file at all, so the group puts back the mode it showed last.
      {"random tunes after a failure, unreadable", music.c_str(), [](int N) { return N == 2; }, false,
       [this](TSetteiForm* F) {
         EXPECT_THROW(F->RadioGroupBGM->SetItemIndex(2), Exception);
         FailReadings([](int) { return std::optional<bool>(true); });
         F->RadioGroupBGM->SetItemIndex(1);
       },
       [&](TSetteiForm* F, TSettingsFolder& D) {
         ExpectGroupShows(F, 2);
         EXPECT_EQ(D.Key("BGM", "Single"), "0");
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
    FreshDialog();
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

// A music choice that was stored stays shown, even when another program takes
// the settings file just after its writes, so that nothing could read it back:
// the group, its buttons and the file all mean the new choice. So for each way
// a choice is stored.
TEST_F(SetteiFormFileFailureTest, AStoredMusicChoiceStaysShownWhenTheFileIsTakenAfterItsWrites) {
  const std::string tune = "C:\\music\\new.mid";
  const std::string tunes = MakeTuneFolder();
  const struct {
    const char* Name;
    const char* Ini;
    int Item;  // chosen in the group
    const char *Single, *Random;
    std::string Tune, Folda;  // what the file holds afterwards; "-": no such key
  } cases[] = {
      {"the stored tune put in force", "[BGM]\r\nSingle=0\r\nRandom=0\r\nName=C:\\music\\old.mid\r\n", 0, "1", "0",
       "C:\\music\\old.mid", "-"},
      {"a tune chosen and stored", "[BGM]\r\nSingle=0\r\nRandom=1\r\nFolda=C:\\music\r\n", 0, "1", "0", tune,
       "C:\\music"},
      {"the stored folder put in force", "[BGM]\r\nSingle=1\r\nRandom=0\r\nName=C:\\music\\old.mid\r\nFolda=C:\\music\r\n",
       1, "0", "1", "C:\\music\\old.mid", "C:\\music"},
      {"a folder chosen and stored", "[BGM]\r\nSingle=1\r\nRandom=0\r\nName=C:\\music\\old.mid\r\n", 1, "0", "1",
       "C:\\music\\old.mid", tunes},
      {"no music", "[BGM]\r\nSingle=1\r\nRandom=0\r\nName=C:\\music\\old.mid\r\n", 2, "0", "0",
       "C:\\music\\old.mid", "-"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    FreshDialog();
    TSettingsFolder::Write(Folder.Ini(), c.Ini);
    SetteiForm->Show();
    ASSERT_TRUE(Reported.empty()) << Reported[0];
    Host.OpenAnswers = {std::vector<std::string>{tune}};
    Host.FolderAnswers = {tunes};
    bool written = false;
    FailWrites([&](int) {
      written = true;
      return false;
    });
    FailReadings([&](int) { return written ? std::optional<bool>(true) : std::nullopt; });
    SetteiForm->RadioGroupBGM->SetItemIndex(c.Item);
    EXPECT_TRUE(Reported.empty()) << Reported[0];
    ExpectGroupShows(SetteiForm, c.Item);
    EXPECT_EQ(Folder.Key("BGM", "Single"), c.Single);
    EXPECT_EQ(Folder.Key("BGM", "Random"), c.Random);
    EXPECT_EQ(Folder.Key("BGM", "Name"), c.Tune);
    EXPECT_EQ(Folder.Key("BGM", "Folda"), c.Folda);
  }
}

// A font choice of which either half, the name in the settings file or the
// style in the font-style file, cannot be stored takes the other back with it,
// so the saver finds the font the two files held before, and the label shows
// it. Where the half stored cannot be taken back, the label shows what the
// files now hold and the box says why, and what was stored. A choice that
// nothing refuses is stored whole, whatever font-style file was there before.
TEST_F(SetteiFormFileFailureTest, AFontChoiceIsStoredWholeOrNotAtAll) {
  const std::vector<std::string> fonts = OtherFonts();
  ASSERT_GE(fonts.size(), 2u);
  const std::string stored = fonts[0], chosen = fonts[1];
  const std::string styleFile = Folder.Data() + "record.dat";
  const char* const styleOnly = "書体名は保存されていませんが、書体のスタイルは元に戻せませんでした。";
  const std::optional<std::string> none, empty = std::string(), italic = std::string(1, char(fsItalic));
  const struct {
    const char* Name;
    std::optional<std::string> Before;  // record.dat before the choice
    bool StyleHeld;     // another program holds record.dat, letting others do what Sharing says
    DWORD Sharing;
    bool NameRefused;   // the settings file refuses the name
    bool TakenMeanwhile;  // another program takes record.dat, letting others read, while the name is written
  } cases[] = {
      {"nothing refused", italic, false, 0, false, false},
      {"nothing refused, an empty font-style file before", empty, false, 0, false, false},
      {"nothing refused, no font-style file before", none, false, 0, false, false},
      {"font-style file held", italic, true, 0, false, false},
      {"font-style file others may only read", italic, true, FILE_SHARE_READ, false, false},
      {"name refused", italic, false, 0, true, false},
      {"name refused, an empty font-style file before", empty, false, 0, true, false},
      {"name refused, no font-style file before", none, false, 0, true, false},
      {"name refused, the style cannot be taken back", italic, false, 0, true, true},
      {"name refused, no font-style file before, the new one cannot be removed", none, false, 0, true, true},
  };
  // What another program's holding makes of writing the style or putting it back.
  const std::string sharing = SystemErrorText(ERROR_SHARING_VIOLATION);
  const std::string notRead = "ファイル \"" + styleFile + "\" を開けません。" + sharing;
  const std::string notRewritten = "ファイル \"" + styleFile + "\" を作成できません。" + sharing;
  const std::string notRemoved = "ファイル \"" + styleFile + "\" を削除できません。" + sharing;
  const std::string nameRefused = Folder.Ini() + " に書き込めません";
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    FreshDialog();
    DeleteFileA(styleFile.c_str());
    TSettingsFolder::Write(Folder.Ini(), "[Font]\r\nName=" + stored + "\r\n");
    if (c.Before) TSettingsFolder::Write(styleFile, *c.Before);
    const std::string iniBefore = TSettingsFolder::Read(Folder.Ini());
    SetteiForm->Show();
    ASSERT_TRUE(Reported.empty());
    TFont font;
    font.SetName(chosen);
    font.SetStyle(fsBold);
    Host.FontAnswer = font;
    HANDLE held = c.StyleHeld ? Hold("record.dat", c.Sharing) : nullptr;
    HANDLE taken = nullptr;
    if (c.NameRefused)
      FailWrites([&](int) {
        if (c.TakenMeanwhile) taken = Hold("record.dat", FILE_SHARE_READ);
        return true;
      });
    const bool refused = c.StyleHeld || c.NameRefused;
    std::string message;
    try {
      SetteiForm->BtnFontClick(SetteiForm->BtnFont);
      if (refused) ADD_FAILURE() << "no error";
    } catch (const Exception& E) {
      message = E.Message;
      if (!refused) ADD_FAILURE() << message;
    }
    if (held) CloseHandle(held);
    if (taken) CloseHandle(taken);

    // The new style stays where nothing refused, or where it could not be taken back.
    const bool styleStored = !refused || c.TakenMeanwhile;
    const std::optional<std::string> styleAfter = styleStored ? std::string(1, char(fsBold)) : c.Before;
    EXPECT_EQ(TSettingsFolder::Exists(styleFile), styleAfter.has_value());
    if (styleAfter) {
      EXPECT_EQ(TSettingsFolder::Read(styleFile), *styleAfter);
    }
    if (refused) {
      EXPECT_EQ(TSettingsFolder::Read(Folder.Ini()), iniBefore);
      const std::string& failure = !c.StyleHeld ? nameRefused : c.Sharing & FILE_SHARE_READ ? notRewritten : notRead;
      EXPECT_EQ(message.rfind(failure, 0), 0u) << message;
    } else {
      EXPECT_EQ(Folder.Key("Font", "Name"), chosen);
    }
    EXPECT_EQ(message.find(styleOnly) != std::string::npos, refused && styleStored) << message;
    if (refused && styleStored) {
      const std::string why = c.Before ? notRewritten : notRemoved;
      EXPECT_NE(message.find("\r\r" + why + "\r\r" + styleOnly), std::string::npos) << message;
    }
    // The label shows the font the files hold; without a font-style file, in the style it is designed with.
    const std::string shown = refused ? stored : chosen;
    EXPECT_EQ(SetteiForm->LblFontName->GetCaption(), "設定書体: " + shown + " ");
    EXPECT_EQ(SetteiForm->LblFontName->Font().GetName(), shown);
    EXPECT_EQ(SetteiForm->LblFontName->Font().GetStyle(),
              !styleAfter ? TFontStyles(fsBold) : styleAfter->empty() ? TFontStyles(0) : TFontStyles((*styleAfter)[0]));
  }
}

// A settings file saved as Unicode reads as the saver reads it, a value ending
// at a NUL in it: the showing shows its values, and an untouched close, while
// another program lets others only read the file, writes and reports nothing.
// A change is written into it as Unicode still, and the saver reads the change
// back.
TEST_F(SetteiFormFileFailureTest, AUnicodeSettingsFileReadsAsTheSaverReadsIt) {
  const std::string tune = "C:\\音楽\\曲.mid";
  const std::string stored = "[Settei]\r\nSpeed=9\r\nWaitTime=8" + std::string(1, '\0') +
                             "junk\r\nIkisakiHyoji=0\r\nImiHyoji=0\r\n"
                             "[TuikaJukugo]\r\nYusen=1\r\nMurukanbel=0\r\nTirunax=0\r\n"
                             "[BGM]\r\nSingle=1\r\nRandom=0\r\nName=" +
                             tune + "\r\n";
  for (const bool unicode : {false, true}) {
    SCOPED_TRACE(unicode ? "Unicode" : "code page 932");
    FreshDialog();
    const std::string bytes = unicode ? UnicodeIniFile(stored) : stored;
    TSettingsFolder::Write(Folder.Ini(), bytes);
    TSettingsFolder::Write(Folder.Added(), AddedText(Record()));
    HANDLE lock = Hold("Settei.ini", FILE_SHARE_READ);
    SetteiForm->Show();
    EXPECT_EQ(SetteiForm->TrackBarSpeed->GetPosition(), 9);
    EXPECT_EQ(SetteiForm->TrackBarWaitTime->GetPosition(), 8);
    EXPECT_FALSE(SetteiForm->CheckBoxIkisaki->GetChecked());
    EXPECT_FALSE(SetteiForm->CheckBoxImiHyoji->GetChecked());
    EXPECT_TRUE(SetteiForm->CheckBoxYusen->GetChecked());
    EXPECT_EQ(SetteiForm->RadioGroupBGM->GetItemIndex(), 0);
    EXPECT_EQ(SetteiForm->LblMusicName->GetCaption(), "指定曲: " + tune);
    EXPECT_TRUE(AskToClose());
    CloseHandle(lock);
    EXPECT_TRUE(Reported.empty()) << Reported[0];
    EXPECT_EQ(TSettingsFolder::Read(Folder.Ini()), bytes);

    FreshDialog();
    SetteiForm->Show();
    SetteiForm->TrackBarSpeed->SetPosition(3);
    EXPECT_TRUE(AskToClose());
    EXPECT_EQ(UnicodeProfileText(TSettingsFolder::Read(Folder.Ini())).has_value(), unicode);
    TGameState game;
    TSaverSettings saver;
    TRecordingHost host;
    LoadSettings(Folder.Data(), game, saver, host);
    EXPECT_EQ(game.StepInterval, 3 * 100 + 200);
    EXPECT_EQ(game.WaitInterval, 8 * 500 + 500);
    EXPECT_FALSE(game.ShowTarget);
    EXPECT_EQ(saver.BgmFile, tune);
  }
}

// The picker that could not store the list the user made leaves it to the
// dialog's closing, which stores it, or names it among what it could not store.
// A list that a later closing of the picker stored is not written again.
TEST_F(SetteiFormFileFailureTest, APickerListWhoseWritingFailedIsStoredByTheClosing) {
  enum TAfter { Freed, HeldOn, StoredByThePicker };
  const std::pair<TAfter, const char*> ways[] = {{Freed, "freed before the dialog closes"},
                                                 {HeldOn, "held on"},
                                                 {StoredByThePicker, "stored by the picker's next closing"}};
  for (const auto& [after, name] : ways) {
    SCOPED_TRACE(name);
    FreshDialog();
    // Every other key the closing could write stands in the file: an untouched close has nothing else to write.
    TSettingsFolder::Write(Folder.Ini(),
                           "[Settei]\r\nSpeed=5\r\nWaitTime=5\r\nIkisakiHyoji=1\r\nImiHyoji=1\r\n"
                           "[TuikaJukugo]\r\nYusen=0\r\nMurukanbel=0\r\nTirunax=0\r\n"
                           "[Picture]\r\nAdd=1\r\nCount=1\r\n3=C:\\p.bmp\r\n");
    SetteiForm->Show();
    ASSERT_TRUE(Reported.empty());
    HANDLE lock = Hold("Settei.ini", FILE_SHARE_READ);
    int closes = 0;
    Application->OnIdle = [&](TObject*, bool&) {
      if (closes == 2 || !IsWindowVisible(PictureSelectForm->GetHandle())) return;
      if (closes++ == 0) PictureSelectForm->ListBox1->Add("C:\\new.bmp");
      PostMessageA(PictureSelectForm->GetHandle(), WM_CLOSE, 0, 0);
    };
    SetteiForm->BtnHaikeiClick(SetteiForm->BtnHaikei);
    // The failure, then what became of the list, in that order.
    const std::string notStored = Folder.Ini() + " に書き込めません\r\r壁紙の一覧はまだ保存されていません。";
    ASSERT_EQ(Reported.size(), 2u);
    EXPECT_EQ(Reported[0], notStored);
    EXPECT_EQ(Reported[1], notStored + "設定を閉じるときにもう一度保存します。");
    if (after == HeldOn) {
      EXPECT_FALSE(AskToClose());
      ASSERT_EQ(Reported.size(), 3u);
      EXPECT_NE(Reported[2].find("・壁紙の選択"), std::string::npos) << Reported[2];
    }
    CloseHandle(lock);
    EXPECT_EQ(Folder.Key("Picture", "Count"), "1");
    if (after == StoredByThePicker) {
      closes = 1;
      SetteiForm->BtnHaikeiClick(SetteiForm->BtnHaikei);
      EXPECT_EQ(Folder.Key("Picture", "Count"), "2");
      lock = Hold("Settei.ini", FILE_SHARE_READ);
    }
    Application->OnIdle = nullptr;
    EXPECT_TRUE(AskToClose());
    if (after == StoredByThePicker) CloseHandle(lock);
    EXPECT_EQ(Reported.size(), after == HeldOn ? 3u : 2u);
    EXPECT_EQ(Folder.Key("Picture", "Count"), "2");
    EXPECT_EQ(Folder.Key("Picture", "4"), "C:\\new.bmp");
  }
}

// After an opening that could not read the file, a setting the user operates is
// stored as the dialog shows it, even when it ends where it began, and even
// when its handler fails; one left alone keeps what the file holds. So for
// every control whose setting the closing writes.
TEST_F(SetteiFormFileFailureTest, AfterAFailedOpeningEveryControlTheUserOperatesIsStored) {
  struct TKeyValue {
    const char* Section;
    const char* Ident;
    const char* Value;
  };
  // What the file holds: each the other way from what the dialog shows unread.
  const TKeyValue stored[] = {{"TuikaJukugo", "Yusen", "1"},   {"TuikaJukugo", "Murukanbel", "1"},
                              {"TuikaJukugo", "Tirunax", "1"}, {"Settei", "IkisakiHyoji", "0"},
                              {"Settei", "ImiHyoji", "0"},     {"Settei", "Speed", "9"},
                              {"Settei", "WaitTime", "2"}};
  // Clicks on a box, or keys on a slider, that end where they began.
  auto twice = [](TCheckBox* TSetteiForm::*Box) {
    return [Box](TSetteiForm* F) {
      for (int i = 0; i < 2; ++i) SendMessageA((F->*Box)->GetHandle(), BM_CLICK, 0, 0);
    };
  };
  auto rightAndBack = [](TTrackBar* TSetteiForm::*Bar) {
    return [Bar](TSetteiForm* F) {
      for (WPARAM key : {VK_RIGHT, VK_LEFT}) SendMessageA((F->*Bar)->GetHandle(), WM_KEYDOWN, key, 0);
    };
  };
  struct TCase {
    const char* Name;
    std::function<void(TSetteiForm*)> Operate;
    TKeyValue Written;          // the key the closing writes, with what it writes
    const char* Stored;         // what the file holds under that key, when not as above
    const char* HeldMeanwhile;  // a data file another program holds while the control is operated
  };
  const TCase cases[] = {
      {"追加した言葉を優先して表示する", twice(&TSetteiForm::CheckBoxYusen),
       {"TuikaJukugo", "Yusen", "0"}, nullptr, nullptr},
      // The offers that the clicks make are answered No, which unchecks the box.
      {"「むるかんぽセーバー」でも使う", twice(&TSetteiForm::CheckBoxMurukanbel),
       {"TuikaJukugo", "Murukanbel", "0"}, nullptr, nullptr},
      {"「てぃるなセーバー」でも使う", twice(&TSetteiForm::CheckBoxTirunax),
       {"TuikaJukugo", "Tirunax", "0"}, nullptr, nullptr},
      {"行き先の文字を赤く表示する", twice(&TSetteiForm::CheckBoxIkisaki),
       {"Settei", "IkisakiHyoji", "1"}, nullptr, nullptr},
      {"最初から意味を表示する", twice(&TSetteiForm::CheckBoxImiHyoji),
       {"Settei", "ImiHyoji", "1"}, nullptr, nullptr},
      {"ペロラントの速度", rightAndBack(&TSetteiForm::TrackBarSpeed),
       {"Settei", "Speed", "5"}, nullptr, nullptr},
      {"四文字そろったときの待ち時間", rightAndBack(&TSetteiForm::TrackBarWaitTime),
       {"Settei", "WaitTime", "5"}, nullptr, nullptr},
      // Its handler cannot count the added idioms; the check stays.
      {"追加した言葉を優先して表示する, its handler failing",
       [](TSetteiForm* F) { SendMessageA(F->CheckBoxYusen->GetHandle(), BM_CLICK, 0, 0); },
       {"TuikaJukugo", "Yusen", "1"}, "0", "追加問題.txt"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    FreshDialog();
    MakeSibling(0);
    MakeSibling(1);
    TSettingsFolder::Write(Folder.Added(), AddedText(Record()));
    auto operated = [&](const TKeyValue& K) {
      return std::string(K.Section) == c.Written.Section && std::string(K.Ident) == c.Written.Ident;
    };
    std::string ini, section;
    for (const TKeyValue& k : stored) {
      if (section != k.Section) ini += "[" + (section = k.Section) + "]\r\n";
      ini += std::string(k.Ident) + "=" + (operated(k) && c.Stored ? c.Stored : k.Value) + "\r\n";
    }
    TSettingsFolder::Write(Folder.Ini(), ini);
    HANDLE lock = Hold("Settei.ini", 0);
    SetteiForm->Show();
    CloseHandle(lock);
    ASSERT_EQ(Reported.size(), 1u);
    HANDLE held = c.HeldMeanwhile ? Hold(c.HeldMeanwhile, 0) : nullptr;
    c.Operate(SetteiForm);
    if (held) CloseHandle(held);
    EXPECT_EQ(Reported.size(), c.HeldMeanwhile ? 2u : 1u);
    EXPECT_TRUE(AskToClose());
    EXPECT_EQ(Reported.size(), c.HeldMeanwhile ? 2u : 1u);
    for (const TKeyValue& k : stored)
      EXPECT_EQ(Folder.Key(k.Section, k.Ident), operated(k) ? c.Written.Value : k.Value) << k.Ident;
  }
}

// After an opening that could not read the file, the font label names no font
// it could not read, and a music choice that puts a stored tune or folder in
// force shows it.
TEST_F(SetteiFormFileFailureTest, AfterAFailedOpeningTheLabelsShowWhatIsInForce) {
  TSettingsFolder::Write(Folder.Ini(), "[Font]\r\nName=" + OtherFont() +
                                           "\r\n[BGM]\r\nSingle=0\r\nRandom=0\r\nName=C:\\music\\old.mid\r\n"
                                           "Folda=C:\\music\r\n");
  HANDLE lock = Hold("Settei.ini", 0);
  SetteiForm->Show();
  CloseHandle(lock);
  ASSERT_EQ(Reported.size(), 1u);
  EXPECT_EQ(SetteiForm->LblFontName->GetCaption(), "設定書体: ");
  SetteiForm->RadioGroupBGM->SetItemIndex(1);
  EXPECT_EQ(SetteiForm->LblRandomFolda->GetCaption(), "指定フォルダ: C:\\music");
  SetteiForm->RadioGroupBGM->SetItemIndex(0);
  EXPECT_EQ(SetteiForm->LblMusicName->GetCaption(), "指定曲: C:\\music\\old.mid");
  EXPECT_TRUE(AskToClose());
  EXPECT_EQ(Reported.size(), 1u);
  EXPECT_EQ(Folder.Key("BGM", "Single"), "1");
}
}  // namespace
