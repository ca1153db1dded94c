#include "settings/SetteiForm.h"

#include <windows.h>

#include <algorithm>
#include <iterator>
#include <optional>
#include <set>
#include <unordered_set>
#include <utility>

#include "forms/Application.h"
#include "forms/Button.h"
#include "forms/CheckBox.h"
#include "forms/DialogHost.h"
#include "forms/FontDialog.h"
#include "forms/Image.h"
#include "forms/Label.h"
#include "forms/ListBox.h"
#include "forms/OpenDialog.h"
#include "forms/RadioGroup.h"
#include "forms/SystemMenu.h"
#include "forms/TrackBar.h"
#include "rtl/ErrorTexts.h"
#include "rtl/Exception.h"
#include "rtl/FileExists.h"
#include "rtl/FileStream.h"
#include "rtl/KernelHandle.h"
#include "rtl/ProgramFolder.h"
#include "rtl/ScreenFonts.h"
#include "rtl/SystemErrorText.h"
#include "saver/AddedWords.h"
#include "saver/AnsiText.h"
#include "saver/DataFolder.h"
#include "saver/MidiFolderScan.h"
#include "saver/SaverSettings.h"
#include "saver/ShortenName.h"
#include "settings/AddedWordsSharing.h"
#include "settings/BannerPicture.h"
#include "settings/DesignFont.h"
#include "settings/IndependentSteps.h"
#include "settings/PictureSelectForm.h"

TSetteiForm* SetteiForm = nullptr;
const char* const DialogFontName = "ＭＳ Ｐゴシック";

namespace {
constexpr char SiteAddress[] = "https://www.example.org/ ";
constexpr char ReadMeName[] = "ReadMe.txt";
constexpr char MusicLabelHead[] = "指定曲: ";
constexpr char FolderLabelHead[] = "指定フォルダ: ";
constexpr char FontLabelHead[] = "設定書体: ";
constexpr char MidiFilter[] = "midiファイル(*.mid)|*.mid";
constexpr char FolderCaption[] = "midiファイルが存在するフォルダかドライブを選んでください。";
constexpr char NoTuneFromRadioGroup[] =
    "選択したフォルダには\rmidiファイルがありません。\r「ランダムBGMの設定」ボタンを押して\r他のフォルダを選んでください。";
constexpr char NoTuneFromButton[] = "選択したフォルダには\rmidiファイルがありません。\r他のフォルダを選んでください。";
constexpr char EditorFailed[] = "追加問題.txt を開けませんでした。";
constexpr char ConfirmCaption[] = "確認";
constexpr char Notepad[] = "\\notepad.exe";
// After the error of a closing that failed, each setting it could not store.
constexpr char UnsavedHead[] = "\r\r次の設定は保存されていません。";
constexpr char UnsavedItem[] = "\r・";
// A font choice that failed after the style file was touched, which could not be put back.
constexpr char StyleNotPutBack[] = "\r\r書体名は保存されていませんが、書体のスタイルは元に戻せませんでした。";
// The font label as the form designs it; a stored font that is not installed leaves it so.
constexpr TFontStyles FontLabelStyle = fsBold;

constexpr char SecPicture[] = "Picture";
constexpr char SecBgm[] = "BGM";
constexpr char SecFont[] = "Font";
constexpr char SecTuika[] = "TuikaJukugo";
constexpr char SecSettei[] = "Settei";
const char* const SiblingKeys[SiblingCount] = {"Murukanbel", "Tirunax"};

constexpr UINT WindowsFolderBuffer = 261;

template <class T>
T* Place(TSetteiForm* Form, int Left, int Top, int Width, int Height) {
  T* control = new T(Form);
  control->SetParent(Form);
  control->SetBounds(Left, Top, Width, Height);
  return control;
}

TButton* MakeButton(TSetteiForm* Form, const char* Caption, int Left, int Top, int Width, int Height, int FontHeight,
                    bool Enabled) {
  auto* button = Place<TButton>(Form, Left, Top, Width, Height);
  button->SetCaption(Caption);
  DesignFont(button, FontHeight, fsBold, clBlue);
  button->SetEnabled(Enabled);
  return button;
}

TCheckBox* MakeCheckBox(TSetteiForm* Form, const char* Caption, int Left, int Top, int FontHeight, bool Checked,
                        bool Enabled) {
  auto* box = Place<TCheckBox>(Form, Left, Top, 215, 23);
  box->SetCaption(Caption);
  DesignFont(box, FontHeight, fsBold, clGreen);
  box->SetColor(clSilver);
  box->SetChecked(Checked);
  box->SetEnabled(Enabled);
  return box;
}

TLabel* MakeLabel(TSetteiForm* Form, const char* Caption, int Left, int Top, int FontHeight, TColor Color) {
  auto* label = Place<TLabel>(Form, Left, Top, 65, 17);
  DesignFont(label, FontHeight, fsBold, Color);
  label->SetCaption(Caption);
  return label;
}

TLabel* MakeWrappedLabel(TSetteiForm* Form, const char* Caption, int Left, int Top, int Width, int Height) {
  auto* label = Place<TLabel>(Form, Left, Top, Width, Height);
  label->SetAutoSize(false);
  label->SetWordWrap(true);
  DesignFont(label, 13, 0, clLime);
  label->SetColor(clTeal);
  label->SetCaption(Caption);
  return label;
}

TTrackBar* MakeTrackBar(TSetteiForm* Form, int Left, int Top) {
  auto* bar = Place<TTrackBar>(Form, Left, Top, 200, 40);
  bar->TickMarks = tmBoth;
  bar->SetRange(1, 10);
  bar->SetPosition(5);
  return bar;
}

std::string ShortText(const std::string& Text) { return UnicodeToAnsi(ShortenName(Text)); }

bool IsInstalledFont(const std::string& Name) {
  const std::vector<std::string> fonts = ScreenFonts();
  return std::find(fonts.begin(), fonts.end(), Name) != fonts.end();
}

// The whole file, none when it is absent; raises when it cannot be read.
std::optional<std::string> FileBytes(const std::string& FileName) {
  if (!FileExists(FileName)) return std::nullopt;
  TFileStream file(FileName, fmOpenRead);
  std::string bytes(size_t(std::clamp<int64_t>(file.GetSize(), 0, INT32_MAX)), '\0');
  if (!bytes.empty()) file.ReadBuffer(&bytes[0], int32_t(bytes.size()));
  return bytes;
}

void RemoveFile(const std::string& FileName) {
  if (DeleteFileA(FileName.c_str())) return;
  const DWORD error = GetLastError();
  if (error != ERROR_FILE_NOT_FOUND) throw EWriteError(FileRemoveErrorText(FileName, SystemErrorText(error)));
}

// Runs Show with Flag set, so that the click handler it runs only sets the
// controls for the state shown and writes nothing.
template <class F>
void Mirroring(bool& Flag, F&& Show) {
  Flag = true;
  try {
    Show();
  } catch (...) {
    Flag = false;
    throw;
  }
  Flag = false;
}

// The scan's report to the dialog: the first tune found ends it.
class TTuneFinder : public TMidiScanVisitor {
public:
  explicit TTuneFinder(int32_t& Found) : FFound(Found) {}
  bool Stopped() override { return FFound == 1; }
  void FoundTune(const std::string&) override { FFound = 1; }

private:
  int32_t& FFound;
};
}  // namespace

TSetteiForm::TSetteiForm(TComponent* AOwner)
    : TForm(AOwner), FSettings([this] { return DataPath(SettingsFileName); }) {
  SetCaption("ミネリアペロラントの設定");
  BorderStyle = bsDialog;
  BorderIcons = biSystemMenu;
  Position = poDesktopCenter;
  SetColor(clWhite);
  Font().SetName(DialogFontName);
  Font().SetHeight(-12);
  SetClientWidth(498);
  SetClientHeight(480);

  BtnTuika = MakeButton(this, "四文字言葉の追加", 257, 98, 148, 38, 16, true);
  BtnHaikei = MakeButton(this, "壁紙の選択", 338, 47, 148, 38, 16, false);
  BtnSingle = MakeButton(this, "曲の選択", 81, 298, 149, 38, 16, false);
  BtnRandom = MakeButton(this, "ランダムBGMの設定", 81, 387, 149, 38, 13, false);
  BtnFont = MakeButton(this, "書体の変更", 257, 234, 148, 38, 16, true);
  FontDialog1 = new TFontDialog(this);
  FontDialog1->Font.SetName(DialogFontName);
  FontDialog1->Font.SetHeight(-13);
  CheckBoxHaikei = MakeCheckBox(this, "別の壁紙を追加する", 257, 17, 16, false, true);
  RadioGroupBGM = Place<TRadioGroup>(this, 15, 217, 215, 75);
  RadioGroupBGM->SetCaption("ＢＧＭの設定");
  RadioGroupBGM->Items = {"指定した曲をＢＧＭにする", "ランダムにＢＧＭを流す", "ＢＧＭを流さない"};
  DesignFont(RadioGroupBGM, 16, fsBold, clGreen);
  RadioGroupBGM->SetColor(clSilver);
  RadioGroupBGM->SetItemIndex(2);
  OpenDialog1 = new TOpenDialog(this);
  OpenDialog1->Title = "曲の選択";
  OpenDialog1->Filter = MidiFilter;
  LblKakunin = Place<TLabel>(this, 18, 447, 213, 21);
  DesignFont(LblKakunin, 21, fsBold, clYellow);
  LblKakunin->SetColor(clRed);
  LblKakunin->SetCaption("midiファイルの確認中...");
  LblKakunin->SetVisible(false);
  BtnHelp = MakeButton(this, "ヘルプを見る", 257, 300, 148, 38, 16, true);
  Image1 = Place<TImage>(this, 237, 408, 254, 43);
  Image1->Stretch = true;
  Image1->Picture().GetBitmap().LoadFromBMP(BannerPicture, BannerPictureSize);
  LblMusicName = MakeWrappedLabel(this, "指定曲:", 19, 339, 215, 42);
  LblRandomFolda = MakeWrappedLabel(this, "指定フォルダ:", 15, 428, 215, 53);
  LblURL = MakeLabel(this, SiteAddress, 243, 457, 13, clGreen);
  LblURL->Font().SetStyle(fsBold | fsItalic);
  LblFontName = MakeLabel(this, FontLabelHead, 266, 275, 16, clLime);
  LblFontName->Font().SetStyle(FontLabelStyle);
  LblFontName->Font().SetName(SaverFontName);
  LblFontName->SetColor(clTeal);
  CheckBoxYusen = MakeCheckBox(this, "追加した言葉を優先して表示する", 266, 140, 13, false, true);
  TrackBarSpeed = MakeTrackBar(this, 30, 41);
  Label1 = MakeLabel(this, "ペロラントの速度", 15, 12, 16, clWindowText);
  Label2 = MakeLabel(this, "速い", 30, 26, 13, clRed);
  Label3 = MakeLabel(this, "遅い", 207, 23, 13, clRed);
  CheckBoxMurukanbel = MakeCheckBox(this, "「むるかんぽセーバー」でも使う", 266, 170, 13, false, false);
  CheckBoxTirunax = MakeCheckBox(this, "「てぃるなセーバー」でも使う", 266, 202, 13, false, false);
  Label4 = MakeLabel(this, "四文字そろったときの待ち時間", 15, 84, 16, clWindowText);
  TrackBarWaitTime = MakeTrackBar(this, 30, 121);
  Label5 = MakeLabel(this, "小", 31, 106, 13, clRed);
  Label6 = MakeLabel(this, "大", 215, 106, 13, clRed);
  CheckBoxIkisaki = MakeCheckBox(this, "行き先の文字を赤く表示する", 18, 164, 15, true, true);
  CheckBoxImiHyoji = MakeCheckBox(this, "最初から意味を表示する", 18, 188, 15, true, true);
  // The order Tab visits the controls in.
  TControl* const tabOrder[] = {BtnTuika, BtnHaikei, BtnSingle, BtnRandom, BtnFont, CheckBoxHaikei, RadioGroupBGM,
                                BtnHelp, CheckBoxYusen, TrackBarSpeed, CheckBoxMurukanbel, CheckBoxTirunax,
                                TrackBarWaitTime, CheckBoxIkisaki, CheckBoxImiHyoji};
  for (int i = 0; i < int(std::size(tabOrder)); ++i) tabOrder[i]->SetTabOrder(i);

  // The handlers are wired once the designed states are set, as a stored form
  // description is read before its events can run.
  OnCreate = [this](TObject* S) { FormCreate(S); };
  OnShow = [this](TObject* S) { FormShow(S); };
  OnCloseQuery = [this](TObject* S, bool& C) { FormCloseQuery(S, C); };
  OnClose = [this](TObject* S, TCloseAction& A) { FormClose(S, A); };
  OnMouseMove = [this](TObject* S, TShiftState Sh, int X, int Y) { FormMouseMove(S, Sh, X, Y); };
  BtnTuika->OnClick = [this](TObject* S) { BtnTuikaClick(S); };
  BtnHaikei->OnClick = [this](TObject* S) { BtnHaikeiClick(S); };
  BtnSingle->OnClick = [this](TObject* S) { BtnSingleClick(S); };
  BtnRandom->OnClick = [this](TObject* S) { BtnRandomClick(S); };
  BtnFont->OnClick = [this](TObject* S) { BtnFontClick(S); };
  CheckBoxHaikei->OnClick = [this](TObject* S) { CheckBoxHaikeiClick(S); };
  RadioGroupBGM->OnClick = [this](TObject* S) { RadioGroupBGMClick(S); };
  BtnHelp->OnClick = [this](TObject* S) { BtnHelpClick(S); };
  LblURL->OnClick = [this](TObject* S) { LblURLClick(S); };
  LblURL->OnMouseMove = [this](TObject* S, TShiftState Sh, int X, int Y) { LblURLMouseMove(S, Sh, X, Y); };
  CheckBoxYusen->OnClick = [this](TObject* S) { CheckBoxYusenClick(S); };
  CheckBoxMurukanbel->OnMouseUp = [this](TObject* S, TMouseButton B, TShiftState Sh, int X, int Y) {
    CheckBoxMurukanbelMouseUp(S, B, Sh, X, Y);
  };
  CheckBoxTirunax->OnMouseUp = [this](TObject* S, TMouseButton B, TShiftState Sh, int X, int Y) {
    CheckBoxTirunaxMouseUp(S, B, Sh, X, Y);
  };
  // A control the user operates counts as changed even when it ends where it
  // began, so that closing stores what the dialog shows; the showing's own
  // settings are forgotten when it ends.
  for (TCheckBox* box : {CheckBoxYusen, CheckBoxMurukanbel, CheckBoxTirunax, CheckBoxIkisaki, CheckBoxImiHyoji}) {
    TNotifyEvent handler = box->OnClick;
    box->OnClick = [this, box, handler](TObject* S) {
      FOperated.insert(box);
      if (handler) handler(S);
    };
  }
  for (TTrackBar* bar : {TrackBarSpeed, TrackBarWaitTime})
    bar->OnChange = [this, bar](TObject*) { FOperated.insert(bar); };
}

std::string TSetteiForm::DataPath(const std::string& Name) const { return DataFolderOf(ExeDir) + Name; }
std::string TSetteiForm::AddedWordsPath() const { return DataPath(AddedWordsFileName); }

void TSetteiForm::ShowPlainMessage(const std::string& Text) {
  DialogHost().MessageBox(Text, Application->GetTitle(), MB_OK);
}

void TSetteiForm::FormCreate(TObject*) { ExeDir = ProgramFolder(); }

// Each step of the showing runs whatever became of the others, so one file
// that cannot be read or written costs only what depends on it; the first
// error is reported once all have run.
void TSetteiForm::FormShow(TObject*) {
  TIndependentSteps steps;
  // The controls whose settings closing writes back, until their step has read them.
  std::set<TControl*> unread = {CheckBoxYusen,    CheckBoxMurukanbel, CheckBoxTirunax, TrackBarSpeed,
                                TrackBarWaitTime, CheckBoxIkisaki,    CheckBoxImiHyoji};
  FPicturesRead = false;
  auto read = [&](std::initializer_list<TControl*> Controls, auto Step) {
    if (steps.Run(Step))
      for (TControl* control : Controls) unread.erase(control);
  };

  steps.Run([&] {
    uint32_t age = 0;
    if (FileAge(AddedWordsPath(), age)) AddedFileTime = age;
  });
  for (int i = 0; i < SiblingCount; ++i)
    steps.Run([&] {
      if (SiblingPresent(ExeDir, SiblingSavers[i])) SiblingBox(i)->SetEnabled(true);
    });
  // Every value shown comes from this one reading, also those the handlers
  // run from here read. Without a file, or without a reading, the designed
  // states stand and nothing counts as read: closing then writes what the user
  // changes, and what a file away for a moment still holds stays.
  std::optional<TDialogSettings::THold> reading;
  bool stored = false;
  steps.Run([&] {
    reading.emplace(Settings());
    stored = Settings().Exists();
  });
  if (!stored) {
    // Without a file the saver keeps its own font; a file that could not be
    // read may name another, so the label then names none.
    if (reading) LblFontName->SetCaption(std::string(FontLabelHead) + SaverFontName);
    FinishShowing(steps, unread);
    return;
  }

  steps.Run([&] { CheckBoxHaikei->SetChecked(Settings().ReadBool(SecPicture, "Add", false)); });
  steps.Run([&] { BtnHaikei->SetEnabled(Settings().ReadBool(SecPicture, "Add", false)); });
  steps.Run([&] { ReadPictureList(); });

  steps.Run([&] {
    if (Settings().ReadBool(SecBgm, "Single", false)) {
      RadioGroupBGM->SetItemIndex(0);
      BtnSingle->SetEnabled(true);
    }
  });
  steps.Run([&] {
    if (Settings().ReadBool(SecBgm, "Random", false)) {
      RadioGroupBGM->SetItemIndex(1);
      BtnRandom->SetEnabled(true);
    }
  });
  steps.Run([&] { LblMusicName->SetCaption(MusicLabelHead + ShortText(Settings().ReadString(SecBgm, "Name", ""))); });
  steps.Run(
      [&] { LblRandomFolda->SetCaption(FolderLabelHead + ShortText(Settings().ReadString(SecBgm, "Folda", ""))); });
  steps.Run([&] { ShowStoredFont(); });

  read({CheckBoxYusen, CheckBoxMurukanbel, CheckBoxTirunax}, [&] {
    if (CountAddedWords() == 0) {
      for (TCheckBox* box : {CheckBoxYusen, CheckBoxMurukanbel, CheckBoxTirunax}) {
        box->SetEnabled(false);
        box->SetChecked(false);
      }
    } else {
      CheckBoxYusen->SetChecked(Settings().ReadBool(SecTuika, "Yusen", false));
      for (int i = 0; i < SiblingCount; ++i)
        if (SiblingBox(i)->GetEnabled())
          SiblingBox(i)->SetChecked(Settings().ReadBool(SecTuika, SiblingKeys[i], false));
    }
  });

  read({TrackBarSpeed}, [&] { TrackBarSpeed->SetPosition(Settings().ReadInteger(SecSettei, "Speed", 5)); });
  read({TrackBarWaitTime}, [&] { TrackBarWaitTime->SetPosition(Settings().ReadInteger(SecSettei, "WaitTime", 5)); });
  read({CheckBoxIkisaki}, [&] { CheckBoxIkisaki->SetChecked(Settings().ReadBool(SecSettei, "IkisakiHyoji", true)); });
  read({CheckBoxImiHyoji}, [&] { CheckBoxImiHyoji->SetChecked(Settings().ReadBool(SecSettei, "ImiHyoji", true)); });
  FinishShowing(steps, unread);
}

void TSetteiForm::FinishShowing(TIndependentSteps& Steps, const std::set<TControl*>& Unread) {
  FUnread = Unread;
  FOperated.clear();
  Steps.RaiseFirst();
}

bool TSetteiForm::StoredValueStands(TControl* Control, const char* Section, const char* Ident, bool Readable) {
  if (!FUnread.count(Control) || FOperated.count(Control)) return false;
  return !Readable || Settings().ValueExists(Section, Ident);
}

void TSetteiForm::ReadPictureList() {
  // Only keys that stand in the file are listed: a damaged Count would
  // otherwise fill the list, and the file on the picker's closing, with blanks.
  const int32_t count = std::min(Settings().ReadInteger(SecPicture, "Count", 0), MaxUserPictures);
  const std::vector<std::string> keyList = Settings().ReadSection(SecPicture);
  const std::unordered_set<std::string> keys(keyList.begin(), keyList.end());
  std::vector<std::string> paths;
  for (int32_t k = 0; k < count; ++k) {
    const std::string key = std::to_string(k + 3);
    if (keys.count(key)) paths.push_back(Settings().ReadString(SecPicture, key, ""));
  }
  TListBox* list = PictureSelectForm->ListBox1;
  for (size_t k = 0; k < paths.size(); ++k) list->Put(int(k), paths[k]);
  FPicturesRead = true;
}

// The picker writes its whole list when it closes: a list the showing could
// not read is read first, whole from one reading, or the stored one would be
// replaced by an empty or a partial one. The picker writes past a reading the
// showing holds; the showing opens it only where that reading holds no list,
// and takes the list the picker leaves as it stands.
void TSetteiForm::ShowPicker() {
  if (!FPicturesRead) {
    TDialogSettings::THold reading(Settings());
    ReadPictureList();
  }
  PictureSelectForm->ShowModal();
}

// Both files are read before the label changes, so a reading that fails leaves
// it as it was; a style byte that cannot be read is not taken for "no style".
void TSetteiForm::ShowStoredFont() {
  const std::string name = Settings().ReadString(SecFont, "Name", SaverFontName);
  const bool installed = IsInstalledFont(name);
  TFontStyles style = FontLabelStyle;
  const std::string styleFile = DataPath(FontStyleFileName);
  if (installed && FileExists(styleFile)) {
    TFileStream file(styleFile, fmOpenRead);
    uint8_t first = 0;
    if (file.GetSize() > 0) file.ReadBuffer(&first, 1);
    style = first;
  }
  LblFontName->SetCaption(FontLabelHead + (installed ? name + " " : std::string(SaverFontName)));
  LblFontName->Font().SetName(installed ? name : std::string(SaverFontName));
  LblFontName->Font().SetStyle(style);
}

// A cancelled or failed choice must not leave the group showing a music mode
// the file does not hold: the group goes back to the stored one, and its
// handler only sets the buttons for it.
void TSetteiForm::ShowStoredBgm() {
  int item = FBgmChoice;
  std::optional<std::string> name, folder;
  try {
    TDialogSettings::THold reading(Settings());
    item = Settings().ReadBool(SecBgm, "Single", false) ? 0 : Settings().ReadBool(SecBgm, "Random", false) ? 1 : 2;
    name = Settings().ReadString(SecBgm, "Name", "");
    folder = Settings().ReadString(SecBgm, "Folda", "");
  } catch (...) {
    // Unreadable too: the choice shown before stands; the caller reports why.
  }
  Mirroring(FShowingStoredBgm, [&] { RadioGroupBGM->SetItemIndex(item); });
  FBgmChoice = item;
  if (name) LblMusicName->SetCaption(MusicLabelHead + ShortText(*name));
  if (folder) LblRandomFolda->SetCaption(FolderLabelHead + ShortText(*folder));
}

void TSetteiForm::StoreTune(const std::string& Path) {
  Settings().WriteString(SecBgm, "Name", Path);
  Settings().WriteBool(SecBgm, "Single", true);
  Settings().WriteBool(SecBgm, "Random", false);
  LblMusicName->SetCaption(MusicLabelHead + ShortText(Path));
}

void TSetteiForm::RadioGroupBGMClick(TObject*) {
  const int item = RadioGroupBGM->GetItemIndex();
  if (item < 0 || item > 2) return;
  BtnSingle->SetEnabled(item == 0);
  BtnRandom->SetEnabled(item == 1);
  if (FShowingStoredBgm) return;
  bool stored = false;
  try {
    stored = StoreBgmChoice(item);
  } catch (...) {
    ShowStoredBgm();
    throw;
  }
  if (stored)
    FBgmChoice = item;
  else
    ShowStoredBgm();
}

bool TSetteiForm::StoreBgmChoice(int Item) {
  switch (Item) {
    // A stored tune or folder put in force is shown, also where the showing
    // could not read it.
    case 0: {
      const std::string name = Settings().ReadString(SecBgm, "Name", "");
      if (name.empty()) {
        if (!OpenDialog1->Execute()) return false;
        StoreTune(OpenDialog1->FileName);
        return true;
      }
      Settings().WriteBool(SecBgm, "Single", true);
      Settings().WriteBool(SecBgm, "Random", false);
      LblMusicName->SetCaption(MusicLabelHead + ShortText(name));
      return true;
    }
    case 1: {
      const std::string folder = Settings().ReadString(SecBgm, "Folda", "");
      if (folder.empty()) return ChooseMidiFolder(NoTuneFromRadioGroup);
      Settings().WriteBool(SecBgm, "Single", false);
      Settings().WriteBool(SecBgm, "Random", true);
      LblRandomFolda->SetCaption(FolderLabelHead + ShortText(folder));
      return true;
    }
    default:
      Settings().WriteBool(SecBgm, "Single", false);
      Settings().WriteBool(SecBgm, "Random", false);
      return true;
  }
}

bool TSetteiForm::ChooseMidiFolder(const std::string& NoTuneMessage) {
  LblKakunin->SetVisible(true);
  bool stored = false;
  try {
    std::string folder;
    if (DialogHost().SelectDirectory(FolderCaption, folder)) {
      MidiFound = 0;
      FindMidiFile(folder);
      if (MidiFound == 0) {
        ShowPlainMessage(NoTuneMessage);
      } else {
        Settings().WriteString(SecBgm, "Folda", folder);
        Settings().WriteBool(SecBgm, "Single", false);
        Settings().WriteBool(SecBgm, "Random", true);
        LblRandomFolda->SetCaption(FolderLabelHead + ShortText(folder));
        stored = true;
      }
    }
  } catch (...) {
    LblKakunin->SetVisible(false);
    throw;
  }
  LblKakunin->SetVisible(false);
  return stored;
}

// The buttons change only what the group already shows; a write of theirs
// that fails may have left another mode in the file, which the group then shows.
void TSetteiForm::BtnSingleClick(TObject*) {
  if (!OpenDialog1->Execute()) return;
  try {
    StoreTune(OpenDialog1->FileName);
  } catch (...) {
    ShowStoredBgm();
    throw;
  }
}

void TSetteiForm::BtnRandomClick(TObject*) {
  try {
    ChooseMidiFolder(NoTuneFromButton);
  } catch (...) {
    ShowStoredBgm();
    throw;
  }
}

void TSetteiForm::FindMidiFile(const std::string& Folder) {
  TTuneFinder Finder(MidiFound);
  ScanMidiFiles(Folder, Finder);
}

void TSetteiForm::BtnFontClick(TObject*) {
  if (!FontDialog1->Execute()) return;
  const TFont& chosen = FontDialog1->Font;
  const std::string shownCaption = LblFontName->GetCaption(), shownName = LblFontName->Font().GetName();
  const TFontStyles shownStyle = LblFontName->Font().GetStyle();
  LblFontName->SetCaption(FontLabelHead + chosen.GetName() + " ");
  LblFontName->Font().SetName(chosen.GetName());
  LblFontName->Font().SetStyle(chosen.GetStyle());
  try {
    StoreFont(chosen.GetName(), uint8_t(chosen.GetStyle() & 0x0F));
  } catch (...) {
    // The label names the font the files hold, or, unreadable, the one it named before.
    try {
      ShowStoredFont();
    } catch (...) {
      LblFontName->SetCaption(shownCaption);
      LblFontName->Font().SetName(shownName);
      LblFontName->Font().SetStyle(shownStyle);
    }
    throw;
  }
}

// The style goes first: the font-style file is a few bytes that can be put
// back whole, where a name that was not in the settings file could not.
void TSetteiForm::StoreFont(const std::string& Name, uint8_t Style) {
  const std::string styleFile = DataPath(FontStyleFileName);
  // What to put back; a file that cannot be read now could not be put back.
  const std::optional<std::string> before = FileBytes(styleFile);
  std::optional<TFileStream> file;
  file.emplace(styleFile, fmCreate);
  try {
    file->WriteBuffer(&Style, 1);
    file.reset();
    Settings().WriteString(SecFont, "Name", Name);
  } catch (Exception& E) {
    file.reset();
    try {
      if (before) {
        TFileStream(styleFile, fmCreate).WriteBuffer(before->data(), int32_t(before->size()));
      } else {
        RemoveFile(styleFile);
      }
    } catch (const Exception& PutBack) {
      E.Message += "\r\r" + PutBack.Message + StyleNotPutBack;
    }
    throw;
  }
}

void TSetteiForm::CheckBoxHaikeiClick(TObject*) {
  const bool checked = CheckBoxHaikei->GetChecked();
  BtnHaikei->SetEnabled(checked);
  if (FShowingStoredAdd) return;
  try {
    Settings().WriteBool(SecPicture, "Add", checked);
  } catch (...) {
    ShowStoredAdd(!checked);
    throw;
  }
  if (checked && Settings().ReadInteger(SecPicture, "Count", 0) == 0) ShowPicker();
}

void TSetteiForm::ShowStoredAdd(bool Before) {
  bool add = Before;
  try {
    add = Settings().ReadBool(SecPicture, "Add", false);
  } catch (...) {
    // Unreadable too: the state before the click stands; the caller reports why.
  }
  Mirroring(FShowingStoredAdd, [&] { CheckBoxHaikei->SetChecked(add); });
  BtnHaikei->SetEnabled(add);
}

void TSetteiForm::BtnHaikeiClick(TObject*) { ShowPicker(); }

void TSetteiForm::BtnHelpClick(TObject*) { DialogHost().ShellOpen(DataPath(ReadMeName)); }

void TSetteiForm::LblURLClick(TObject*) { DialogHost().ShellOpen(LblURL->GetCaption()); }

void TSetteiForm::LblURLMouseMove(TObject*, TShiftState, int, int) { LblURL->Font().SetColor(clPurple); }

void TSetteiForm::FormMouseMove(TObject*, TShiftState, int, int) { LblURL->Font().SetColor(clGreen); }

// Writes back each setting the showing read or the user changed, each step on
// its own as in the showing. A closing that fails is reported and keeps the
// dialog open once, so that the user can close again once the file is free;
// the next closing ends it whatever happens.
void TSetteiForm::FormClose(TObject*, TCloseAction& Action) {
  TIndependentSteps steps;
  std::vector<std::string> unsaved;
  auto store = [&](const std::string& Name, auto Step) {
    if (!steps.Run(Step)) unsaved.push_back(Name);
  };
  if (FCloseQueryError) steps.Run([&] { std::rethrow_exception(std::exchange(FCloseQueryError, nullptr)); });
  // One reading for every key the closing looks at. Without one, each step
  // that needs it fails on its own, and the values nobody read or changed stay.
  std::optional<TDialogSettings::THold> reading;
  try {
    reading.emplace(Settings());
  } catch (...) {
  }
  const bool readable = reading.has_value();
  // The added-idioms file is read once for all the boxes that need it.
  std::optional<bool> anyAdded;
  std::exception_ptr addedError;
  auto added = [&] {
    if (!anyAdded && !addedError) {
      try {
        anyAdded = CountAddedWords() >= 1;
      } catch (...) {
        addedError = std::current_exception();
      }
    }
    if (addedError) std::rethrow_exception(addedError);
    return *anyAdded;
  };
  // A setting is written as an integer, a Boolean as 1 or 0.
  auto storeSetting = [&](const std::string& Name, TControl* Control, const char* Section, const char* Ident,
                          auto Value) {
    store(Name, [&] {
      if (!StoredValueStands(Control, Section, Ident, readable))
        Settings().WriteInteger(Section, Ident, int32_t(Value()));
    });
  };
  // The picker's list as the user left it, where the picker could not store it.
  store(PictureSelectForm->GetCaption(), [&] {
    if (PictureSelectForm->ListUnsaved()) PictureSelectForm->SaveList();
  });
  store(CheckBoxHaikei->GetCaption(), [&] {
    if (!FPicturesRead || PictureSelectForm->ListBox1->Count() != 0) return;
    CheckBoxHaikei->SetChecked(false);
    if (Settings().ValueExists(SecPicture, "Add")) Settings().WriteBool(SecPicture, "Add", false);
  });
  storeSetting(CheckBoxYusen->GetCaption(), CheckBoxYusen, SecTuika, "Yusen",
               [&] { return CheckBoxYusen->GetChecked() && added(); });
  storeSetting(Label1->GetCaption(), TrackBarSpeed, SecSettei, "Speed", [&] { return TrackBarSpeed->GetPosition(); });
  storeSetting(Label4->GetCaption(), TrackBarWaitTime, SecSettei, "WaitTime",
               [&] { return TrackBarWaitTime->GetPosition(); });
  for (int i = 0; i < SiblingCount; ++i)
    storeSetting(SiblingBox(i)->GetCaption(), SiblingBox(i), SecTuika, SiblingKeys[i],
                 [&] { return SiblingBox(i)->GetChecked() && added(); });
  storeSetting(CheckBoxIkisaki->GetCaption(), CheckBoxIkisaki, SecSettei, "IkisakiHyoji",
               [&] { return CheckBoxIkisaki->GetChecked(); });
  storeSetting(CheckBoxImiHyoji->GetCaption(), CheckBoxImiHyoji, SecSettei, "ImiHyoji",
               [&] { return CheckBoxImiHyoji->GetChecked(); });
  if (!steps.Failed()) return;
  if (!std::exchange(FCloseRefused, true)) Action = caNone;
  ReportClosingFailure(steps, unsaved);
}

void TSetteiForm::ReportClosingFailure(TIndependentSteps& Steps, const std::vector<std::string>& Unsaved) {
  try {
    Steps.RaiseFirst();
  } catch (Exception& E) {
    if (!Unsaved.empty()) E.Message += UnsavedHead;
    for (const std::string& name : Unsaved) E.Message += UnsavedItem + name;
    Application->HandleException(this);
  } catch (...) {
    Application->HandleException(this);
  }
}

int32_t TSetteiForm::CountAddedWords() { return int32_t(ReadAddedWords(AddedWordsPath()).size()); }

TCheckBox* TSetteiForm::SiblingBox(int Sibling) const { return Sibling == 0 ? CheckBoxMurukanbel : CheckBoxTirunax; }

void TSetteiForm::BtnTuikaClick(TObject*) {
  BtnTuika->SetEnabled(false);
  EnableSystemClose(GetHandle(), false);
  auto giveBack = [this] {
    FEditorRunning = false;
    EnableSystemClose(GetHandle(), true);
    BtnTuika->SetEnabled(true);
  };
  const std::string file = AddedWordsPath();
  std::string editor = DialogHost().AssociatedProgram(file);
  if (editor.empty()) {
    char windows[WindowsFolderBuffer] = {0};
    GetWindowsDirectoryA(windows, WindowsFolderBuffer);
    editor = std::string(windows) + Notepad;
  }
  // Both paths quoted: blanks in them stay inside their argument.
  std::string commandLine = "\"" + editor + "\" \"" + file + "\"";
  STARTUPINFOA startup = {};
  startup.cb = sizeof startup;
  GetStartupInfoA(&startup);
  PROCESS_INFORMATION process = {};
  if (!CreateProcessA(nullptr, &commandLine[0], nullptr, nullptr, FALSE, CREATE_DEFAULT_ERROR_MODE, nullptr, nullptr,
                      &startup, &process)) {
    ShowPlainMessage(EditorFailed);
    giveBack();
    return;
  }
  {
    TKernelHandle processHandle(process.hProcess), threadHandle(process.hThread);
    FEditorRunning = true;
    // Sleeps until the editor ends or a message arrives, which the dialog
    // handles meanwhile.
    try {
      for (;;) {
        HANDLE waitOn = processHandle.Get();
        const DWORD woke = MsgWaitForMultipleObjects(1, &waitOn, FALSE, INFINITE, QS_ALLINPUT);
        if (woke != WAIT_OBJECT_0 + 1) break;
        Application->ProcessMessages();
      }
    } catch (...) {
      giveBack();
      throw;
    }
  }
  giveBack();

  if (CountAddedWords() >= 1) {
    CheckBoxYusen->SetEnabled(true);
    for (int i = 0; i < SiblingCount; ++i) SiblingBox(i)->SetEnabled(SiblingPresent(ExeDir, SiblingSavers[i]));
  } else {
    for (TCheckBox* box : {CheckBoxYusen, CheckBoxMurukanbel, CheckBoxTirunax}) {
      box->SetEnabled(false);
      box->SetChecked(false);
    }
  }
}

void TSetteiForm::CheckBoxYusenClick(TObject*) {
  if (CheckBoxYusen->GetChecked() && CountAddedWords() == 0) CheckBoxYusen->SetChecked(false);
}

bool TSetteiForm::OfferCopy(int Sibling) {
  const TSiblingSaver& sibling = SiblingSavers[Sibling];
  TCheckBox* box = SiblingBox(Sibling);
  if (!box->GetChecked() || CountAddedWords() < 1 || !FolderExists(ExeDir + sibling.DataFolder) ||
      !FileExists(ExeDir + sibling.ProgramFile))
    return false;
  if (DialogHost().MessageBox(sibling.Question, ConfirmCaption, MB_YESNO | MB_ICONQUESTION) != IDYES) {
    box->SetChecked(false);
    return false;
  }
  // The sibling gets the whole file, however far past the saver's reading limit it goes.
  ReplaceFileContents(ExeDir + sibling.CopyName,
                      SiblingCopyText(ReadAddedText(AddedWordsPath(), SIZE_MAX), sibling.DropHeader));
  return true;
}

void TSetteiForm::OfferCopyFromBox(int Sibling) {
  if (!OfferCopy(Sibling)) return;
  uint32_t age = 0;
  if (FileAge(AddedWordsPath(), age)) AddedFileTime = age;
}

void TSetteiForm::CheckBoxMurukanbelMouseUp(TObject*, TMouseButton, TShiftState, int, int) { OfferCopyFromBox(0); }

void TSetteiForm::CheckBoxTirunaxMouseUp(TObject*, TMouseButton, TShiftState, int, int) { OfferCopyFromBox(1); }

void TSetteiForm::FormCloseQuery(TObject*, bool& CanClose) {
  // Whatever asks for it, a close now would write the settings under the
  // editor and lose what the user changes until it ends.
  if (FEditorRunning) {
    CanClose = false;
    return;
  }
  try {
    uint32_t age = 0;
    if (FileAge(AddedWordsPath(), age) && age != AddedFileTime)
      for (int i = 0; i < SiblingCount; ++i) OfferCopy(i);
  } catch (...) {
    // A copy that failed keeps the dialog open once, as a failed closing
    // does; the closing after it goes on and reports it with its own.
    if (std::exchange(FCloseRefused, true)) {
      FCloseQueryError = std::current_exception();
    } else {
      CanClose = false;
      Application->HandleException(this);
      return;
    }
  }
  CanClose = true;
}
