// Drives the installer from outside as a user would, for the end-to-end test.
//   installer_driver press <installer.exe> <result file> <button caption>
//     starts the installer, waits for its window, presses the named button,
//     answers every message box and writes each box's caption and text (UTF-8,
//     line breaks as '|') and the installer's exit code to the result file.
//   installer_driver record <argument>
//     stands in for the program that opens ".txt" files: it appends its
//     argument to "opened.log" beside itself.
#include <windows.h>

#include <cstdio>
#include <string>

#include "tests/forms/MessageBoxWatcher.h"

namespace {
const char* const kInstallerTitle = "ミネリアペロラントのインストール";

std::string Convert(const std::string& Text, UINT From, UINT To) {
  std::wstring wide(Text.size() + 1, L'\0');
  wide.resize(MultiByteToWideChar(From, 0, Text.c_str(), -1, &wide[0], static_cast<int>(wide.size())));
  std::string out(wide.size() * 4 + 1, '\0');
  out.resize(WideCharToMultiByte(To, 0, wide.c_str(), -1, &out[0], static_cast<int>(out.size()), nullptr, nullptr));
  if (!out.empty() && out.back() == '\0') out.pop_back();
  return out;
}

std::string ForResult(std::string Text) {
  Text = Convert(Text, CP_ACP, CP_UTF8);
  for (char& c : Text)
    if (c == '\r' || c == '\n') c = '|';
  return Text;
}

struct TSearch {
  DWORD ProcessId;
  const char* Button;
  HWND Found;   // the installer's form
  HWND FoundButton;
};

BOOL CALLBACK FindInstallerWindow(HWND Window, LPARAM Search) noexcept {
  auto* search = reinterpret_cast<TSearch*>(Search);
  DWORD pid = 0;
  GetWindowThreadProcessId(Window, &pid);
  char caption[256] = {0};
  GetWindowTextA(Window, caption, sizeof caption);
  // The application's own window may carry the same title: the form is the one
  // holding the button.
  if (pid == search->ProcessId && IsWindowVisible(Window) && std::string(caption) == kInstallerTitle) {
    search->Found = Window;
    search->FoundButton = FindWindowExA(Window, nullptr, "Button", search->Button);
    if (search->FoundButton) return FALSE;
  }
  return TRUE;
}

int Record(const std::string& Argument) {
  char path[MAX_PATH] = {0};
  GetModuleFileNameA(nullptr, path, MAX_PATH);
  std::string log(path);
  log = log.substr(0, log.find_last_of('\\') + 1) + "opened.log";
  if (FILE* f = std::fopen(log.c_str(), "ab")) {
    std::fprintf(f, "%s\n", Convert(Argument, CP_ACP, CP_UTF8).c_str());
    std::fclose(f);
  }
  return 0;
}

int Press(const std::string& Installer, const std::string& ResultFile, const std::string& Button) {
  FILE* result = std::fopen(ResultFile.c_str(), "wb");
  if (!result) return 3;
  STARTUPINFOA startup = {};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process = {};
  std::string command = "\"" + Installer + "\"";
  if (!CreateProcessA(Installer.c_str(), &command[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                      &process)) {
    std::fprintf(result, "start failed %lu\n", GetLastError());
    std::fclose(result);
    return 3;
  }
  TMessageBoxWatcher watcher(process.dwProcessId);
  TSearch search{process.dwProcessId, Button.c_str(), nullptr, nullptr};
  // The form's window appears before its buttons do: wait for the button itself.
  // Wine hands the Unix arguments over already in the ANSI code page.
  for (int i = 0; i < 600 && !search.FoundButton; ++i) {
    EnumWindows(FindInstallerWindow, reinterpret_cast<LPARAM>(&search));
    if (!search.FoundButton) Sleep(100);
  }
  HWND button = search.FoundButton;
  int status = 0;
  if (!search.Found) {
    std::fprintf(result, "no installer window\n");
    status = 2;
  } else {
    if (!button) {
      std::fprintf(result, "no button\n");
      status = 2;
    } else {
      PostMessageA(button, BM_CLICK, 0, 0);
    }
  }
  if (WaitForSingleObject(process.hProcess, 60000) != WAIT_OBJECT_0) {
    std::fprintf(result, "installer did not end\n");
    TerminateProcess(process.hProcess, 9);
    status = 2;
  }
  for (const TSeenBox& box : watcher.Seen())
    std::fprintf(result, "box %s: %s\n", ForResult(box.Caption).c_str(), ForResult(box.Text).c_str());
  DWORD code = 0;
  GetExitCodeProcess(process.hProcess, &code);
  std::fprintf(result, "exit %lu\n", code);
  std::fclose(result);
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  return status;
}
}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && std::string(argv[1]) == "record") return Record(argv[2]);
  if (argc == 5 && std::string(argv[1]) == "press") return Press(argv[2], argv[3], argv[4]);
  std::fprintf(stderr, "usage: installer_driver press <installer> <result> <button> | record <argument>\n");
  return 1;
}
