/*
 * Lists a folder by searching "*.*" below it, reading the folder and reparse-point flags from each
 * found entry's attributes until FindNextFileA returns false.
 */
#include <windows.h>

#include "rtl/FindHandle.h"
#include "saver/FolderLister.h"

bool ListFolder(const std::string& Folder, std::vector<TFolderEntry>& Entries) {
  WIN32_FIND_DATAA Data{};
  TFindHandle Find(FindFirstFileA((Folder + "*.*").c_str(), &Data));
  if (!Find.Valid()) return false;
  do {
    TFolderEntry Entry;
    Entry.Name = Data.cFileName;
    Entry.IsFolder = (Data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
    Entry.IsLink = (Data.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
    Entries.push_back(Entry);
  } while (FindNextFileA(Find.Get(), &Data));
  return true;
}
