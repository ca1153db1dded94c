// The settings dialog: shows the settings file's and the font-style file's
// values, writes the music, font and extra-wallpaper choices at once and the
// rest on closing, and edits, counts and shares the added idioms. It keeps no
// copy of the settings: every handler reads the settings file anew and writes
// single keys; what the showing shows comes from one reading of the file.
#pragma once
#include <cstdint>
#include <exception>
#include <set>
#include <string>
#include <vector>

#include "forms/Form.h"
#include "settings/DialogSettings.h"

class TButton;
class TCheckBox;
class TFontDialog;
class TImage;
class TLabel;
class TOpenDialog;
class TRadioGroup;
class TTrackBar;
class TIndependentSteps;

class TSetteiForm : public TForm {
public:
  explicit TSetteiForm(TComponent* AOwner);

  TButton* BtnTuika;
  TButton* BtnHaikei;
  TButton* BtnSingle;
  TButton* BtnRandom;
  TButton* BtnFont;
  TFontDialog* FontDialog1;
  TCheckBox* CheckBoxHaikei;
  TRadioGroup* RadioGroupBGM;
  TOpenDialog* OpenDialog1;
  TLabel* LblKakunin;
  TButton* BtnHelp;
  TImage* Image1;
  TLabel* LblMusicName;
  TLabel* LblRandomFolda;
  TLabel* LblURL;
  TLabel* LblFontName;
  TCheckBox* CheckBoxYusen;
  TTrackBar* TrackBarSpeed;
  TLabel* Label1;
  TLabel* Label2;
  TLabel* Label3;
  TCheckBox* CheckBoxMurukanbel;
  TCheckBox* CheckBoxTirunax;
  TLabel* Label4;
  TTrackBar* TrackBarWaitTime;
  TLabel* Label5;
  TLabel* Label6;
  TCheckBox* CheckBoxIkisaki;
  TCheckBox* CheckBoxImiHyoji;

  void FormCreate(TObject* Sender);
  void FormShow(TObject* Sender);
  void FormClose(TObject* Sender, TCloseAction& Action);
  void FormCloseQuery(TObject* Sender, bool& CanClose);
  void FormMouseMove(TObject* Sender, TShiftState Shift, int X, int Y);
  void RadioGroupBGMClick(TObject* Sender);
  void BtnSingleClick(TObject* Sender);
  void BtnRandomClick(TObject* Sender);
  void BtnFontClick(TObject* Sender);
  void CheckBoxHaikeiClick(TObject* Sender);
  void BtnHaikeiClick(TObject* Sender);
  void BtnHelpClick(TObject* Sender);
  void LblURLClick(TObject* Sender);
  void LblURLMouseMove(TObject* Sender, TShiftState Shift, int X, int Y);
  void BtnTuikaClick(TObject* Sender);
  void CheckBoxYusenClick(TObject* Sender);
  void CheckBoxMurukanbelMouseUp(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
  void CheckBoxTirunaxMouseUp(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);

  // Searches Folder and every folder below it for a ".mid" file; sets
  // MidiFound to 1 when it finds one.
  void FindMidiFile(const std::string& Folder);
  // The records of the added-idioms file that the saver would accept.
  int32_t CountAddedWords();

  // The program's folder with its trailing delimiter; every path is below it.
  std::string ExeDir;
  int32_t MidiFound = 0;
  uint32_t AddedFileTime = 0;

  // The settings file as every handler reads and writes it.
  TDialogSettings& Settings() { return FSettings; }

private:
  std::string DataPath(const std::string& Name) const;
  std::string AddedWordsPath() const;
  // Each of these is true when the choice was stored, false when the user
  // cancelled it or it found nothing to store.
  bool StoreBgmChoice(int Item);
  bool ChooseMidiFolder(const std::string& NoTuneMessage);
  void StoreTune(const std::string& Path);
  // After a music choice that was cancelled or failed: the group, its buttons
  // and the two labels show what the file holds, or, when it cannot be read
  // either, the choice shown before.
  void ShowStoredBgm();
  // The same for the extra-wallpaper switch; Before is its state before the click.
  void ShowStoredAdd(bool Before);
  bool OfferCopy(int Sibling);
  void OfferCopyFromBox(int Sibling);
  TCheckBox* SiblingBox(int Sibling) const;
  void ShowPlainMessage(const std::string& Text);
  void ReadPictureList();
  void ShowPicker();
  void ShowStoredFont();
  // Both halves of a font choice, the name in the settings file and the style
  // in the font-style file, or neither: a half stored is put back when the
  // other fails. Raises the first failure.
  void StoreFont(const std::string& Name, uint8_t Style);
  void FinishShowing(TIndependentSteps& Steps, const std::set<TControl*>& Unread);
  // The setting of Control was not taken from the file and the user has not
  // operated its control: what the file holds stands, and closing writes the
  // shown value only into a file that holds none (as into a new one).
  // Readable says whether the closing could read the file.
  bool StoredValueStands(TControl* Control, const char* Section, const char* Ident, bool Readable);
  // Reports a failed closing once, naming the settings it could not store.
  void ReportClosingFailure(TIndependentSteps& Steps, const std::vector<std::string>& Unsaved);

  TDialogSettings FSettings;
  bool FShowingStoredBgm = false;
  bool FShowingStoredAdd = false;
  // The music choice the group showed last as the stored one.
  int FBgmChoice = 2;
  // The controls whose settings closing writes back that the showing could not read.
  std::set<TControl*> FUnread;
  // Those of them the user has operated since the showing, even back to where they were.
  std::set<TControl*> FOperated;
  // The picker's list holds the stored one; false only after a showing that
  // could not read it.
  bool FPicturesRead = true;
  // The editor of the added idioms runs: the dialog must not close under it.
  bool FEditorRunning = false;
  // A closing has failed once and kept the dialog open; the next one ends it
  // whatever happens, so a file that stays unwritable cannot keep it for ever.
  bool FCloseRefused = false;
  // The offers' failure of a closing that goes on: reported with its own.
  std::exception_ptr FCloseQueryError;
};

extern TSetteiForm* SetteiForm;
