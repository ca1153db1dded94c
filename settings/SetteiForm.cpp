#include "settings/SetteiForm.h"

#include <windows.h>

#include <algorithm>
#include <iterator>
#include <optional>
#include <set>
#include <unordered_set>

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
#include "rtl/FileExists.h"
#include "rtl/FileStream.h"
#include "rtl/IniFile.h"
#include "rtl/ProgramFolder.h"
#include "rtl/ScreenFonts.h"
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
#include "settings/KernelHandle.h"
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

TSetteiForm::TSetteiForm(TComponent* AOwner) : TForm(AOwner) {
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
}

std::string TSetteiForm::DataPath(const std::string& Name) const { return DataFolderOf(ExeDir) + Name; }
TIniFile TSetteiForm::Settings() const { return TIniFile(DataPath(SettingsFileName)); }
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
  // Without a file there is nothing stored to lose: the designed states stand
  // for every setting. A file that cannot be read answers every key with its
  // default: then nothing is taken as read.
  bool stored = false;
  const bool readable = steps.Run([&] {
    stored = FileExists(DataPath(SettingsFileName));
    if (stored) Settings().CheckReadable();
  });
  if (!stored || !readable) {
    LblFontName->SetCaption(std::string(FontLabelHead) + SaverFontName);
    if (!stored) {
      unread.clear();
      FPicturesRead = true;
    }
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
  FUnreadShown.clear();
  for (TControl* control : Unread) FUnreadShown[control] = ShownValue(control);
  Steps.RaiseFirst();
}

int TSetteiForm::ShownValue(TControl* Control) {
  if (auto* box = dynamic_cast<TCheckBox*>(Control)) return box->GetChecked() ? 1 : 0;
  return static_cast<TTrackBar*>(Control)->GetPosition();
}

bool TSetteiForm::StoredValueStands(TControl* Control) {
  const auto shown = FUnreadShown.find(Control);
  return shown != FUnreadShown.end() && shown->second == ShownValue(Control);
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
// not read is read first, or the stored one would be replaced by an empty one.
void TSetteiForm::ShowPicker() {
  if (!FPicturesRead) {
    Settings().CheckReadable();
    ReadPictureList();
  }
  PictureSelectForm->ShowModal();
}

void TSetteiForm::ShowStoredFont() {
  const std::string name = Settings().ReadString(SecFont, "Name", SaverFontName);
  if (!IsInstalledFont(name)) {
    LblFontName->SetCaption(std::string(FontLabelHead) + SaverFontName);
    return;
  }
  LblFontName->SetCaption(FontLabelHead + name + " ");
  LblFontName->Font().SetName(name);
  const std::string styleFile = DataPath(FontStyleFileName);
  if (FileExists(styleFile)) {
    uint8_t style = 0;
    TFileStream file(styleFile, fmOpenRead);
    file.Read(&style, 1);
    LblFontName->Font().SetStyle(style);
  }
}

// A cancelled or failed choice must not leave the group showing a music mode
// the file does not hold: the group goes back to the stored one, and its
// handler only sets the buttons for it.
void TSetteiForm::ShowStoredBgmChoice() {
  const int stored = Settings().ReadBool(SecBgm, "Single", false)   ? 0
                     : Settings().ReadBool(SecBgm, "Random", false) ? 1
                                                                    : 2;
  FShowingStoredBgm = true;
  try {
    RadioGroupBGM->SetItemIndex(stored);
  } catch (...) {
    FShowingStoredBgm = false;
    throw;
  }
  FShowingStoredBgm = false;
}

void TSetteiForm::StoreTune(const std::string& Path) {
  Settings().WriteString(SecBgm, "Name", Path);
  Settings().WriteBool(SecBgm, "Single", true);
  Settings().WriteBool(SecBgm, "Random", false);
  LblMusicName->SetCaption(MusicLabelHead + ShortText(Path));
}

void TSetteiForm::RadioGroupBGMClick(TObject*) {
  switch (RadioGroupBGM->GetItemIndex()) {
    case 0:
      BtnSingle->SetEnabled(true);
      BtnRandom->SetEnabled(false);
      if (FShowingStoredBgm) return;
      if (!Settings().ReadString(SecBgm, "Name", "").empty()) {
        Settings().WriteBool(SecBgm, "Single", true);
        Settings().WriteBool(SecBgm, "Random", false);
      } else if (OpenDialog1->Execute()) {
        StoreTune(OpenDialog1->FileName);
      } else {
        ShowStoredBgmChoice();
      }
      return;
    case 1:
      BtnRandom->SetEnabled(true);
      BtnSingle->SetEnabled(false);
      if (FShowingStoredBgm) return;
      if (!Settings().ReadString(SecBgm, "Folda", "").empty()) {
        Settings().WriteBool(SecBgm, "Single", false);
        Settings().WriteBool(SecBgm, "Random", true);
      } else {
        ChooseMidiFolder(NoTuneFromRadioGroup, true);
      }
      return;
    case 2:
      BtnSingle->SetEnabled(false);
      BtnRandom->SetEnabled(false);
      if (FShowingStoredBgm) return;
      Settings().WriteBool(SecBgm, "Single", false);
      Settings().WriteBool(SecBgm, "Random", false);
      return;
    default:
      return;
  }
}

void TSetteiForm::ChooseMidiFolder(const std::string& NoTuneMessage, bool FromRadioGroup) {
  LblKakunin->SetVisible(true);
  try {
    std::string folder;
    bool stored = false;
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
    if (!stored && FromRadioGroup) ShowStoredBgmChoice();
  } catch (...) {
    LblKakunin->SetVisible(false);
    throw;
  }
  LblKakunin->SetVisible(false);
}

void TSetteiForm::BtnSingleClick(TObject*) {
  if (OpenDialog1->Execute()) StoreTune(OpenDialog1->FileName);
}

void TSetteiForm::BtnRandomClick(TObject*) { ChooseMidiFolder(NoTuneFromButton, false); }

void TSetteiForm::FindMidiFile(const std::string& Folder) {
  TTuneFinder Finder(MidiFound);
  ScanMidiFiles(Folder, Finder);
}

void TSetteiForm::BtnFontClick(TObject*) {
  if (!FontDialog1->Execute()) return;
  const TFont& chosen = FontDialog1->Font;
  LblFontName->SetCaption(FontLabelHead + chosen.GetName() + " ");
  LblFontName->Font().SetName(chosen.GetName());
  LblFontName->Font().SetStyle(chosen.GetStyle());
  Settings().WriteString(SecFont, "Name", chosen.GetName());
  const uint8_t style = uint8_t(chosen.GetStyle() & 0x0F);
  TFileStream file(DataPath(FontStyleFileName), fmCreate);
  file.WriteBuffer(&style, 1);
}

void TSetteiForm::CheckBoxHaikeiClick(TObject*) {
  if (CheckBoxHaikei->GetChecked()) {
    BtnHaikei->SetEnabled(true);
    Settings().WriteBool(SecPicture, "Add", true);
    if (Settings().ReadInteger(SecPicture, "Count", 0) == 0) ShowPicker();
  } else {
    BtnHaikei->SetEnabled(false);
    Settings().WriteBool(SecPicture, "Add", false);
  }
}

void TSetteiForm::BtnHaikeiClick(TObject*) { ShowPicker(); }

void TSetteiForm::BtnHelpClick(TObject*) { DialogHost().ShellOpen(DataPath(ReadMeName)); }

void TSetteiForm::LblURLClick(TObject*) { DialogHost().ShellOpen(LblURL->GetCaption()); }

void TSetteiForm::LblURLMouseMove(TObject*, TShiftState, int, int) { LblURL->Font().SetColor(clPurple); }

void TSetteiForm::FormMouseMove(TObject*, TShiftState, int, int) { LblURL->Font().SetColor(clGreen); }

// Writes back each setting the showing read or the user changed, each step on
// its own as in the showing; a setting that could not be read stays in the
// file as it was.
void TSetteiForm::FormClose(TObject*, TCloseAction&) {
  TIndependentSteps steps;
  // The added-idioms file is read once for all the boxes that need it.
  std::optional<bool> anyAdded;
  auto added = [&] {
    if (!anyAdded) anyAdded = CountAddedWords() >= 1;
    return *anyAdded;
  };
  steps.Run([&] {
    if (!FPicturesRead || PictureSelectForm->ListBox1->Count() != 0) return;
    CheckBoxHaikei->SetChecked(false);
    if (Settings().ValueExists(SecPicture, "Add")) Settings().WriteBool(SecPicture, "Add", false);
  });
  steps.Run([&] {
    if (!StoredValueStands(CheckBoxYusen))
      Settings().WriteBool(SecTuika, "Yusen", CheckBoxYusen->GetChecked() && added());
  });
  steps.Run([&] {
    if (!StoredValueStands(TrackBarSpeed)) Settings().WriteInteger(SecSettei, "Speed", TrackBarSpeed->GetPosition());
  });
  steps.Run([&] {
    if (!StoredValueStands(TrackBarWaitTime))
      Settings().WriteInteger(SecSettei, "WaitTime", TrackBarWaitTime->GetPosition());
  });
  for (int i = 0; i < SiblingCount; ++i)
    steps.Run([&] {
      if (!StoredValueStands(SiblingBox(i)))
        Settings().WriteBool(SecTuika, SiblingKeys[i], SiblingBox(i)->GetChecked() && added());
    });
  steps.Run([&] {
    if (!StoredValueStands(CheckBoxIkisaki))
      Settings().WriteBool(SecSettei, "IkisakiHyoji", CheckBoxIkisaki->GetChecked());
  });
  steps.Run([&] {
    if (!StoredValueStands(CheckBoxImiHyoji))
      Settings().WriteBool(SecSettei, "ImiHyoji", CheckBoxImiHyoji->GetChecked());
  });
  steps.RaiseFirst();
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
  uint32_t age = 0;
  if (FileAge(AddedWordsPath(), age) && age != AddedFileTime)
    for (int i = 0; i < SiblingCount; ++i) OfferCopy(i);
  CanClose = true;
}
