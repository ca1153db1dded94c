// Benchmark of DrawText for one 20-character line of Japanese text: with a
// cold glyph cache (every glyph fetched from GDI and converted) and a warm one
// (bucket lookups and row copies only), into a managed A8R8G8B8 texture of a
// real device and, for the writer's own share, into plain memory. Not a test:
// prints figures. Run under Wine on a display: wine64 kxtext_bench.exe [rounds]
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "graphics/GXQuoxa.h"
#include "graphics/GXTexture.h"
#include "scene/KXCodePage932.h"
#include "scene/KXFontCache.h"
#include "scene/KXGdiGlyphSource.h"
#include "scene/KXTextDrawing.h"
#include "scene/KXTextWriter.h"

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

// The device's window: a hidden static control is window enough.
class TBenchWindow : public TGXOwnerWindow {
 public:
  TBenchWindow()
      : Handle(CreateWindowExA(0, "STATIC", "bench", WS_POPUP, 0, 0, 64, 48, nullptr, nullptr, nullptr, nullptr)) {}
  ~TBenchWindow() override { DestroyWindow(Handle); }
  HWND GetHandle() override { return Handle; }
  int32_t GetClientWidth() override { return 64; }
  int32_t GetClientHeight() override { return 48; }
  int32_t GetWidth() override { return 64; }
  int32_t GetHeight() override { return 48; }
  int32_t GetLeft() override { return 0; }
  int32_t GetTop() override { return 0; }
  HWND Handle;
};

double Seconds() {
  LARGE_INTEGER now, freq;
  QueryPerformanceCounter(&now);
  QueryPerformanceFrequency(&freq);
  return double(now.QuadPart) / double(freq.QuadPart);
}

// Microseconds per call of Draw: cold runs Prepare (a fresh cache) before each
// timed call, warm times Rounds calls after one untimed one.
void Report(const char* What, int Rounds, const std::function<void()>& Prepare, const std::function<void()>& Draw) {
  double cold = 0;
  for (int r = 0; r < Rounds; ++r) {
    Prepare();
    const double t0 = Seconds();
    Draw();
    cold += Seconds() - t0;
  }
  Prepare();
  Draw();
  const double t0 = Seconds();
  for (int r = 0; r < Rounds; ++r) Draw();
  const double warm = Seconds() - t0;
  std::printf("  %-24s cold cache %8.1f us, warm cache %6.1f us per line\n", What, cold / Rounds * 1e6,
              warm / Rounds * 1e6);
}
}  // namespace

int main(int argc, char** argv) {
  const int rounds = argc > 1 ? std::atoi(argv[1]) : 200;
  const std::string line = "四字熟語の意味を表示するテキストです。！";
  size_t chars = 0;
  for (size_t pos = 0; pos < line.size(); ++chars) NextCharCode(line, pos);
  const TKXFont font("ＭＳ Ｐ明朝", -19, fsBold, KXShiftJisCharset);
  std::printf("DrawText of %zu characters, %d rounds each\n", chars, rounds);

  TKXGdiGlyphSource source;
  TBenchSurface surface;
  std::unique_ptr<TKXFontCache> cache;
  Report("memory surface", rounds, [&] { cache = std::make_unique<TKXFontCache>(source, GXFMT_A8R8G8B8, 16); },
         [&] { DrawGlyphRun(*cache, font, GXFMT_A8R8G8B8, 0, 0, line, surface); });

  TBenchWindow window;
  TGXQuoxa gx(&window);
  gx.SetDebugOption(gxoDebugMessage);
  gx.Loaded();
  if (!gx.Device) {
    std::printf("  no Direct3D device: texture figures skipped\n");
    return 0;
  }
  TKXTextWriter writer(&gx, D3DFMT_A8R8G8B8, 16);
  writer.SetFont(font);
  TGXTexture texture(&gx, GXAlphaFormats, 0, D3DPOOL_MANAGED, 1, "bench");
  texture.SetSize(512, 32);
  Report("managed texture", rounds, [&] { writer.Cache().SetCapacity(16); },
         [&] { writer.DrawText(0, 0, line, &texture); });
  return 0;
}
