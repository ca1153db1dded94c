// Benchmark of drawing one 20-character line of Japanese text glyph by glyph:
// with a cold glyph cache (every glyph fetched from GDI and converted) and a
// warm one (bucket lookups and row copies only). Not a test: prints figures.
// Run under Wine: wine64 kxtext_bench.exe [rounds]
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "scene/KXCodePage932.h"
#include "scene/KXFontCache.h"
#include "scene/KXGdiGlyphSource.h"
#include "scene/KXTextDrawing.h"

namespace {
// A 512 x 32 A8R8G8B8 surface in memory.
class TBenchSurface : public TKXTextTarget {
 public:
  uint32_t ImageWidth() const override { return 512; }
  uint32_t ImageHeight() const override { return 32; }
  bool GetSurfaceDesc(TKXSurfaceDesc& Desc) override {
    Desc.Width = 512;
    Desc.Height = 32;
    Desc.Format = GXFMT_A8R8G8B8;
    return true;
  }
  bool LockRect(const TGXRect& Rect, TGXLockedArea& Area) override {
    Area.Pitch = 512 * 4;
    Area.Bits = Pixels.data() + size_t(Rect.Top) * 512 + size_t(Rect.Left);
    return true;
  }
  void UnlockRect() override {}
  std::vector<uint32_t> Pixels = std::vector<uint32_t>(512 * 32);
};

double Seconds() {
  LARGE_INTEGER now, freq;
  QueryPerformanceCounter(&now);
  QueryPerformanceFrequency(&freq);
  return double(now.QuadPart) / double(freq.QuadPart);
}
}  // namespace

int main(int argc, char** argv) {
  const int rounds = argc > 1 ? std::atoi(argv[1]) : 200;
  const std::string line = "四字熟語の意味を表示するテキストです。！";
  size_t chars = 0;
  for (size_t pos = 0; pos < line.size(); ++chars) NextCharCode(line, pos);

  const TKXFont font("ＭＳ Ｐ明朝", -19, fsBold, KXShiftJisCharset);
  TKXGdiGlyphSource source;
  TBenchSurface surface;

  double cold = 0;
  for (int r = 0; r < rounds; ++r) {
    TKXFontCache cache(source, GXFMT_A8R8G8B8, 16);
    const double t0 = Seconds();
    DrawGlyphRun(cache, font, GXFMT_A8R8G8B8, 0, 0, line, surface);
    cold += Seconds() - t0;
  }
  TKXFontCache cache(source, GXFMT_A8R8G8B8, 16);
  DrawGlyphRun(cache, font, GXFMT_A8R8G8B8, 0, 0, line, surface);
  const double t0 = Seconds();
  for (int r = 0; r < rounds; ++r) DrawGlyphRun(cache, font, GXFMT_A8R8G8B8, 0, 0, line, surface);
  const double warm = Seconds() - t0;

  std::printf("DrawText, %zu characters, memory surface, %d rounds\n", chars, rounds);
  std::printf("  cold cache: %8.1f us per line\n", cold / rounds * 1e6);
  std::printf("  warm cache: %8.1f us per line\n", warm / rounds * 1e6);
  return 0;
}
