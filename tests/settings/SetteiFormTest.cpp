// The settings dialog's handlers over a table of settings files: the controls
// after showing, the keys written at once and on closing, the music, font and
// wallpaper choices with the dialogs stubbed.
#include "settings/SetteiForm.h"

#include <gtest/gtest.h>

#include <iterator>
#include <utility>

#include "forms/Button.h"
#include "forms/CheckBox.h"
#include "forms/Label.h"
#include "forms/ListBox.h"
#include "forms/RadioGroup.h"
#include "forms/TrackBar.h"
#include "rtl/ScreenFonts.h"
#include "tests/settings/SettingsFixture.h"

namespace {
// Adds nothing to SettingsFixture; each test below gets its forms, program folder and stub dialog
// host from the fixture's SetUp and TearDown.
class SetteiFormTest : public SettingsFixture {};

// One expected key of the settings file, compared with Folder.Key, which returns "-" for an absent
// key, so a Value of "-" asserts that the key was not written.
struct TKey {
  const char* Section;
  const char* Ident;
  const char* Value;  // "-": not in the file
};

// One row of the showing test: the settings file and added-idioms file to start from, the control
// states expected right after FormShow, and the keys checked once after showing and once after
// closing.
struct TShowCase {
  const char* Name;
  const char* Ini;  // nullptr: no settings file
  // True writes an added-idioms file with the 15 header lines and one record; false deletes that
  // file, so CheckBoxYusen has nothing to prefer.
  bool WithRecord;
  // Expected item index of RadioGroupBGM: the rows give 0 for a stored single tune, 1 for a random
  // folder and 2 when neither applies.
  int Radio;
  bool SingleEnabled, RandomEnabled;
  int Speed, Wait;
  bool Ikisaki, ImiHyoji;
  bool YusenEnabled, YusenChecked;
  // Expected entry count in the picker's list box; empty stored values still count, as the
  // "pictures listed" row has 3 entries from keys 3, 4 and 5.
  int Pictures;
  std::vector<TKey> AfterShow;
  std::vector<TKey> AfterClose;
};

TEST_F(SetteiFormTest, ShowingAndClosingFollowTheSettingsFile) {
  // Worked rows: Speed=0 and WaitTime=25 show as 1 and 10 and are written back clamped; Speed=0x0A
  // reads as 10; with Single and Random both 1 the showing rewrites Random=0 at once; a stored
  // preference without an added record is shown disabled and closed as 0; Count=2000000000 lists
  // only the two stored keys.
  const TShowCase cases[] = {
      {"no file", nullptr, false, 2, false, false, 5, 5, true, true, true, false, 0, {},
       {{"Settei", "Speed", "5"}, {"TuikaJukugo", "Yusen", "0"}, {"TuikaJukugo", "Murukanbel", "0"},
        {"Picture", "Add", "-"}, {"Settei", "IkisakiHyoji", "1"}}},
      {"sliders clamped", "[Settei]\r\nSpeed=0\r\nWaitTime=25\r\nIkisakiHyoji=0\r\nImiHyoji=0\r\n", false, 2, false,
       false, 1, 10, false, false, false, false, 0, {},
       {{"Settei", "Speed", "1"}, {"Settei", "WaitTime", "10"}, {"Settei", "ImiHyoji", "0"}}},
      {"hex speed", "[Settei]\r\nSpeed=0x0A\r\n", false, 2, false, false, 10, 5, true, true, false, false, 0, {},
       {{"Settei", "Speed", "10"}}},
      {"single wins over random", "[BGM]\r\nSingle=1\r\nRandom=1\r\nName=C:\\tunes\\a.mid\r\nFolda=C:\\tunes\r\n",
       false, 0, true, false, 5, 5, true, true, false, false, 0, {{"BGM", "Random", "0"}, {"BGM", "Single", "1"}}, {}},
      {"random alone", "[BGM]\r\nRandom=1\r\nFolda=C:\\tunes\r\n", false, 1, false, true, 5, 5, true, true, false,
       false, 0, {{"BGM", "Random", "1"}}, {}},
      {"preference kept with a record", "[TuikaJukugo]\r\nYusen=1\r\n", true, 2, false, false, 5, 5, true, true, true,
       true, 0, {}, {{"TuikaJukugo", "Yusen", "1"}}},
      {"preference refused without a record", "[TuikaJukugo]\r\nYusen=1\r\n", false, 2, false, false, 5, 5, true, true,
       false, false, 0, {}, {{"TuikaJukugo", "Yusen", "0"}}},
      {"pictures listed", "[Picture]\r\nAdd=1\r\nCount=3\r\n3=C:\\a.bmp\r\n4=\r\n5=C:\\c.jpg\r\n", false, 2, false,
       false, 5, 5, true, true, false, false, 3, {}, {{"Picture", "Add", "1"}, {"Picture", "Count", "3"}}},
      {"empty picture list switches Add off", "[Picture]\r\nAdd=0\r\nCount=0\r\n", false, 2, false, false, 5, 5, true,
       true, false, false, 0, {}, {{"Picture", "Add", "0"}}},
      {"damaged count lists only the stored keys", "[Picture]\r\nCount=2000000000\r\n3=C:\\a.bmp\r\n5=\r\n", false, 2,
       false, false, 5, 5, true, true, false, false, 2, {}, {}},
  };
  for (const TShowCase& c : cases) {
    SCOPED_TRACE(c.Name);
    // TearDown runs the loop to its end and drops both forms, and SetUp creates them again, but
    // Folder, Host and Reported are fixture members that persist, so files are written or deleted
    // explicitly and the empty checks cover all earlier rows too.
    TearDown();
    SetUp();
    if (c.Ini) TSettingsFolder::Write(Folder.Ini(), c.Ini);
    else DeleteFileA(Folder.Ini().c_str());
    if (c.WithRecord) TSettingsFolder::Write(Folder.Added(), AddedText(Record()));
    else DeleteFileA(Folder.Added().c_str());

    // The handler is called directly, without showing the window, so any exception reaches this
    // test rather than Application->OnException.
    SetteiForm->FormShow(SetteiForm);
    EXPECT_EQ(SetteiForm->RadioGroupBGM->GetItemIndex(), c.Radio);
    EXPECT_EQ(SetteiForm->BtnSingle->GetEnabled(), c.SingleEnabled);
    EXPECT_EQ(SetteiForm->BtnRandom->GetEnabled(), c.RandomEnabled);
    EXPECT_EQ(SetteiForm->TrackBarSpeed->GetPosition(), c.Speed);
    EXPECT_EQ(SetteiForm->TrackBarWaitTime->GetPosition(), c.Wait);
    EXPECT_EQ(SetteiForm->CheckBoxIkisaki->GetChecked(), c.Ikisaki);
    EXPECT_EQ(SetteiForm->CheckBoxImiHyoji->GetChecked(), c.ImiHyoji);
    EXPECT_EQ(SetteiForm->CheckBoxYusen->GetEnabled(), c.YusenEnabled);
    EXPECT_EQ(SetteiForm->CheckBoxYusen->GetChecked(), c.YusenChecked);
    EXPECT_EQ(PictureSelectForm->ListBox1->Count(), c.Pictures);
    // No open or folder dialog may be asked by any row, since none of them stores a tune or folder
    // that needs choosing.
    EXPECT_TRUE(Host.OpenTitles.empty());
    EXPECT_TRUE(Host.FolderCaptions.empty());
    for (const TKey& k : c.AfterShow) EXPECT_EQ(Folder.Key(k.Section, k.Ident), k.Value) << k.Section << k.Ident;
    // Closing writes the slider, checkbox and picture keys, which the AfterClose list then checks.
    CloseDialog();
    for (const TKey& k : c.AfterClose) EXPECT_EQ(Folder.Key(k.Section, k.Ident), k.Value) << k.Section << k.Ident;
    // Reported collects what Application->OnException received; it must stay empty across every
    // row.
    EXPECT_TRUE(Reported.empty());
  }
}

// A stored single-tune mode without a Name makes the showing ask for a tune first; the queued
// nullopt cancels it, the radio stays on 0 and no Name is written.
TEST_F(SetteiFormTest, StoredTuneMissingAsksForOneBeforeTheDialogShows) {
  TSettingsFolder::Write(Folder.Ini(), "[BGM]\r\nSingle=1\r\n");
  Host.OpenAnswers = {std::nullopt};
  SetteiForm->FormShow(SetteiForm);
  ASSERT_EQ(Host.OpenTitles, std::vector<std::string>{"曲の選択"});
  EXPECT_EQ(SetteiForm->RadioGroupBGM->GetItemIndex(), 0);
  EXPECT_EQ(Folder.Key("BGM", "Name"), "-");

  // A chosen tune is stored with its mode and shown shortened.
  const std::string path = "C:\\music\\folder with a long name\\tune.mid";
  // One queued answer holding a single path, taken by the open dialog that BtnSingleClick asks.
  Host.OpenAnswers = {std::vector<std::string>{path}};
  SetteiForm->BtnSingleClick(SetteiForm->BtnSingle);
  EXPECT_EQ(Folder.Key("BGM", "Name"), path);
  EXPECT_EQ(Folder.Key("BGM", "Single"), "1");
  EXPECT_EQ(Folder.Key("BGM", "Random"), "0");
  // The caption abbreviates the long path, here keeping "C:\music\f", an ellipsis and "a long
  // name\tune.mid".
  EXPECT_EQ(SetteiForm->LblMusicName->GetCaption(), "指定曲: C:\\music\\f...a long name\\tune.mid");
}

TEST_F(SetteiFormTest, CancelledOrEmptyMusicChoiceShowsTheStoredModeAgain) {
  // This folder holds only LOUD.MID, which the expectations below treat as containing no tune.
  const std::string noTune = Folder.Dir + "empty";
  CreateDirectoryA(noTune.c_str(), nullptr);
  TSettingsFolder::Write(noTune + "\\LOUD.MID", "x");
  TSettingsFolder::Write(Folder.Ini(), "[BGM]\r\nSingle=0\r\n");
  SetteiForm->FormShow(SetteiForm);
  ASSERT_EQ(SetteiForm->RadioGroupBGM->GetItemIndex(), 2);

  Host.OpenAnswers = {std::nullopt};
  // Choosing item 0 asks for a tune; the cancel returns the group to the stored mode 2 and leaves
  // BtnSingle disabled.
  SetteiForm->RadioGroupBGM->SetItemIndex(0);
  EXPECT_EQ(SetteiForm->RadioGroupBGM->GetItemIndex(), 2);
  EXPECT_FALSE(SetteiForm->BtnSingle->GetEnabled());

  Host.FolderAnswers = {noTune};
  // Choosing item 1 with a folder holding no tune shows one box whose caption is the application
  // title set in SetUp, returns the group to 2 and stores no folder or mode.
  SetteiForm->RadioGroupBGM->SetItemIndex(1);
  ASSERT_EQ(Host.Boxes.size(), 1u);
  EXPECT_EQ(Host.Boxes[0].Text,
            "選択したフォルダには\rmidiファイルがありません。\r「ランダムBGMの設定」ボタンを押して\r他のフォルダを選んでください。");
  EXPECT_EQ(Host.Boxes[0].Caption, "ミネリアペロラント");
  EXPECT_EQ(SetteiForm->RadioGroupBGM->GetItemIndex(), 2);
  EXPECT_FALSE(SetteiForm->LblKakunin->GetVisible());
  EXPECT_EQ(Folder.Key("BGM", "Folda"), "-");
  EXPECT_EQ(Folder.Key("BGM", "Random"), "-");
}

TEST_F(SetteiFormTest, FolderSearchFindsATuneTwoFoldersDown) {
  const std::string chosen = Folder.Dir + "scan";
  // Creates the chosen folder, then a, then a\b, parent before child, since CreateDirectoryA makes
  // one level per call.
  for (const char* sub : {"", "\\a", "\\a\\b"}) CreateDirectoryA((chosen + sub).c_str(), nullptr);
  SetteiForm->FindMidiFile(chosen);
  // MidiFound is the result field FindMidiFile sets; it is 0 here because the tree has no file
  // yet.
  EXPECT_EQ(SetteiForm->MidiFound, 0);
  TSettingsFolder::Write(chosen + "\\a\\b\\song.mid", "x");
  SetteiForm->FindMidiFile(chosen);
  EXPECT_EQ(SetteiForm->MidiFound, 1);
  // From the button a found folder is stored with its mode.
  Host.FolderAnswers = {chosen};
  // The button takes the queued folder from the folder dialog; because the search finds song.mid
  // there, Folda and Random=1 are stored.
  SetteiForm->BtnRandomClick(SetteiForm->BtnRandom);
  EXPECT_EQ(Folder.Key("BGM", "Folda"), chosen);
  EXPECT_EQ(Folder.Key("BGM", "Random"), "1");
  EXPECT_EQ(Host.FolderCaptions.back(), "midiファイルが存在するフォルダかドライブを選んでください。");
}

TEST_F(SetteiFormTest, FontChoiceIsStoredWithItsStyleByte) {
  const std::vector<std::string> fonts = ScreenFonts();
  // At least two installed fonts are needed so that fonts[1] names a real font.
  ASSERT_GT(fonts.size(), 1u);
  TFont chosen;
  chosen.SetName(fonts[1]);
  chosen.SetStyle(fsBold | fsUnderline);
  Host.FontAnswer = chosen;
  SetteiForm->BtnFontClick(SetteiForm->BtnFont);
  EXPECT_EQ(Folder.Key("Font", "Name"), fonts[1]);
  // The style set is stored apart from the settings file, as exactly one byte in record.dat equal
  // to the set's value.
  EXPECT_EQ(TSettingsFolder::Read(Folder.Data() + "record.dat"), std::string(1, char(fsBold | fsUnderline)));
  EXPECT_EQ(SetteiForm->LblFontName->GetCaption(), "設定書体: " + fonts[1] + " ");

  // Shown again: the stored font and style. A name of no installed font leaves
  // the label naming the saver's own font, and drawn in it, as designed.
  SetteiForm->FormShow(SetteiForm);
  // Showing again reads that byte back into the label's font style.
  EXPECT_EQ(SetteiForm->LblFontName->Font().GetStyle(), TFontStyles(fsBold | fsUnderline));
  TIniFile(Folder.Ini()).WriteString("Font", "Name", "No Such Font");
  SetteiForm->FormShow(SetteiForm);
  EXPECT_EQ(SetteiForm->LblFontName->GetCaption(), "設定書体: ＭＳ Ｐ明朝");
  EXPECT_EQ(SetteiForm->LblFontName->Font().GetName(), "ＭＳ Ｐ明朝");
  // With the fallback font the label is bold alone, not the stored bold and underline.
  EXPECT_EQ(SetteiForm->LblFontName->Font().GetStyle(), TFontStyles(fsBold));
  // A name in other letter case is no font either.
  std::string otherCase = fonts[1];
  // Swaps the case of ASCII letters only; a name without ASCII letters stays equal and the check
  // below is skipped.
  for (char& ch : otherCase)
    if (ch >= 'a' && ch <= 'z') ch = char(ch - 'a' + 'A');
    else if (ch >= 'A' && ch <= 'Z') ch = char(ch - 'A' + 'a');
  if (otherCase != fonts[1]) {
    TIniFile(Folder.Ini()).WriteString("Font", "Name", otherCase);
    SetteiForm->FormShow(SetteiForm);
    EXPECT_EQ(SetteiForm->LblFontName->GetCaption(), "設定書体: ＭＳ Ｐ明朝");
  }
}

TEST_F(SetteiFormTest, HelpAndWebAddressOpenThroughTheShell) {
  SetteiForm->BtnHelpClick(SetteiForm->BtnHelp);
  SetteiForm->LblURLClick(SetteiForm->LblURL);
  // Each target is recorded by the stub's ShellOpen in call order: the ReadMe.txt in the data
  // folder, then the label's own caption.
  EXPECT_EQ(Host.Opened, (std::vector<std::string>{Folder.Data() + "ReadMe.txt", SetteiForm->LblURL->GetCaption()}));
  // The address shows whole, inside the form.
  EXPECT_LE(SetteiForm->LblURL->GetLeft() + SetteiForm->LblURL->GetWidth(), SetteiForm->GetClientWidth());
  EXPECT_LE(SetteiForm->LblURL->GetTop() + SetteiForm->LblURL->GetHeight(), SetteiForm->GetClientHeight());
}

// A file the showing cannot read or write: the error is reported once, as any
// handler's is, every setting that can be read is shown, and the dialog can be
// used and closed. Closing, once the other program has let go, leaves every
// stored setting as it was, also those the showing could not read.
TEST_F(SetteiFormTest, FailureWhileShowingIsReportedAndCostsNoStoredSetting) {
  struct Case {
    const char* Name;
    std::string Ini;
    const char* Held;     // a data file another program holds open
    DWORD Sharing;        // what that program lets others do meanwhile
    const char* Message;  // a piece of the error reported
    bool SettingsShown;   // the sliders and boxes show the stored values
  };
  // Values differing from every default, so shown values prove they were read, and the same keys
  // are compared after closing.
  const std::string stored =
      "[Settei]\r\nSpeed=9\r\nWaitTime=2\r\nIkisakiHyoji=0\r\nImiHyoji=0\r\n"
      "[Picture]\r\nAdd=1\r\nCount=1\r\n3=C:\\p.bmp\r\n[TuikaJukugo]\r\nYusen=1\r\n";
  const std::string fontIni = "[Font]\r\nName=" + ScreenFonts().front() + "\r\n";
  // FILE_SHARE_READ lets the showing read but not write, so its write fails; share mode 0 stops
  // the file from being opened at all, so nothing is shown when it is the settings file.
  const Case cases[] = {
      {"settings file others may only read", "[BGM]\r\nSingle=1\r\nName=C:\\a.mid\r\n" + stored, "Settei.ini",
       FILE_SHARE_READ, "に書き込めません", true},
      {"settings file locked", stored, "Settei.ini", 0, "を開けません。", false},
      {"font-style file locked", fontIni + stored, "record.dat", 0, "を開けません。", true},
      // The failure comes before the sliders are read.
      {"added idioms locked", stored, "追加問題.txt", 0, "を開けません。", true},
  };
  const std::pair<const char*, const char*> keys[] = {
      {"Settei", "Speed"}, {"Settei", "WaitTime"}, {"Settei", "IkisakiHyoji"}, {"Settei", "ImiHyoji"},
      {"Picture", "Add"},  {"Picture", "Count"},   {"Picture", "3"},           {"TuikaJukugo", "Yusen"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    TearDown();
    SetUp();
    // Reported persists across rows and is cleared so that each row's count starts at zero.
    Reported.clear();
    TSettingsFolder::Write(Folder.Ini(), c.Ini);
    TSettingsFolder::Write(Folder.Added(), AddedText(Record()));
    // Every file a row may hold must exist, since the lock below opens it with OPEN_EXISTING.
    TSettingsFolder::Write(Folder.Data() + "record.dat", "\x01");
    std::vector<std::string> before;
    for (const auto& k : keys) before.push_back(Folder.Key(k.first, k.second));
    const std::string held = Folder.Data() + c.Held;
    // Held by this process with the row's share mode until CloseHandle, so the dialog's own opens
    // meet that sharing.
    HANDLE lock = CreateFileA(held.c_str(), GENERIC_READ, c.Sharing, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(lock, INVALID_HANDLE_VALUE);
    // Show goes through the window, so the error must reach OnException once instead of leaving
    // the call.
    EXPECT_NO_THROW(SetteiForm->Show());
    ASSERT_EQ(Reported.size(), 1u);
    EXPECT_NE(Reported[0].find(c.Message), std::string::npos) << Reported[0];
    EXPECT_NE(Reported[0].find(c.Held), std::string::npos) << Reported[0];
    EXPECT_TRUE(IsWindowVisible(SetteiForm->GetHandle()));
    EXPECT_TRUE(IsWindowEnabled(SetteiForm->GetHandle()));
    if (c.SettingsShown) {
      EXPECT_EQ(SetteiForm->TrackBarSpeed->GetPosition(), 9);
      EXPECT_EQ(SetteiForm->TrackBarWaitTime->GetPosition(), 2);
      EXPECT_FALSE(SetteiForm->CheckBoxImiHyoji->GetChecked());
      EXPECT_EQ(PictureSelectForm->ListBox1->Count(), 1);
    }
    // The lock is released before closing so that closing can write the file.
    CloseHandle(lock);
    SendMessageA(SetteiForm->GetHandle(), WM_CLOSE, 0, 0);
    // Closing the settings dialog ends the application.
    EXPECT_TRUE(Application->GetTerminated());
    EXPECT_EQ(Reported.size(), 1u);
    // Each key must match its value from before showing, including keys the showing could not
    // read; defaults must not replace them.
    for (size_t i = 0; i < std::size(keys); ++i)
      EXPECT_EQ(Folder.Key(keys[i].first, keys[i].second), before[i]) << keys[i].first << " " << keys[i].second;
  }
}

// What the user changes is written back, also where the showing could not read
// the stored value.
TEST_F(SetteiFormTest, AChangeToASettingThatCouldNotBeReadIsWritten) {
  TSettingsFolder::Write(Folder.Ini(), "[Settei]\r\nSpeed=9\r\nWaitTime=2\r\n");
  HANDLE lock = CreateFileA(Folder.Ini().c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(lock, INVALID_HANDLE_VALUE);
  SetteiForm->Show();
  ASSERT_EQ(Reported.size(), 1u);
  CloseHandle(lock);
  // Changed after a failed showing, and written on closing, while the unread WaitTime keeps 2.
  SetteiForm->TrackBarSpeed->SetPosition(3);
  CloseDialog();
  EXPECT_EQ(Folder.Key("Settei", "Speed"), "3");
  EXPECT_EQ(Folder.Key("Settei", "WaitTime"), "2");
}

// The picker cannot write its list when it closes, opened by the showing and
// by the button: it stays open and modal once, and the next closing ends it.
TEST_F(SetteiFormTest, PickerWhoseSaveFailsStaysModalOnce) {
  TSettingsFolder::Write(Folder.Ini(), "[Picture]\r\nAdd=1\r\n");
  bool armed = false, openAfterFailure = false, dialogEnabled = false;
  // Runs when the loop falls idle after the failed close, records whether the picker stayed open
  // and the dialog disabled, then restores a writable folder and closes the picker again.
  Application->OnIdle = [&](TObject*, bool&) {
    if (!armed) return;
    armed = false;
    openAfterFailure = IsWindowVisible(PictureSelectForm->GetHandle()) != 0;
    dialogEnabled = IsWindowEnabled(SetteiForm->GetHandle()) != 0;
    PictureSelectForm->ExeDir = Folder.Dir;
    PostMessageA(PictureSelectForm->GetHandle(), WM_CLOSE, 0, 0);
  };
  // The next closing fails; the one after it succeeds.
  auto failOnce = [&] {
    // The data folder below this path does not exist, so the picker's save on closing fails.
    PictureSelectForm->ExeDir = Folder.Dir + "gone\\";  // no data folder to write into
    // Posted before the picker runs, so the close waits in the queue until the picker's loop takes
    // it.
    PostMessageA(PictureSelectForm->GetHandle(), WM_CLOSE, 0, 0);
    armed = true;
  };
  failOnce();
  EXPECT_NO_THROW(SetteiForm->Show());
  ASSERT_EQ(Reported.size(), 1u);
  EXPECT_NE(Reported[0].find("に書き込めません"), std::string::npos) << Reported[0];
  EXPECT_TRUE(openAfterFailure);
  EXPECT_FALSE(IsWindowVisible(PictureSelectForm->GetHandle()));
  EXPECT_TRUE(IsWindowVisible(SetteiForm->GetHandle()));

  failOnce();
  // A real button click, so the picker opens modally from the button handler.
  EXPECT_NO_THROW(SendMessageA(SetteiForm->BtnHaikei->GetHandle(), BM_CLICK, 0, 0));
  EXPECT_EQ(Reported.size(), 2u);
  EXPECT_TRUE(openAfterFailure);
  // Captured while the picker stayed open: the settings window was disabled, so the picker was
  // still modal.
  EXPECT_FALSE(dialogEnabled);
  EXPECT_FALSE(IsWindowVisible(PictureSelectForm->GetHandle()));
  EXPECT_TRUE(IsWindowEnabled(SetteiForm->GetHandle()));
  // The second close saved the empty list, so Count is 0.
  EXPECT_EQ(Folder.Key("Picture", "Count"), "0");

  // The closing after a failed one ends the picker, also when it fails again.
  PictureSelectForm->ExeDir = Folder.Dir + "gone\\";
  int closes = 0;
  Application->OnIdle = [&](TObject*, bool&) {
    if (closes < 2 && IsWindowVisible(PictureSelectForm->GetHandle())) {
      ++closes;
      PostMessageA(PictureSelectForm->GetHandle(), WM_CLOSE, 0, 0);
    }
  };
  EXPECT_NO_THROW(SendMessageA(SetteiForm->BtnHaikei->GetHandle(), BM_CLICK, 0, 0));
  EXPECT_EQ(closes, 2);
  // Both failed closes report, adding two to the earlier two.
  EXPECT_EQ(Reported.size(), 4u);
  EXPECT_FALSE(IsWindowVisible(PictureSelectForm->GetHandle()));
  EXPECT_TRUE(IsWindowEnabled(SetteiForm->GetHandle()));
  // The handler captures this test's locals by reference, so it is cleared before TearDown runs
  // the loop again.
  Application->OnIdle = nullptr;
}
}  // namespace
