#include <windows.h>

#include "saver/FolderLister.h"

namespace {
// A find handle, closed once whatever way the listing ends.
class TFindHandle {
public:
  explicit TFindHandle(HANDLE Handle) : FHandle(Handle) {}
  ~TFindHandle() {
    if (FHandle != INVALID_HANDLE_VALUE) FindClose(FHandle);
  }
  TFindHandle(const TFindHandle&) = delete;
  TFindHandle& operator=(const TFindHandle&) = delete;
  HANDLE Get() const { return FHandle; }

private:
  HANDLE FHandle;
};
}  // namespace

bool ListFolder(const std::string& Folder, std::vector<TFolderEntry>& Entries) {
  WIN32_FIND_DATAA Data{};
  TFindHandle Find(FindFirstFileA((Folder + "*.*").c_str(), &Data));
  if (Find.Get() == INVALID_HANDLE_VALUE) return false;
  do {
    TFolderEntry Entry;
    Entry.Name = Data.cFileName;
    Entry.IsFolder = (Data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
    Entry.IsLink = (Data.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
    Entries.push_back(Entry);
  } while (FindNextFileA(Find.Get(), &Data));
  return true;
}

bool FolderExists(const std::string& Folder) {
  DWORD Attributes = GetFileAttributesA(Folder.c_str());
  return Attributes != INVALID_FILE_ATTRIBUTES && (Attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}
