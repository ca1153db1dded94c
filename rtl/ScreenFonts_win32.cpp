// Installed font families from GDI's enumeration over the screen's DC.
#include <windows.h>

#include <algorithm>

#include "rtl/ScreenFonts.h"

namespace {
// The screen DC, released on every path.
class TScreenDC {
public:
  TScreenDC() : FDC(GetDC(nullptr)) {}
  ~TScreenDC() {
    if (FDC) ReleaseDC(nullptr, FDC);
  }
  TScreenDC(const TScreenDC&) = delete;
  TScreenDC& operator=(const TScreenDC&) = delete;
  HDC Get() const { return FDC; }

private:
  HDC FDC;
};

int CALLBACK AddFontName(const LOGFONTA* Font, const TEXTMETRICA*, DWORD, LPARAM Names) {
  reinterpret_cast<std::vector<std::string>*>(Names)->push_back(Font->lfFaceName);
  return 1;
}
}  // namespace

std::vector<std::string> ScreenFonts() {
  std::vector<std::string> names;
  TScreenDC dc;
  if (dc.Get()) {
    LOGFONTA filter = {};
    filter.lfCharSet = DEFAULT_CHARSET;
    EnumFontFamiliesExA(dc.Get(), &filter, reinterpret_cast<FONTENUMPROCA>(AddFontName),
                        reinterpret_cast<LPARAM>(&names), 0);
  }
  std::sort(names.begin(), names.end());
  names.erase(std::unique(names.begin(), names.end()), names.end());
  names.insert(names.begin(), "Default");
  return names;
}
