// The wallpaper picker: the list of the user's own pictures, added through a
// picture-open dialog, previewed and removed, and written whole into the
// settings file each time the picker is closed. The settings dialog fills the
// list and shows the picker modally.
#pragma once
#include <string>

#include "forms/Form.h"

class TButton;
class TImage;
class TLabel;
class TListBox;
class TOpenPictureDialog;

class TPictureSelectForm : public TForm {
public:
  explicit TPictureSelectForm(TComponent* AOwner);

  TButton* BtnSansho;
  TLabel* Label1;
  TOpenPictureDialog* OpenPictureDialog1;
  TListBox* ListBox1;
  TButton* BtnDel;
  TImage* Image1;

  void FormCreate(TObject* Sender);
  void FormShow(TObject* Sender);
  void FormClose(TObject* Sender, TCloseAction& Action);
  void BtnSanshoClick(TObject* Sender);
  void ListBox1Click(TObject* Sender);
  void BtnDelClick(TObject* Sender);

  std::string ExeDir;

  // Writes the whole list into the settings file; raises when it cannot.
  void SaveList();
  // The list the user left has not reached the file: a closing could not
  // write it, and the settings dialog's closing is to try again.
  bool ListUnsaved() const { return FListUnsaved; }

private:
  // A closing of this showing has failed once and kept the picker open.
  bool FCloseRefused = false;
  bool FListUnsaved = false;
};

extern TPictureSelectForm* PictureSelectForm;
