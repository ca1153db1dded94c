// The scene on the real Direct3D 9 device under Wine: a few textured sprites
// drawn into a windowed device's back buffer, read back pixel by pixel.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "graphics/GXQuoxa.h"
#include "graphics/GXTexture.h"
#include "scene/KXScene.h"

namespace {

constexpr int32_t ClientW = 320, ClientH = 240;

// A plain top-level window whose client area is the device's back buffer.
class TSpriteWindow : public TGXOwnerWindow {
public:
  TSpriteWindow() {
    RECT R{0, 0, ClientW, ClientH};
    AdjustWindowRect(&R, WS_OVERLAPPEDWINDOW, FALSE);
    FHandle = CreateWindowExA(0, "STATIC", "scene", WS_OVERLAPPEDWINDOW, 0, 0, R.right - R.left, R.bottom - R.top,
                              nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
  }
  ~TSpriteWindow() override { DestroyWindow(FHandle); }
  HWND GetHandle() override { return FHandle; }
  int32_t GetClientWidth() override { return Client().right; }
  int32_t GetClientHeight() override { return Client().bottom; }
  int32_t GetWidth() override { return Outer().right - Outer().left; }
  int32_t GetHeight() override { return Outer().bottom - Outer().top; }
  int32_t GetLeft() override { return Outer().left; }
  int32_t GetTop() override { return Outer().top; }

private:
  RECT Client() {
    RECT R{};
    GetClientRect(FHandle, &R);
    return R;
  }
  RECT Outer() {
    RECT R{};
    GetWindowRect(FHandle, &R);
    return R;
  }
  HWND FHandle;
};

// A 16 x 16 texture of one colour.
std::unique_ptr<TGXTexture> SolidTexture(TGXQuoxa* Quoxa, TGXColor Color) {
  auto Texture = std::make_unique<TGXTexture>(Quoxa, GXAlphaFormats, 0, D3DPOOL_MANAGED, 1, "");
  Texture->FillColor = Color;
  Texture->SetSize(16, 16);
  return Texture;
}

void Quad(TKXSpriteQuad& V, float W, float H, TGXColor Color) {
  V[0] = MakeSpriteVertex(Color, 0, 0, 0, 0);
  V[1] = MakeSpriteVertex(Color, W, 0, 1, 0);
  V[2] = MakeSpriteVertex(Color, 0, H, 0, 1);
  V[3] = MakeSpriteVertex(Color, W, H, 1, 1);
}

// Near enough for blending done by a real rasterizer.
::testing::AssertionResult Near(uint32_t Got, uint32_t Want) {
  for (int Shift = 0; Shift < 24; Shift += 8) {
    if (std::abs(int((Got >> Shift) & 0xFF) - int((Want >> Shift) & 0xFF)) > 3)
      return ::testing::AssertionFailure() << std::hex << "pixel " << Got << ", expected about " << Want;
  }
  return ::testing::AssertionSuccess();
}

TEST(KXSceneWine, SpritesBlendedOnTheRealDevice) {
  TSpriteWindow Window;
  ASSERT_NE(Window.GetHandle(), nullptr);
  TGXQuoxa Quoxa(&Window);
  Quoxa.SetDebugOption(gxoHaltOnError);
  Quoxa.Loaded();
  ASSERT_TRUE(Quoxa.Device);
  {
    TKXScene Scene(&Quoxa, "");
    EXPECT_EQ(Scene.Viewport.Width, uint32_t(ClientW));
    auto Red = SolidTexture(&Quoxa, 0xFFFF0000);
    auto HalfGreen = SolidTexture(&Quoxa, 0x8000FF00);
    auto White = SolidTexture(&Quoxa, 0xFFFFFFFF);

    TKXSpriteQuad V;
    ASSERT_EQ(Quoxa.Device->BeginScene(), D3D_OK);
    Scene.Clear(D3DCLEAR_TARGET, 0xFF000040, 1.0f, 0);
    Quad(V, 64, 64, 0xFFFFFFFF);
    Scene.AddSprite(MakeVector2(10, 10), V, Red.get(), 2, false, true, 0);
    // Half-transparent green over the red and over the cleared target.
    Scene.AddSprite(MakeVector2(50, 50), V, HalfGreen.get(), 2, false, true, 0);
    // The vertex colour modulates a white texture; linear filtering.
    Quad(V, 32, 32, 0xFF0000FF);
    Scene.AddSprite(MakeVector2(200, 20), V, White.get(), 2, true, true, 0);
    Scene.Render(nullptr);
    ASSERT_EQ(Quoxa.Device->EndScene(), D3D_OK);

    D3DSURFACE_DESC Desc{};
    IDirect3DSurface9* Back = Quoxa.GetBackBuffer(0);
    ASSERT_NE(Back, nullptr);
    Back->GetDesc(&Desc);
    TGXComRef<IDirect3DSurface9> Copy;
    ASSERT_EQ(Quoxa.Device->CreateOffscreenPlainSurface(Desc.Width, Desc.Height, Desc.Format, D3DPOOL_SYSTEMMEM,
                                                        Copy.Put(), nullptr),
              D3D_OK);
    ASSERT_EQ(Quoxa.Device->GetRenderTargetData(Back, Copy.Get()), D3D_OK);
    D3DLOCKED_RECT Locked{};
    ASSERT_EQ(Copy->LockRect(&Locked, nullptr, D3DLOCK_READONLY), D3D_OK);
    auto Pixel = [&Locked](int X, int Y) {
      return static_cast<const uint32_t*>(Locked.pBits)[Y * (Locked.Pitch / 4) + X] & 0xFFFFFF;
    };
    EXPECT_TRUE(Near(Pixel(20, 20), 0xFF0000));   // red alone
    EXPECT_TRUE(Near(Pixel(60, 60), 0x7F8000));   // green at half over red
    EXPECT_TRUE(Near(Pixel(100, 100), 0x008020));  // green at half over the clear colour
    EXPECT_TRUE(Near(Pixel(215, 35), 0x0000FF));  // blue vertex colour
    EXPECT_TRUE(Near(Pixel(300, 200), 0x000040));  // untouched
    Copy->UnlockRect();
    // The frame leaves no texture bound.
    IDirect3DBaseTexture9* Bound = reinterpret_cast<IDirect3DBaseTexture9*>(1);
    Quoxa.Device->GetTexture(0, &Bound);
    EXPECT_EQ(Bound, nullptr);
  }
  EXPECT_TRUE(Quoxa.Resources.empty());
}

}  // namespace
