// Test helper: a fresh program folder with its data folder below the system's
// temporary folder, files written byte for byte, and the settings file's keys.
#pragma once
#include <windows.h>

#include <fstream>
#include <iterator>
#include <string>

#include "rtl/IniFile.h"

// Each instance owns one folder tree and deletes it when destroyed.
class TSettingsFolder {
public:
  TSettingsFolder() {
    char temp[MAX_PATH] = {0};
    GetTempPathA(MAX_PATH, temp);
    // Counts instances within the process, so two folders made in one process get different names.
    static int serial = 0;
    Dir = std::string(temp) + "pxsettings" + std::to_string(GetCurrentProcessId()) + "_" + std::to_string(++serial) +
          "\\";
    CreateDirectoryA(Dir.c_str(), nullptr);
    // The data folder is made below Dir, after Dir itself, since CreateDirectoryA creates one
    // level.
    CreateDirectoryA(Data().c_str(), nullptr);
  }
  ~TSettingsFolder() { Remove(Dir); }

  std::string Data() const { return Dir + "PelloranthScrData\\"; }
  std::string Ini() const { return Data() + "Settei.ini"; }
  std::string Added() const { return Data() + "追加問題.txt"; }

  // Binary mode keeps "\r\n" and other bytes exactly as given.
  static void Write(const std::string& Path, const std::string& Bytes) {
    std::ofstream(Path, std::ios::binary) << Bytes;
  }
  static std::string Read(const std::string& Path) {
    std::ifstream in(Path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  static bool Exists(const std::string& Path) { return GetFileAttributesA(Path.c_str()) != INVALID_FILE_ATTRIBUTES; }
  // The key's text, or "-" when it is not in the file.
  std::string Key(const char* Section, const std::string& Ident) const {
    TIniFile ini(Ini());
    // Checks existence first, because ReadString alone cannot tell an absent key from an empty
    // value.
    return ini.ValueExists(Section, Ident) ? ini.ReadString(Section, Ident, "") : "-";
  }

  std::string Dir;

private:
  // Folder must end in a backslash, since names are appended to it directly.
  static void Remove(const std::string& Folder) {
    WIN32_FIND_DATAA entry;
    HANDLE search = FindFirstFileA((Folder + "*").c_str(), &entry);
    if (search != INVALID_HANDLE_VALUE) {
      do {
        const std::string name = entry.cFileName;
        if (name == "." || name == "..") continue;
        if (entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
          Remove(Folder + name + "\\");
        else
          DeleteFileA((Folder + name).c_str());
      } while (FindNextFileA(search, &entry));
      FindClose(search);
    }
    // Runs after the contents are deleted, because RemoveDirectoryA only removes an empty folder.
    RemoveDirectoryA(Folder.c_str());
  }
};
