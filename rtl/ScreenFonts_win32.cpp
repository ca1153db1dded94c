// Installed font families from GDI's enumeration over the screen's DC.
#include <windows.h>

#include <algorithm>
#include <utility>

#include "rtl/CallbackFailure.h"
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

struct TFontNames {
  std::vector<std::string> Names;
  TCallbackFailure Failure;
};

int CALLBACK AddFontName(const LOGFONTA* Font, const TEXTMETRICA*, DWORD, LPARAM Names) noexcept {
  auto* names = reinterpret_cast<TFontNames*>(Names);
  return names->Failure.Run(0, [&] {
    names->Names.push_back(Font->lfFaceName);
    return 1;
  });
}
}  // namespace

std::vector<std::string> ScreenFonts() {
  TFontNames found;
  // If GetDC fails, nothing is enumerated and the list is just "Default".
  TScreenDC dc;
  if (dc.Get()) {
    LOGFONTA filter = {};
    // With DEFAULT_CHARSET and an empty face name, GDI reports each family once per character set.
    // Sorting and std::unique then merge those repeats.
    filter.lfCharSet = DEFAULT_CHARSET;
    // AddFontName takes a const LOGFONTA pointer, which is why the cast to FONTENUMPROCA is
    // needed.
    EnumFontFamiliesExA(dc.Get(), &filter, reinterpret_cast<FONTENUMPROCA>(AddFontName),
                        reinterpret_cast<LPARAM>(&found), 0);
    found.Failure.RaiseIfFailed();
  }
  std::vector<std::string> names = std::move(found.Names);
  std::sort(names.begin(), names.end());
  names.erase(std::unique(names.begin(), names.end()), names.end());
  // "Default" is inserted after the sort so that it stays in first place.
  names.insert(names.begin(), "Default");
  return names;
}
