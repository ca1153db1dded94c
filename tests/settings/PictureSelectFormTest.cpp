// The wallpaper picker: adding through the picture dialog, selecting with the
// preview, removing, and the list written on every closing.
#include "settings/PictureSelectForm.h"

#include <gtest/gtest.h>

#include "forms/Button.h"
#include "forms/CheckBox.h"
#include "forms/Image.h"
#include "forms/ListBox.h"
#include "tests/forms/BmpVariants.h"
#include "tests/forms/JpegFile.h"
#include "tests/settings/SettingsFixture.h"

namespace {
// ClosePicker calls the close handler directly, since that handler writes the list. Select makes a
// selection as a user would: the index, then the click handler.
class PictureSelectFormTest : public SettingsFixture {
protected:
  void ClosePicker() {
    TCloseAction action = caHide;
    PictureSelectForm->FormClose(PictureSelectForm, action);
  }
  void Select(int Index) {
    PictureSelectForm->ListBox1->SetItemIndex(Index);
    PictureSelectForm->ListBox1Click(PictureSelectForm->ListBox1);
  }
};

TEST_F(PictureSelectFormTest, ChosenPicturesAreAppendedAndWrittenInOrder) {
  const std::string a = Folder.Dir + "a.bmp", b = Folder.Dir + "b.jpg";
  // Three Browse clicks: two files, then a cancelled dialog (nullopt) that adds nothing, then a
  // file already listed, which is added again.
  Host.OpenAnswers = {std::vector<std::string>{a, b}, std::nullopt, std::vector<std::string>{a}};
  for (int i = 0; i < 3; ++i) PictureSelectForm->BtnSanshoClick(PictureSelectForm->BtnSansho);
  ClosePicker();
  // The written entries are keyed from 3, so the three pictures land at keys 3, 4 and 5.
  EXPECT_EQ(Folder.Key("Picture", "Count"), "3");
  EXPECT_EQ(Folder.Key("Picture", "3"), a);
  EXPECT_EQ(Folder.Key("Picture", "4"), b);
  EXPECT_EQ(Folder.Key("Picture", "5"), a);
}

TEST_F(PictureSelectFormTest, ShorterListKeepsTheOldKeysAboveItsCount) {
  // Five entries at keys 3 to 7. Key 4 is empty and still becomes a list item.
  TSettingsFolder::Write(Folder.Ini(), "[Picture]\r\nAdd=1\r\nCount=5\r\n3=p3\r\n4=\r\n5=p5\r\n6=p6\r\n7=p7\r\n");
  SetteiForm->FormShow(SetteiForm);
  TListBox* list = PictureSelectForm->ListBox1;
  ASSERT_EQ(list->Count(), 5);
  EXPECT_EQ(list->Get(1), "");
  // Deleting the first item three times removes p3, the empty entry and p5, which leaves p6 and
  // p7.
  for (int i = 0; i < 3; ++i) {
    Select(0);
    EXPECT_TRUE(PictureSelectForm->BtnDel->GetEnabled());
    PictureSelectForm->BtnDelClick(PictureSelectForm->BtnDel);
    // A delete leaves nothing selected, so the button stays disabled until the next selection.
    EXPECT_FALSE(PictureSelectForm->BtnDel->GetEnabled());
  }
  ClosePicker();
  EXPECT_EQ(Folder.Key("Picture", "Count"), "2");
  EXPECT_EQ(Folder.Key("Picture", "3"), "p6");
  EXPECT_EQ(Folder.Key("Picture", "4"), "p7");
  // Only keys 3 and 4 are rewritten, and keys 5 to 7 keep their old values.
  EXPECT_EQ(Folder.Key("Picture", "5"), "p5");
  EXPECT_EQ(Folder.Key("Picture", "7"), "p7");
}

TEST_F(PictureSelectFormTest, SelectionPreviewsAnExistingPictureOnly) {
  const std::string banner = Folder.Dir + "banner.bmp";
  TSettingsFolder::Write(banner, TSettingsFolder::Read(PX_BANNER_FILE));
  // The second path names no file. Selecting it keeps the banner's preview, reports nothing, and
  // still enables Delete.
  Host.OpenAnswers = {std::vector<std::string>{banner, Folder.Dir + "gone.bmp"}};
  PictureSelectForm->BtnSanshoClick(PictureSelectForm->BtnSansho);
  Select(0);
  EXPECT_EQ(PictureSelectForm->Image1->Picture().GetWidth(), 465);
  Select(1);
  EXPECT_TRUE(PictureSelectForm->BtnDel->GetEnabled());
  EXPECT_EQ(PictureSelectForm->Image1->Picture().GetWidth(), 465);
  PictureSelectForm->BtnDelClick(PictureSelectForm->BtnDel);
  // After the delete the preview is empty.
  EXPECT_EQ(PictureSelectForm->Image1->Picture().GetWidth(), 0);
  EXPECT_TRUE(Reported.empty());
}

// BMPs as image editors write them today, with the longer headers, and a JPEG:
// previewed through the saver's own decoder, without a box.
TEST_F(PictureSelectFormTest, PreviewShowsLongHeaderBitmapsAndJpegs) {
  std::vector<std::string> paths;
  for (const TBmpVariant& v : BmpVariants()) {
    // Only variants named with a header size and without the core header are kept, five of them.
    if (v.Name.find("-byte header") == std::string::npos || v.Name.find("core") != std::string::npos) continue;
    paths.push_back(Folder.Dir + "v" + std::to_string(paths.size()) + ".bmp");
    TSettingsFolder::Write(paths.back(), std::string(v.Bytes.begin(), v.Bytes.end()));
  }
  const size_t bitmaps = paths.size();
  ASSERT_EQ(bitmaps, 5u);
  const TRgb grey[4] = {{128, 128, 128}, {128, 128, 128}, {128, 128, 128}, {128, 128, 128}};
  // A 40 x 30 grey JPEG is written under two extensions, one in mixed case, and both must be
  // previewed.
  const std::vector<uint8_t> jpeg = EncodeJpeg(40, 30, 3, grey);
  for (const char* name : {"photo.Jpg", "photo.jpeg"}) {
    paths.push_back(Folder.Dir + name);
    TSettingsFolder::Write(paths.back(), std::string(jpeg.begin(), jpeg.end()));
  }
  Host.OpenAnswers = {paths};
  PictureSelectForm->BtnSanshoClick(PictureSelectForm->BtnSansho);
  for (size_t i = 0; i < paths.size(); ++i) {
    SCOPED_TRACE(paths[i]);
    Select(int(i));
    // The paths after the bitmaps are the JPEGs.
    const bool isJpeg = i >= bitmaps;
    EXPECT_EQ(PictureSelectForm->Image1->Picture().GetWidth(), isJpeg ? 40 : BmpVariantWidth);
    EXPECT_EQ(PictureSelectForm->Image1->Picture().GetHeight(), isJpeg ? 30 : BmpVariantHeight);
  }
  EXPECT_TRUE(Reported.empty());
}

TEST_F(PictureSelectFormTest, SwitchWithNoPicturesShowsThePickerModally) {
  // Add=1 with no Count: the background switch is on but the list is empty.
  TSettingsFolder::Write(Folder.Ini(), "[Picture]\r\nAdd=1\r\n");
  // The picker's window closes as soon as its modal loop runs.
  PostMessageA(PictureSelectForm->GetHandle(), WM_CLOSE, 0, 0);
  // FormShow finds the switch on and no pictures, so it shows the picker modally. The posted close
  // ends that loop and lets FormShow return.
  SetteiForm->FormShow(SetteiForm);
  EXPECT_TRUE(SetteiForm->CheckBoxHaikei->GetChecked());
  EXPECT_TRUE(SetteiForm->BtnHaikei->GetEnabled());
  // The picker's close wrote the empty list.
  EXPECT_EQ(Folder.Key("Picture", "Count"), "0");
  EXPECT_FALSE(PictureSelectForm->GetVisible());
  CloseDialog();
  // Closing the dialog with the list still empty writes the switch off and disables the button.
  EXPECT_EQ(Folder.Key("Picture", "Add"), "0");
  EXPECT_FALSE(SetteiForm->BtnHaikei->GetEnabled());
}
}  // namespace
