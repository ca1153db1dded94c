// Test helper: answers the dialogs' questions from queues set up by the test and
// records what was asked, so the handlers run without a person.
#pragma once
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "forms/DialogHost.h"
#include "forms/FontDialog.h"
#include "forms/OpenDialog.h"

struct TAskedBox {
  std::string Text;
  std::string Caption;
  UINT Flags;
};

class TStubDialogHost : public TDialogHost {
public:
  TStubDialogHost() { SetDialogHost(this); }
  ~TStubDialogHost() override { SetDialogHost(nullptr); }

  // Each open dialog takes the next answer; none or nullopt is a cancel.
  std::deque<std::optional<std::vector<std::string>>> OpenAnswers;
  std::deque<std::optional<std::string>> FolderAnswers;
  std::optional<TFont> FontAnswer;
  // Each box takes the next answer; none left answers IDOK (a plain box) or IDNO.
  std::deque<int> BoxAnswers;
  std::string Associated;

  std::vector<std::string> OpenTitles;
  std::vector<std::string> FolderCaptions;
  std::vector<TAskedBox> Boxes;
  std::vector<std::string> Opened;

  bool ExecuteOpen(TOpenDialog& Dialog) override {
    OpenTitles.push_back(Dialog.Title);
    std::optional<std::vector<std::string>> answer;
    if (!OpenAnswers.empty()) {
      answer = OpenAnswers.front();
      OpenAnswers.pop_front();
    }
    if (!answer || answer->empty()) return false;
    Dialog.Files = *answer;
    Dialog.FileName = answer->front();
    return true;
  }
  bool ExecuteFont(TFontDialog& Dialog) override {
    if (!FontAnswer) return false;
    Dialog.Font = *FontAnswer;
    return true;
  }
  bool SelectDirectory(const std::string& Caption, std::string& Folder) override {
    FolderCaptions.push_back(Caption);
    std::optional<std::string> answer;
    if (!FolderAnswers.empty()) {
      answer = FolderAnswers.front();
      FolderAnswers.pop_front();
    }
    if (!answer) return false;
    Folder = *answer;
    return true;
  }
  int MessageBox(const std::string& Text, const std::string& Caption, UINT Flags) override {
    Boxes.push_back({Text, Caption, Flags});
    if (!BoxAnswers.empty()) {
      const int answer = BoxAnswers.front();
      BoxAnswers.pop_front();
      return answer;
    }
    return (Flags & MB_TYPEMASK) == MB_OK ? IDOK : IDNO;
  }
  void ShellOpen(const std::string& Target) override { Opened.push_back(Target); }
  std::string AssociatedProgram(const std::string&) override { return Associated; }
};
