/*
 * The installer's window, built in code. The constructor lays out a label and two buttons and
 * wires up their events. FormCreate records the installer's own folder and shows the greeting. The
 * install button runs InstallSaver from that folder into the Windows folder, reports the outcome
 * and closes the window. SetupFolder must end in a delimiter, because file names are appended to
 * it directly.
 */
#include "installer/Form1.h"

#include <windows.h>

#include <shellapi.h>

#include "forms/Application.h"
#include "forms/ShowMessage.h"
#include "installer/FileSystem.h"
#include "installer/Installation.h"

TForm1* Form1 = nullptr;
const char* const kInstallerTitle = "ミネリアペロラントのインストール";

namespace {
const char* const kFontName = "ＭＳ Ｐゴシック";
const char* const kGreeting =
    "ミネリアペロラントのインストールを開始します。\r「インストール」ボタンを押してください。";
const char* const kInstalled =
    "ミネリアペロラントをインストールしました。\r"
    "「コントロールパネル」－「画面」－「スクリーンセーバー」で\r"
    "「ミネリアペロラント」 を設定してください。";
const char* const kFailed = "ミネリアペロラントのインストールに失敗しました。";
const char* const kReadMe = "ReadMe.txt";

void DescribeFont(TFont& Font, int Height, TColor Color, TFontStyles Style = 0) {
  Font.SetName(kFontName);
  Font.SetHeight(Height);
  Font.SetColor(Color);
  Font.SetStyle(Style);
  // The Shift-JIS charset makes the code page 932 captions draw correctly.
  Font.SetCharset(SHIFTJIS_CHARSET);
}
}  // namespace

TForm1::TForm1(TComponent* AOwner) : TForm(AOwner) {
  Name = "Form1";
  SetCaption(kInstallerTitle);
  BorderStyle = bsSingle;
  BorderIcons = biSystemMenu | biMinimize;
  SetClientWidth(337);
  SetClientHeight(122);
  SetColor(clBlue);
  Position = poDesktopCenter;
  DescribeFont(Font(), -12, clBlue);
  OnCreate = [this](TObject* Sender) { FormCreate(Sender); };

  Label1 = new TLabel(this);
  Label1->Name = "Label1";
  DescribeFont(Label1->Font(), -16, clWhite);
  Label1->SetParent(this);
  // Moves the label but keeps its current size.
  Label1->SetBounds(8, 16, Label1->GetWidth(), Label1->GetHeight());
  Label1->SetCaption("Label1");

  ButtonInst = new TButton(this);
  ButtonInst->Name = "ButtonInst";
  DescribeFont(ButtonInst->Font(), -13, clGreen, fsBold);
  ButtonInst->SetParent(this);
  ButtonInst->SetBounds(48, 72, 81, 33);
  ButtonInst->SetCaption("インストール");
  ButtonInst->SetTabOrder(0);
  ButtonInst->OnClick = [this](TObject* Sender) { ButtonInstClick(Sender); };

  ButtonCancel = new TButton(this);
  ButtonCancel->Name = "ButtonCancel";
  // The cancel button takes the install button's bold green font.
  ButtonCancel->SetFont(ButtonInst->Font());
  ButtonCancel->SetParent(this);
  ButtonCancel->SetBounds(160, 72, 81, 33);
  ButtonCancel->SetCaption("キャンセル");
  ButtonCancel->SetTabOrder(1);
  // Esc cancels, as in every dialog with a cancel button.
  ButtonCancel->Cancel = true;
  ButtonCancel->OnClick = [this](TObject* Sender) { ButtonCancelClick(Sender); };
}

void TForm1::FormCreate(TObject*) {
  // The folder of the running executable, with a delimiter added so that SetupFolder plus a file
  // name forms a path.
  SetupFolder = IncludeTrailingPathDelimiter(ExtractFileDir(Application->ExeName()));
  Label1->SetCaption(kGreeting);
}

void TForm1::ButtonCancelClick(TObject*) { Form1->Close(); }

// A failure names what is missing, one line each, after the failure message.
void TForm1::ButtonInstClick(TObject*) {
  std::string winDir;
  // Without a Windows folder nothing is installed, rather than into a root.
  const bool haveWindowsFolder = WindowsFolder(winDir);
  const TInstallOutcome outcome = haveWindowsFolder ? InstallSaver(SetupFolder, winDir) : TInstallOutcome{};
  // haveWindowsFolder is tested again because an empty outcome would count as success. With no
  // Windows folder, the failure message lists nothing after it.
  if (haveWindowsFolder && outcome.Succeeded()) {
    ShowMessage(kInstalled);
    // Opens the read-me from the installer's folder with its associated program. The result is not
    // checked.
    ShellExecuteA(nullptr, nullptr, (SetupFolder + kReadMe).c_str(), nullptr, nullptr, SW_SHOWNORMAL);
  } else {
    std::string message = kFailed;
    for (const std::string& name : outcome.Failed) message += "\r" + name;
    ShowMessage(message);
  }
  Form1->Close();
}
