// Test helper: the settings dialog and the wallpaper picker created as the
// start-up creates them, over a fresh program folder, with the dialogs stubbed.
#pragma once
#include <gtest/gtest.h>

#include <string>

#include "forms/Application.h"
#include "settings/PictureSelectForm.h"
#include "settings/SetteiForm.h"
#include "tests/settings/SettingsFolder.h"
#include "tests/settings/StubDialogHost.h"

class SettingsFixture : public ::testing::Test {
protected:
  void SetUp() override {
    Application->Initialize();
    Application->SetTitle("ミネリアペロラント");
    Application->OnException = [this](TObject*, const std::exception& E) { Reported.push_back(E.what()); };
    Application->CreateForm(SetteiForm);
    Application->CreateForm(PictureSelectForm);
    SetteiForm->ExeDir = Folder.Dir;
    PictureSelectForm->ExeDir = Folder.Dir;
  }
  void TearDown() override {
    Application->ShowMainForm = false;
    Application->Terminate();
    Application->Run();
    Application->OnException = nullptr;
    SetteiForm = nullptr;
    PictureSelectForm = nullptr;
  }
  // Closing as the window's close command does, without the window.
  void CloseDialog() {
    bool canClose = false;
    SetteiForm->FormCloseQuery(SetteiForm, canClose);
    EXPECT_TRUE(canClose);
    TCloseAction action = caHide;
    SetteiForm->FormClose(SetteiForm, action);
  }
  // An added-idioms file: the 15 header lines, then the given records' lines.
  static std::string AddedText(const std::string& Records, const char* Eol = "\r\n") {
    std::string text;
    for (int i = 1; i <= 15; ++i) text += "header " + std::to_string(i) + Eol;
    return text + Records;
  }
  static std::string Record(const char* Eol = "\r\n") {
    return std::string("一期一会") + Eol + "一生に一度の出会い" + Eol + "いちごいちえ" + Eol;
  }
  void MakeSibling(int Index) {
    const char* program[] = {"むるかんぽセーバー.scr", "てぃるなセーバー.scr"};
    const char* data[] = {"MurukanbelData", "TirunaxScrData"};
    TSettingsFolder::Write(Folder.Dir + program[Index], "MZ");
    CreateDirectoryA((Folder.Dir + data[Index]).c_str(), nullptr);
  }

  TSettingsFolder Folder;
  TStubDialogHost Host;
  std::vector<std::string> Reported;
};
