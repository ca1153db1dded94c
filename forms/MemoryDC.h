// Owner of a memory device context with one bitmap selected into it: the
// bitmap is put back out and the context deleted once, by its holder.
#pragma once
#include <windows.h>

class TMemoryDC {
public:
  // Compatible with Like (the screen when null); Bitmap is selected at once.
  TMemoryDC(HDC Like, HGDIOBJ Bitmap) : FDC(CreateCompatibleDC(Like)) {
    if (FDC) FOld = SelectObject(FDC, Bitmap);
  }
  ~TMemoryDC() {
    if (!FDC) return;
    SelectObject(FDC, FOld);
    DeleteDC(FDC);
  }
  TMemoryDC(const TMemoryDC&) = delete;
  TMemoryDC& operator=(const TMemoryDC&) = delete;

  HDC Get() const { return FDC; }

private:
  HDC FDC;
  HGDIOBJ FOld = nullptr;
};
