/*
 * The wallpaper picker builds its controls in code, lets the user add pictures through a
 * multi-select open dialog, preview one by clicking it and remove the selected one. Every closing
 * writes the whole list into the settings file under the program's data folder. A write that fails
 * marks the list unsaved and keeps the picker open the first time in a showing. FormCreate must
 * set ExeDir before any closing, since SaveList builds the file's path from it.
 */
#include "settings/PictureSelectForm.h"

#include <utility>

#include "forms/Application.h"
#include "forms/Button.h"
#include "forms/Image.h"
#include "forms/Label.h"
#include "forms/ListBox.h"
#include "forms/OpenPictureDialog.h"
#include "rtl/Exception.h"
#include "rtl/FileExists.h"
#include "rtl/IniFile.h"
#include "rtl/ProgramFolder.h"
#include "saver/DataFolder.h"
#include "saver/SaverSettings.h"
#include "settings/DesignFont.h"

TPictureSelectForm* PictureSelectForm = nullptr;

namespace {
constexpr char Instructions[] =
    "「参照」ボタンを押して表示する壁紙を選んでください。\r"
    "表示しない壁紙は下の一覧でそのファイル名を選択してから\r"
    "「削除」ボタンを押してください。";
constexpr char PictureFilter[] = "ビットマップ (*.bmp),JPEG(*.jpeg,*.jpg)|*.bmp; *.jpeg; *.jpg";
// Must match the section the settings dialog reads the list back from.
constexpr char SecPicture[] = "Picture";
// The first key of the list's paths; entry i lies under key i + FirstPathKey.
constexpr int FirstPathKey = 3;
// After the error of a closing that could not write the list.
constexpr char ListNotStored[] = "\r\r壁紙の一覧はまだ保存されていません。";
constexpr char ListStoredLater[] = "設定を閉じるときにもう一度保存します。";

}  // namespace

TPictureSelectForm::TPictureSelectForm(TComponent* AOwner) : TForm(AOwner) {
  SetCaption("壁紙の選択");
  BorderStyle = bsDialog;
  BorderIcons = biSystemMenu;
  Position = poDesigned;
  SetLeft(171);
  SetTop(102);
  Font().SetName(DialogFontName);
  Font().SetHeight(-12);
  SetClientWidth(476);
  SetClientHeight(296);

  BtnSansho = new TButton(this);
  BtnSansho->SetParent(this);
  BtnSansho->SetBounds(15, 74, 52, 30);
  BtnSansho->SetCaption("参照");
  DesignFont(BtnSansho, 16, fsBold);
  Label1 = new TLabel(this);
  Label1->SetParent(this);
  Label1->SetAutoSize(false);
  Label1->SetWordWrap(true);
  Label1->SetBounds(15, 7, 451, 53);
  DesignFont(Label1, 16, 0, clGreen);
  OpenPictureDialog1 = new TOpenPictureDialog(this);
  OpenPictureDialog1->Filter = PictureFilter;
  OpenPictureDialog1->HideReadOnly = true;
  OpenPictureDialog1->AllowMultiSelect = true;
  OpenPictureDialog1->EnableSizing = true;
  ListBox1 = new TListBox(this);
  ListBox1->SetParent(this);
  ListBox1->SetBounds(74, 74, 392, 134);
  DesignFont(ListBox1, 16, 0);
  ListBox1->ItemHeight = 16;
  ListBox1->ScrollWidth = 1500;
  BtnDel = new TButton(this);
  BtnDel->SetParent(this);
  BtnDel->SetBounds(15, 126, 52, 30);
  BtnDel->SetCaption("削除");
  DesignFont(BtnDel, 16, fsBold);
  BtnDel->SetEnabled(false);
  Image1 = new TImage(this);
  Image1->SetParent(this);
  Image1->SetBounds(273, 222, 134, 67);
  Image1->Proportional = true;
  Image1->Stretch = true;
  BtnSansho->SetTabOrder(0);
  ListBox1->SetTabOrder(1);
  BtnDel->SetTabOrder(2);

  OnCreate = [this](TObject* S) { FormCreate(S); };
  OnShow = [this](TObject* S) { FormShow(S); };
  OnClose = [this](TObject* S, TCloseAction& A) { FormClose(S, A); };
  BtnSansho->OnClick = [this](TObject* S) { BtnSanshoClick(S); };
  ListBox1->OnClick = [this](TObject* S) { ListBox1Click(S); };
  BtnDel->OnClick = [this](TObject* S) { BtnDelClick(S); };
}

void TPictureSelectForm::FormCreate(TObject*) { ExeDir = ProgramFolder(); }

void TPictureSelectForm::FormShow(TObject*) {
  // Reset on each showing, so every showing may refuse one closing.
  FCloseRefused = false;
  Label1->SetCaption(Instructions);
}

void TPictureSelectForm::BtnSanshoClick(TObject*) {
  // Paths are appended as chosen, with no check against those already listed.
  if (!OpenPictureDialog1->Execute()) return;
  for (const std::string& path : OpenPictureDialog1->Files) ListBox1->Add(path);
}

void TPictureSelectForm::ListBox1Click(TObject*) {
  const int selected = ListBox1->GetItemIndex();
  // An empty list or no selection leaves the delete button and the preview as they are.
  if (ListBox1->Count() == 0 || selected < 0) return;
  BtnDel->SetEnabled(true);
  // A path whose file no longer exists leaves the previous preview shown.
  if (FileExists(ListBox1->Get(selected))) Image1->LoadFromFile(ListBox1->Get(selected));
}

void TPictureSelectForm::BtnDelClick(TObject*) {
  const int selected = ListBox1->GetItemIndex();
  // The button is disabled afterwards, so a second removal needs a new click in the list.
  if (selected >= 0) ListBox1->Delete(selected);
  Image1->Clear();
  BtnDel->SetEnabled(false);
}

void TPictureSelectForm::SaveList() {
  TIniFile settings(DataFolderOf(ExeDir) + SettingsFileName);
  settings.WriteInteger(SecPicture, "Count", ListBox1->Count());
  // Entry 0 lies under key "3" and entry 1 under "4", the k + 3 the settings dialog reads back.
  // Keys beyond a shortened list remain in the file but lie past Count.
  for (int i = 0; i < ListBox1->Count(); ++i)
    settings.WriteString(SecPicture, std::to_string(i + FirstPathKey), ListBox1->Get(i));
  // Cleared only once every key is written; a write that raises midway leaves the flag as refuse
  // sets it.
  FListUnsaved = false;
}

// A list that cannot be written is reported and keeps the picker open once, so
// that the user can close again once the file is free; the next closing ends
// the picker whatever happens, the list staying as the user left it until the
// settings dialog's closing stores it.
void TPictureSelectForm::FormClose(TObject*, TCloseAction& Action) {
  // True when the picker stays open.
  auto refuse = [&] {
    FListUnsaved = true;
    // The first failure of a showing finds FCloseRefused false, so the picker stays open and the
    // flag becomes true. A second failure finds it true and lets the picker close.
    const bool staysOpen = !std::exchange(FCloseRefused, true);
    if (staysOpen) Action = caNone;
    return staysOpen;
  };
  try {
    SaveList();
  } catch (Exception& E) {
    const bool staysOpen = refuse();
    E.Message += ListNotStored;
    // Only a closing that goes ahead says the list will be stored later, since the settings
    // dialog's closing retries it through ListUnsaved.
    if (!staysOpen) E.Message += ListStoredLater;
    Application->HandleException(this);
  } catch (...) {
    refuse();
    Application->HandleException(this);
  }
}
