/*
 * Builds a fixed 320 x 80 dialog centred on the screen, holding one label of text and no controls
 * that change or read any setting.
 */
#include "saver/SettingsPlaceholderForm.h"

#include "forms/Label.h"

namespace {
constexpr char PlaceholderCaption[] = "ミネリアペロラント 設定";
constexpr char PlaceholderText[] = "設定画面はまだ用意されていません。";
}  // namespace

TSettingsPlaceholderForm::TSettingsPlaceholderForm(TComponent* AOwner) : TForm(AOwner) {
  SetCaption(PlaceholderCaption);
  BorderStyle = bsDialog;
  Position = poScreenCenter;
  SetClientWidth(320);
  SetClientHeight(80);
  Label1 = new TLabel(this);
  Label1->SetParent(this);
  Label1->SetBounds(24, 30, 280, 20);
  Label1->SetCaption(PlaceholderText);
}
