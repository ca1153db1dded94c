// Fuzz target: the text writer's code-page-932 splitting, glyph cache and
// clipped glyph copies (DrawGlyphRun) with a scripted glyph source, into a
// texture surface of any format and size at any position (see TextFuzzInput.h).
// The surface's memory is exactly its rows, every lock must lie inside the
// surface and be undone, and the text is drawn twice so that the second pass
// runs from the cache.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "TextFuzzInput.h"
#include "graphics/GXPixelFormat.h"
#include "scene/KXCodePage932.h"
#include "scene/KXTextDrawing.h"
#include "tests/scene/FakeGlyphSource.h"

namespace {

constexpr size_t MaxTextBytes = 128;

void Require(bool Condition) {
  if (!Condition) std::abort();
}

class TFuzzTarget : public TKXTextTarget {
public:
  TFuzzTarget(const TTextFuzzSetup& S)
      : FImageWidth(S.ImageWidth % 97), FImageHeight(S.ImageHeight % 97), FHasSurface(!(S.Flags & 0x40)) {
    // A texture's surface always has pixels; the image size is 0 x 0 until sized.
    FDesc.Width = 1 + S.SurfaceWidth % 96;
    FDesc.Height = 1 + S.SurfaceHeight % 96;
    FDesc.Format = FuzzFormat(S.TargetFormat);
    FBytes = FormatBits(FDesc.Format) / 8;
    FPitch = int32_t(FDesc.Width * FBytes);
    FMemory.reset(new uint8_t[size_t(FPitch) * FDesc.Height]);
  }
  uint32_t ImageWidth() const override { return FImageWidth; }
  uint32_t ImageHeight() const override { return FImageHeight; }
  bool GetSurfaceDesc(TKXSurfaceDesc& Desc) override {
    Desc = FDesc;
    return FHasSurface;
  }
  bool LockRect(const TGXRect& R, TGXLockedArea& Area) override {
    Require(!FLocked && FHasSurface);
    Require(R.Left >= 0 && R.Top >= 0 && R.Left < R.Right && R.Top < R.Bottom);
    Require(uint32_t(R.Right) <= FDesc.Width && uint32_t(R.Bottom) <= FDesc.Height);
    FLocked = true;
    Area.Pitch = FPitch;
    Area.Bits = FMemory.get() + size_t(R.Top) * size_t(FPitch) + size_t(R.Left) * FBytes;
    return true;
  }
  void UnlockRect() override {
    Require(FLocked);
    FLocked = false;
  }
  bool Locked() const { return FLocked; }

private:
  uint32_t FImageWidth, FImageHeight;
  bool FHasSurface;
  TKXSurfaceDesc FDesc;
  uint32_t FBytes;
  int32_t FPitch;
  std::unique_ptr<uint8_t[]> FMemory;
  bool FLocked = false;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  if (Size < TTextFuzzSetup::PrefixSize) return 0;
  const TTextFuzzSetup setup = TTextFuzzSetup::From(Data);
  // The saver's longest line is a few dozen characters; longer texts only repeat
  // the same cases and spend each execution on glyph bitmaps.
  const std::string text(reinterpret_cast<const char*>(Data) + TTextFuzzSetup::PrefixSize,
                         std::min<size_t>(Size - TTextFuzzSetup::PrefixSize, MaxTextBytes));

  TFakeGlyphSource source;
  source.AscentFails = setup.Flags & 0x02;
  source.AscentValue = setup.Ascent;
  source.ShortBy = (setup.Flags >> 2) & 3;
  // Every character of the text gets the shape its code chooses, made once per code.
  for (size_t i = 0; i < text.size();) {
    const int32_t code = NextCharCode(text, i);
    if (source.Glyphs.count(uint32_t(code))) continue;
    const TTextFuzzShape& s = setup.Shapes[uint32_t(code) % TTextFuzzSetup::ShapeCount];
    if (s.Width & 0x80) source.FailingCodes.insert(uint32_t(code));
    source.Glyphs[uint32_t(code)] =
        TFakeGlyphSource::Numbered((s.Width & 0x3F) % 33, s.Height % 33, s.OriginX, s.OriginY, s.CellIncX);
  }

  const TGXFormat format = FuzzFormat(setup.WriterFormat);
  TKXFontCache cache(source, format, 1 + ((setup.Flags >> 4) & 3));
  cache.AntiAlias = setup.Flags & 0x01;
  const TKXFont font("ＭＳ Ｐ明朝", -16, 0, KXShiftJisCharset);
  TFuzzTarget target(setup);
  for (int pass = 0; pass < 2; ++pass) {
    DrawGlyphRun(cache, font, format, setup.X, setup.Y, text, target);
    Require(!target.Locked());
  }
  return 0;
}
