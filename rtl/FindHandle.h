// Owner of one directory search handle (FindFirstFile), closed once by its holder.
#pragma once
#include <windows.h>

class TFindHandle {
public:
  explicit TFindHandle(HANDLE Search) : FSearch(Search) {}
  ~TFindHandle() {
    if (Valid()) FindClose(FSearch);
  }
  TFindHandle(const TFindHandle&) = delete;
  TFindHandle& operator=(const TFindHandle&) = delete;
  bool Valid() const { return FSearch != INVALID_HANDLE_VALUE; }
  HANDLE Get() const { return FSearch; }

private:
  HANDLE FSearch;
};
