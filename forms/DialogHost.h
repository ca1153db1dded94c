// The modal dialogs and shell calls of the form layer behind one interface: the
// common file, folder and font dialogs, message boxes, opening a document or
// address and finding the program a document opens with. The program uses the
// system's; a test installs its own host that answers without a person.
#pragma once
#include <windows.h>

#include <string>

class TOpenDialog;
class TFontDialog;

class TDialogHost {
public:
  virtual ~TDialogHost() = default;
  // True and the dialog's FileName and Files filled when the user chose.
  virtual bool ExecuteOpen(TOpenDialog& Dialog) = 0;
  // True and the dialog's Font set to the choice.
  virtual bool ExecuteFont(TFontDialog& Dialog) = 0;
  // A folder of the file system below the desktop; true and Folder set when chosen.
  virtual bool SelectDirectory(const std::string& Caption, std::string& Folder) = 0;
  // A message box owned by the program's active window; returns the button's ID.
  virtual int MessageBox(const std::string& Text, const std::string& Caption, UINT Flags) = 0;
  // Opens a document or address with the program the desktop associates with
  // it; the result is not reported.
  virtual void ShellOpen(const std::string& Target) = 0;
  // The program the desktop opens Document with; empty when there is none.
  virtual std::string AssociatedProgram(const std::string& Document) = 0;
};

TDialogHost& DialogHost();
// Host null puts the system's dialogs back.
void SetDialogHost(TDialogHost* Host);
