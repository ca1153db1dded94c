// The system's dialogs and shell: the common dialogs, MessageBoxA through the
// application, ShellExecuteA and FindExecutableA.
#pragma once
#include "forms/DialogHost.h"

class TSystemDialogHost : public TDialogHost {
public:
  bool ExecuteOpen(TOpenDialog& Dialog) override;
  bool ExecuteFont(TFontDialog& Dialog) override;
  bool SelectDirectory(const std::string& Caption, std::string& Folder) override;
  int MessageBox(const std::string& Text, const std::string& Caption, UINT Flags) override;
  void ShellOpen(const std::string& Target) override;
  std::string AssociatedProgram(const std::string& Document) override;
};
