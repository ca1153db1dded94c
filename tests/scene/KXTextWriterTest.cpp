// The text writer's texture glue against the fake Direct3D, with real glyphs
// from the prefix's Japanese font.
#include "scene/KXTextWriter.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "graphics/GXTexture.h"
#include "tests/fakes/FakeD3D9.h"
#include "tests/graphics/GXTestSupport.h"

namespace {
using Lines = std::vector<std::string>;

// Each test gets a device loaded on the fake Direct3D and a writer on it. TearDown drops the
// writer before the base class tears the device down.
class KXTextWriterTest : public TLoadedDeviceTest {
 protected:
  void SetUp() override {
    TLoadedDeviceTest::SetUp();
    Writer = std::make_unique<TKXTextWriter>(GX.get(), D3DFMT_A8R8G8B8, 16);
    Writer->SetFont(TKXFont("ＭＳ Ｐ明朝", -21, fsBold, KXShiftJisCharset));
  }
  void TearDown() override {
    Writer.reset();
    TLoadedDeviceTest::TearDown();
  }
  // The formats are the candidates the texture picks from when it is sized. The A4R4G4B4 test
  // narrows what the fake offers to force a fallback.
  std::unique_ptr<TGXTexture> Make(const std::vector<D3DFORMAT>& Formats = GXAlphaFormats) {
    return std::make_unique<TGXTexture>(GX.get(), Formats, 0, D3DPOOL_MANAGED, 1, "text");
  }
  // Pixel reads the fake's stored texels of a level directly. It makes no LockRect call, so the
  // lock counts in the first test see only the writer's locks.
  static TFakeTexture* Fake(TGXTexture& T) { return AsFakeTexture(T.D3DTexture.Get()); }
  std::unique_ptr<TKXTextWriter> Writer;
};

TEST_F(KXTextWriterTest, CreateTextTextureSizesToTheExtentAndDrawsTheText) {
  const std::string text = "四字";
  std::unique_ptr<TGXTexture> t(Writer->CreateTextTexture(text, GXAlphaFormats, "yomi"));
  ASSERT_TRUE(t->D3DTexture);
  EXPECT_EQ(t->Name, "yomi");
  EXPECT_EQ(t->Levels, 1u);
  EXPECT_EQ(t->Pool, D3DPOOL_MANAGED);
  // Width and Height equal the text's measured extent. The pixel scan below runs over SurfaceWidth
  // and SurfaceHeight, so any surface beyond that extent must hold fill too.
  EXPECT_EQ(int32_t(t->Width), Writer->TextWidth(text));
  EXPECT_EQ(int32_t(t->Height), Writer->TextHeight(text));
  EXPECT_EQ(t->Format, D3DFMT_A8R8G8B8);
  size_t opaque = 0;
  for (UINT y = 0; y < t->SurfaceHeight; ++y)
    for (UINT x = 0; x < t->SurfaceWidth; ++x) {
      const uint32_t p = Fake(*t)->Pixel(0, x, y);
      // Fill colour (transparent black) or white with coverage alpha.
      EXPECT_TRUE(p == 0 || (p & 0xFFFFFF) == 0xFFFFFF) << std::hex << p << " at " << x << "," << y;
      // Only full coverage counts here. More than 20 such pixels shows that glyphs were drawn, not
      // just the fill.
      opaque += p == 0xFFFFFFFF;
    }
  EXPECT_GT(opaque, 20u);
  // The fill of the new surface, then one lock and one unlock per glyph.
  EXPECT_EQ(FakeD3D9().CallsOf({"LockRect"}).size(), 3u);
  EXPECT_EQ(FakeD3D9().CallsOf({"UnlockRect"}).size(), 3u);
}

// With A4R4G4B4 first in the fake's list, the texture takes 16-bit pixels. The writer must then
// put white into the low 12 bits and coverage into the top 4.
TEST_F(KXTextWriterTest, TwoBytePixelsForATextureThatFellBackToA4R4G4B4) {
  FakeD3D9().Config.TextureFormats = {D3DFMT_A4R4G4B4, D3DFMT_X8R8G8B8};
  auto t = Make();
  t->SetSize(24, 24);
  ASSERT_EQ(t->Format, D3DFMT_A4R4G4B4);
  Writer->DrawText(0, 0, "四", t.get());
  size_t opaque = 0;
  for (UINT y = 0; y < 24; ++y)
    for (UINT x = 0; x < 24; ++x) {
      const uint32_t p = Fake(*t)->Pixel(0, x, y);
      EXPECT_TRUE(p == 0 || (p & 0x0FFF) == 0x0FFF) << std::hex << p;
      // 0xFFFF is white at full alpha in A4R4G4B4.
      opaque += p == 0xFFFF;
    }
  EXPECT_GT(opaque, 10u);
}

// A texture that was never sized, one whose surface was released, and a null texture all give the
// writer no surface. None of them may lead to a lock or a log line.
TEST_F(KXTextWriterTest, WritesNothingWithoutASurface) {
  auto never = Make();
  Writer->DrawText(0, 0, "四", never.get());
  auto released = Make();
  released->SetSize(24, 24);
  released->ReleaseSurface();
  ASSERT_FALSE(released->D3DTexture);
  // The write to the unsized texture ran before this reset and before StartLog, so its calls and
  // log are not among those checked.
  FakeD3D9().ClearCalls();
  StartLog();
  Writer->DrawText(0, 0, "四", released.get());
  Writer->DrawText(0, 0, "四", nullptr);
  EXPECT_EQ(FakeD3D9().CallsOf({"LockRect", "UnlockRect"}), Lines{});
  EXPECT_EQ(LogLines(), Lines{});
}

// LockRect fails with D3DERR_INVALIDCALL. The writer must log the failure with the error's name
// and must not unlock a lock it never got.
TEST_F(KXTextWriterTest, AFailedLockIsNotUnlocked) {
  auto t = Make();
  t->SetSize(24, 24);
  FakeD3D9().ClearCalls();
  FakeD3D9().FailCall("LockRect", D3DERR_INVALIDCALL);
  Writer->DrawText(0, 0, "四", t.get());
  EXPECT_EQ(FakeD3D9().CallsOf({"UnlockRect"}), Lines{});
  const Lines log = LogLines();
  EXPECT_NE(std::find(log.begin(), log.end(), "LockRectに失敗しました(Error Code = D3DERR_INVALIDCALL )"), log.end());
}

// SetFont keeps a copy, so changing the caller's font afterwards leaves the writer at -12. Font()
// gives the writer's own font, and its SetSize changes what TextHeight measures.
TEST_F(KXTextWriterTest, FontIsTheWritersOwnCopy) {
  TKXFont font("ＭＳ Ｐゴシック", -12, 0);
  Writer->SetFont(font);
  font.Height = -40;
  EXPECT_EQ(Writer->Font().Height, -12);
  const int32_t small = Writer->TextHeight("四");
  Writer->Font().SetSize(28);
  EXPECT_GT(Writer->TextHeight("四"), small);
  EXPECT_GT(Writer->TextWidth("四字熟語"), Writer->TextWidth("四"));
}
}  // namespace

namespace {
// On the real Direct3D of the prefix: a windowed device on a hidden window.
TEST(KXTextWriterOnDevice, WritesTheIdiomIntoARealA8R8G8B8Texture) {
  // No create function is set, so the component comes up on the real Direct3D.
  TGXQuoxa::SetDirect3DCreate(nullptr);
  StartLog();
  TTestWindow window(64, 48);
  TGXQuoxa gx(&window);
  // Debug messages go to the log, and the log must still be empty at the end.
  gx.SetDebugOption(gxoDebugMessage);
  gx.Loaded();
  ASSERT_TRUE(gx.Device);
  TKXTextWriter writer(&gx, D3DFMT_A8R8G8B8, 16);
  writer.SetFont(TKXFont("ＭＳ Ｐ明朝", -21, fsBold, KXShiftJisCharset));
  const std::string text = "四字熟語";
  std::unique_ptr<TGXTexture> t(writer.CreateTextTexture(text, GXAlphaFormats, ""));
  ASSERT_TRUE(t->D3DTexture);
  ASSERT_EQ(t->Format, D3DFMT_A8R8G8B8);
  const int32_t cx = writer.TextWidth(text), cy = writer.TextHeight(text);
  ASSERT_EQ(int32_t(t->Width), cx);
  const int32_t sw = int32_t(t->SurfaceWidth), sh = int32_t(t->SurfaceHeight);

  // The picture the glyphs should make: each box at its pen position, later
  // boxes over earlier ones, the rest the fill (transparent black).
  std::vector<uint32_t> expected(size_t(sw) * sh, 0);
  std::vector<int32_t> boxLeft;
  int32_t pen = 0;
  // Every character of this text is two bytes, so a glyph code is lead byte * 256 + trail byte.
  for (size_t i = 0; i < text.size(); i += 2) {
    TKXFontCacheData g;
    writer.Cache().GetGlyph(uint8_t(text[i]) * 256 + uint8_t(text[i + 1]), writer.Font(), g);
    ASSERT_TRUE(g.HasPixels());
    // A box starts at the pen plus OriginX, and the pen then moves by CellIncX. Boxes can overlap,
    // and a later glyph overwrites an earlier one, as the writer's output must.
    boxLeft.push_back(pen + g.OriginX);
    for (int32_t y = 0; y < g.Height; ++y)
      for (int32_t x = 0; x < g.Width; ++x) {
        const int32_t sx = pen + g.OriginX + x, sy = g.Top + y;
        // Parts of a box that fall outside the surface are clipped.
        if (sx < 0 || sy < 0 || sx >= sw || sy >= sh) continue;
        const uint8_t* p = g.Pixels->data() + size_t(y) * g.Pitch + size_t(x) * 4;
        // Glyph bytes are taken in memory order blue, green, red, alpha, then packed into one ARGB
        // word as an A8R8G8B8 texel.
        expected[size_t(sy) * sw + sx] = uint32_t(p[0]) | p[1] << 8 | p[2] << 16 | uint32_t(p[3]) << 24;
      }
    pen += g.CellIncX;
  }

  D3DLOCKED_RECT locked{};
  // The lock covers the whole surface. Rows are locked.Pitch bytes apart, so a row holds Pitch / 4
  // pixels, which need not equal sw.
  ASSERT_TRUE(t->LockRect(0, {0, 0, sw, sh}, D3DLOCK_READONLY, locked));
  std::vector<size_t> opaquePerGlyph(4, 0);
  for (int32_t y = 0; y < sh; ++y)
    for (int32_t x = 0; x < sw; ++x) {
      const uint32_t p = static_cast<const uint32_t*>(locked.pBits)[size_t(y) * (locked.Pitch / 4) + x];
      ASSERT_EQ(p, expected[size_t(y) * sw + x]) << "at " << x << "," << y;
      if (p != 0) {
        // Every drawn pixel is white and lies inside the measured extent, even where the surface
        // is bigger.
        EXPECT_EQ(p & 0xFFFFFF, 0xFFFFFFu) << "at " << x << "," << y;
        EXPECT_LT(x, cx);
        EXPECT_LT(y, cy);
      }
      if (p == 0xFFFFFFFF) {
        size_t k = 0;
        while (k + 1 < boxLeft.size() && x >= boxLeft[k + 1]) ++k;
        ++opaquePerGlyph[k];
      }
    }
  t->UnlockRect();
  for (size_t k = 0; k < 4; ++k) EXPECT_GT(opaquePerGlyph[k], 20u) << "glyph " << k;
  t.reset();
  // Even after the texture is released, nothing has been logged since StartLog.
  EXPECT_EQ(LogLines(), std::vector<std::string>{});
}
}  // namespace
