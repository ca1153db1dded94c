// The installer's one window: a greeting and two buttons, install and cancel.
#pragma once
#include <string>

#include "forms/Button.h"
#include "forms/Form.h"
#include "forms/Label.h"

class TForm1 : public TForm {
public:
  explicit TForm1(TComponent* AOwner);

  TLabel* Label1;
  TButton* ButtonInst;
  TButton* ButtonCancel;

  void FormCreate(TObject* Sender);
  void ButtonInstClick(TObject* Sender);
  void ButtonCancelClick(TObject* Sender);

private:
  std::string SetupFolder;  // the installer's own folder, the source of every copy
};

extern TForm1* Form1;
// The application title, also the caption of the installer's message boxes.
extern const char* const kInstallerTitle;
