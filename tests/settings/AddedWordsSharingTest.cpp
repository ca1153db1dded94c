// The added idioms: counting by the saver's rule, the offers to the sibling
// savers and the copies they get, and the editor round trip with a stub editor.
#include "settings/AddedWordsSharing.h"

#include <gtest/gtest.h>

#include "forms/Button.h"
#include "forms/CheckBox.h"
#include "saver/AddedWords.h"
#include "tests/settings/SettingsFixture.h"

namespace {
class AddedWordsSharingTest : public SettingsFixture {
protected:
  std::string Copy(int Sibling) { return TSettingsFolder::Read(Folder.Dir + SiblingSavers[Sibling].CopyName); }
  bool CopyExists(int Sibling) { return TSettingsFolder::Exists(Folder.Dir + SiblingSavers[Sibling].CopyName); }
  // The box checked with the mouse: the click, then the mouse-up handler.
  void CheckWithMouse(TCheckBox* Box) {
    HWND window = Box->GetHandle();
    SendMessageA(window, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(3, 3));
    SendMessageA(window, WM_LBUTTONUP, 0, MAKELPARAM(3, 3));
  }
};

TEST_F(AddedWordsSharingTest, CountFollowsTheRecordRule) {
  struct Case {
    const char* Name;
    std::string Text;
    int Count;
  };
  const Case cases[] = {
      {"17 lines", AddedText("一期一会\r\n一生に一度の出会い\r\n"), 0},
      {"18 lines", AddedText(Record()), 1},
      {"20 lines", AddedText(Record() + "余り\r\n余り\r\n"), 1},
      {"five-unit idiom then a valid one", AddedText("一期一会会\r\nx\r\ny\r\n" + Record()), 1},
      {"ideographic space meaning", AddedText("一期一会\r\n　\r\nいちごいちえ\r\n" + Record()), 1},
      {"lone LF and CR", AddedText(Record("\n") + Record("\r"), "\n"), 2},
  };
  for (const Case& c : cases) {
    TSettingsFolder::Write(Folder.Added(), c.Text);
    EXPECT_EQ(SetteiForm->CountAddedWords(), c.Count) << c.Name;
  }
  DeleteFileA(Folder.Added().c_str());
  EXPECT_EQ(SetteiForm->CountAddedWords(), 0);
}

TEST_F(AddedWordsSharingTest, CopiesReplaceTheSiblingsFilesOnlyAfterYes) {
  MakeSibling(0);
  MakeSibling(1);
  // Mixed line ends and no break after the last line; an invalid last record is copied too.
  const std::string added = AddedText(Record() + "x\ry\nz", "\r");
  TSettingsFolder::Write(Folder.Added(), added);
  TSettingsFolder::Write(Folder.Dir + SiblingSavers[0].CopyName, "old words that are longer than the new ones\r\n");
  SetteiForm->FormShow(SetteiForm);
  ASSERT_TRUE(SetteiForm->CheckBoxMurukanbel->GetEnabled());
  ASSERT_TRUE(SetteiForm->CheckBoxTirunax->GetEnabled());

  Host.BoxAnswers = {IDYES};
  CheckWithMouse(SetteiForm->CheckBoxMurukanbel);
  EXPECT_TRUE(SetteiForm->CheckBoxMurukanbel->GetChecked());
  ASSERT_EQ(Host.Boxes.size(), 1u);
  EXPECT_EQ(Host.Boxes[0].Text,
            "「むるかんぽセーバー」へも四文字言葉を追加しますか？\r「むるかんぽセーバー」へ以前に追加された言葉は破棄されます。");
  EXPECT_EQ(Copy(0), Record() + "x\r\ny\r\nz\r\n");
  EXPECT_FALSE(TSettingsFolder::Exists(Folder.Dir + SiblingSavers[0].CopyName + ".new"));

  Host.BoxAnswers = {IDNO};
  CheckWithMouse(SetteiForm->CheckBoxTirunax);
  EXPECT_FALSE(SetteiForm->CheckBoxTirunax->GetChecked());
  EXPECT_FALSE(CopyExists(1));

  // The file is unchanged since the copy: closing makes no offer.
  CloseDialog();
  EXPECT_EQ(Host.Boxes.size(), 2u);
  EXPECT_EQ(Folder.Key("TuikaJukugo", "Murukanbel"), "1");
  EXPECT_EQ(Folder.Key("TuikaJukugo", "Tirunax"), "0");
}

// The saver reads only the first 4 MiB; the sibling gets every line all the same.
TEST_F(AddedWordsSharingTest, CopyOfAFileBeyondTheSaversLimitIsWhole) {
  MakeSibling(1);
  std::string records;
  while (records.size() <= AddedWordsMaxBytes) records += Record();
  records += "最後の行\r\n";
  TSettingsFolder::Write(Folder.Added(), AddedText(records));
  SetteiForm->FormShow(SetteiForm);
  Host.BoxAnswers = {IDYES};
  CheckWithMouse(SetteiForm->CheckBoxTirunax);
  ASSERT_EQ(Host.Boxes.size(), 1u);
  EXPECT_TRUE(Copy(1) == AddedText(records)) << "copied " << Copy(1).size() << " bytes";
}

TEST_F(AddedWordsSharingTest, FailedReplacementLeavesTheOldFileWhole) {
  const std::string target = Folder.Dir + "jukugo.txt";
  const std::string old = "old line one\r\nold line two\r\n";
  TSettingsFolder::Write(target, old);
  // The new text cannot be written beside it: a folder holds that name.
  ASSERT_TRUE(CreateDirectoryA((target + ".new").c_str(), nullptr));
  EXPECT_THROW(ReplaceFileContents(target, "new\r\n"), EWriteError);
  EXPECT_EQ(TSettingsFolder::Read(target), old);
  RemoveDirectoryA((target + ".new").c_str());
  ReplaceFileContents(target, "new\r\n");
  EXPECT_EQ(TSettingsFolder::Read(target), "new\r\n");
}

TEST_F(AddedWordsSharingTest, ClosingOffersCopiesOfAFileCreatedMeanwhile) {
  MakeSibling(1);
  SetteiForm->FormShow(SetteiForm);
  SetteiForm->CheckBoxTirunax->SetChecked(true);
  TSettingsFolder::Write(Folder.Added(), AddedText(Record(), "\n"));
  Host.BoxAnswers = {IDYES};
  CloseDialog();
  ASSERT_EQ(Host.Boxes.size(), 1u);
  EXPECT_EQ(Copy(1), AddedText(Record()));
  EXPECT_EQ(Folder.Key("TuikaJukugo", "Tirunax"), "1");
}

TEST_F(AddedWordsSharingTest, NoOfferWithoutARecordOrWithoutTheSibling) {
  MakeSibling(0);
  SetteiForm->FormShow(SetteiForm);
  ASSERT_TRUE(SetteiForm->CheckBoxMurukanbel->GetEnabled());
  CheckWithMouse(SetteiForm->CheckBoxMurukanbel);
  EXPECT_TRUE(SetteiForm->CheckBoxMurukanbel->GetChecked());
  EXPECT_TRUE(Host.Boxes.empty());
  // The preference refuses a check while there is no record.
  SetteiForm->CheckBoxYusen->SetChecked(true);
  EXPECT_FALSE(SetteiForm->CheckBoxYusen->GetChecked());
  CloseDialog();
  EXPECT_EQ(Folder.Key("TuikaJukugo", "Murukanbel"), "0");
  EXPECT_FALSE(CopyExists(0));
}

TEST_F(AddedWordsSharingTest, EditorRunsOnTheQuotedFileAndItsRecordsEnableTheBoxes) {
  MakeSibling(0);
  // Blanks in both paths: each must reach the editor as one argument.
  const std::string editorDir = Folder.Dir + "my editor\\";
  CreateDirectoryA(editorDir.c_str(), nullptr);
  ASSERT_TRUE(CopyFileA(PX_STUB_EDITOR, (editorDir + "stub editor.exe").c_str(), FALSE));
  Host.Associated = editorDir + "stub editor.exe";
  TSettingsFolder::Write(Folder.Added(), AddedText(""));
  TSettingsFolder::Write(Folder.Ini(), "[Settei]\r\nSpeed=5\r\n");
  SetteiForm->FormShow(SetteiForm);
  ASSERT_FALSE(SetteiForm->CheckBoxYusen->GetEnabled());
  ASSERT_FALSE(SetteiForm->CheckBoxMurukanbel->GetEnabled());

  // A close asked for while the editor runs is refused, whoever asks.
  PostMessageA(SetteiForm->GetHandle(), WM_CLOSE, 0, 0);
  PostMessageA(Application->GetHandle(), WM_CLOSE, 0, 0);
  SetteiForm->BtnTuikaClick(SetteiForm->BtnTuika);
  EXPECT_FALSE(Application->GetTerminated());
  EXPECT_EQ(Folder.Key("Settei", "ImiHyoji"), "-");
  EXPECT_TRUE(Host.Boxes.empty());
  EXPECT_EQ(TSettingsFolder::Read(Folder.Added()), AddedText(Record()));
  EXPECT_TRUE(SetteiForm->BtnTuika->GetEnabled());
  EXPECT_TRUE(SetteiForm->CheckBoxYusen->GetEnabled());
  EXPECT_TRUE(SetteiForm->CheckBoxMurukanbel->GetEnabled());
  EXPECT_FALSE(SetteiForm->CheckBoxTirunax->GetEnabled());

  // An editor that cannot start: the message, and the button back.
  Host.Associated = Folder.Dir + "no such editor.exe";
  SetteiForm->BtnTuikaClick(SetteiForm->BtnTuika);
  ASSERT_EQ(Host.Boxes.size(), 1u);
  EXPECT_EQ(Host.Boxes[0].Text, "追加問題.txt を開けませんでした。");
  EXPECT_TRUE(SetteiForm->BtnTuika->GetEnabled());

  // With no editor running the dialog closes again.
  SendMessageA(SetteiForm->GetHandle(), WM_CLOSE, 0, 0);
  EXPECT_TRUE(Application->GetTerminated());
  EXPECT_EQ(Folder.Key("Settei", "ImiHyoji"), "1");
}
}  // namespace
