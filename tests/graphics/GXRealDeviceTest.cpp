// The device component and textures on the real Direct3D 9 of the test machine
// (Wine, on an X screen of 640 x 480): windowed creation, the switch to full
// screen, release counts of 0 (a count above 0 would be a log line), and managed
// textures whose pixels survive a change of device.
#include <gtest/gtest.h>

#include <cstdio>

#include "graphics/GXQuoxa.h"
#include "graphics/GXTexture.h"
#include "rtl/MemoryStream.h"
#include "tests/graphics/GXTestPictures.h"
#include "tests/graphics/GXTestSupport.h"

namespace {

using Lines = std::vector<std::string>;

class GXRealDeviceTest : public ::testing::Test {
protected:
  void SetUp() override {
    TGXQuoxa::SetDirect3DCreate(nullptr);
    StartLog();
  }
  // Every failure the engine met, release counts above 0 included, is a log line.
  void TearDown() override { EXPECT_EQ(LogLines(), Lines{}); }

  void FullScreen(TGXQuoxa& GX) {
    GX.SwitchToFullScreen(640, 480, D3DFMT_A8R8G8B8, {}, 0, D3DPRESENT_INTERVAL_IMMEDIATE, D3DSWAPEFFECT_DISCARD,
                          D3DMULTISAMPLE_NONE, 0);
  }
  static D3DSURFACE_DESC BackBufferDesc(TGXQuoxa& GX) {
    D3DSURFACE_DESC Desc{};
    if (IDirect3DSurface9* Back = GX.GetBackBuffer(0)) Back->GetDesc(&Desc);
    return Desc;
  }
  // The image's colours, top row first, through a read-only lock.
  static std::vector<uint32_t> Image(TGXTexture& T) {
    std::vector<uint32_t> Colors;
    D3DLOCKED_RECT L{};
    if (!T.LockRect(0, {0, 0, int32_t(T.Width), int32_t(T.Height)}, D3DLOCK_READONLY, L)) return Colors;
    for (uint32_t Y = 0; Y < T.Height; ++Y)
      for (uint32_t X = 0; X < T.Width; ++X) {
        const uint8_t* P = static_cast<const uint8_t*>(L.pBits) + Y * L.Pitch + X * T.BytesPerPixel;
        uint32_t V = 0;
        for (uint32_t B = 0; B < T.BytesPerPixel; ++B) V |= uint32_t(P[B]) << (8 * B);
        Colors.push_back(V);
      }
    T.UnlockRect();
    return Colors;
  }
};

const std::vector<uint32_t> kPicture = {0xFF102030, 0x80405060, 0x00708090, 0xFFA0B0C0, 0x7FD0E0F0, 0x01020304};

TEST_F(GXRealDeviceTest, WindowedAtTheClientSizeThenFullScreen640x480) {
  TTestWindow Window(320, 240);
  TGXQuoxa GX(&Window);
  GX.SetDebugOption(gxoDebugMessage);
  GX.Loaded();
  ASSERT_TRUE(GX.Device);
  EXPECT_TRUE(GX.Windowed);
  EXPECT_EQ(GX.BackBufferCount, 1);
  EXPECT_EQ(BackBufferDesc(GX).Width, 320u);
  EXPECT_EQ(BackBufferDesc(GX).Height, 240u);
  EXPECT_TRUE(IsWindowVisible(Window.GetHandle()));
  EXPECT_EQ(Window.GetClientWidth(), 320);
  EXPECT_EQ(Window.GetClientHeight(), 240);

  GX.SwitchToWindow(400, 300, {D3DFMT_D24S8, D3DFMT_D16}, 0, D3DSWAPEFFECT_DISCARD, D3DMULTISAMPLE_NONE, 0);
  EXPECT_EQ(Window.GetClientWidth(), 400);
  EXPECT_EQ(Window.GetClientHeight(), 300);
  EXPECT_TRUE(GX.DepthStencilSurface);

  FullScreen(GX);
  ASSERT_TRUE(GX.Device);
  EXPECT_FALSE(GX.Windowed);
  EXPECT_EQ(GX.BackBufferFormat, D3DFMT_A8R8G8B8);
  EXPECT_EQ(BackBufferDesc(GX).Format, D3DFMT_A8R8G8B8);
  EXPECT_EQ(BackBufferDesc(GX).Width, 640u);
  EXPECT_EQ(BackBufferDesc(GX).Height, 480u);
  EXPECT_FALSE(GX.DepthStencilSurface);
  EXPECT_EQ(GX.Device->TestCooperativeLevel(), D3D_OK);
}

TEST_F(GXRealDeviceTest, FullScreenTakesTheDialogFrameOffTheWindow) {
  // The saver form's frame: a dialog's, with its extended style.
  TTestWindow Window(640, 480, WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, WS_EX_DLGMODALFRAME);
  TGXQuoxa GX(&Window);
  GX.SetDebugOption(gxoDebugMessage);
  GX.Loaded();
  ASSERT_GT(Window.GetWidth(), 640);
  FullScreen(GX);
  ASSERT_TRUE(GX.Device);
  RECT Outer{}, Client{};
  GetWindowRect(Window.GetHandle(), &Outer);
  GetClientRect(Window.GetHandle(), &Client);
  EXPECT_EQ(Client.right, 640);
  EXPECT_EQ(Client.bottom, 480);
  EXPECT_EQ(Outer.left, 0);
  EXPECT_EQ(Outer.top, 0);
  EXPECT_EQ(Outer.right, 640);
  EXPECT_EQ(Outer.bottom, 480);
  EXPECT_EQ(GetWindowLongPtrA(Window.GetHandle(), GWL_EXSTYLE) & WS_EX_DLGMODALFRAME, 0);
  EXPECT_EQ(GetWindowLongPtrA(Window.GetHandle(), GWL_STYLE) & (WS_CAPTION | DS_MODALFRAME), 0);
}

TEST_F(GXRealDeviceTest, ManagedTexturesKeepTheirPixelsAcrossChangesOfDevice) {
  TTestWindow Window(640, 480);
  TGXQuoxa GX(&Window);
  GX.SetDebugOption(gxoDebugMessage);
  GX.Loaded();
  FullScreen(GX);
  ASSERT_TRUE(GX.Device);

  TGXTexture Filled(&GX, GXAlphaFormats, 0, D3DPOOL_MANAGED, 0, "");
  Filled.FillColor = 0x40FF8000;
  Filled.SetSize(3, 2);
  Filled.FillRect({1, 0, 3, 1}, 0xFF00FF00, false);
  Filled.FillRect({0, 1, 1, 2}, 0x20123456, true);
  const std::vector<uint32_t> FilledPixels = {0x40FF8000, 0xFF00FF00, 0xFF00FF00,
                                              0x40123456, 0x40FF8000, 0x40FF8000};
  EXPECT_EQ(Filled.Format, D3DFMT_A8R8G8B8);
  EXPECT_EQ(Image(Filled), FilledPixels);

  const std::string File = WriteTestFile("gx_real_device.bmp", BMP32(3, 2, kPicture));
  TGXTexture Loaded(&GX, GXAlphaFormats, 0, D3DPOOL_MANAGED, 0, "");
  Loaded.LoadBMP(File, "");
  EXPECT_EQ(Image(Loaded), kPicture);
  TGXTexture Keyed(&GX, GXAlphaFormats, 0, D3DPOOL_MANAGED, 0, "");
  Keyed.LoadBMP(File, "");
  Keyed.SetColorKey({0, 0, 3, 2}, 0x405060);
  const std::vector<uint32_t> KeyedPixels = {0xFF102030, 0x00405060, 0xFF708090,
                                             0xFFA0B0C0, 0xFFD0E0F0, 0xFF020304};
  EXPECT_EQ(Image(Keyed), KeyedPixels);

  // Back to a window and full screen again: each time every texture is released
  // (pixels made in memory backed up) and rebuilt on the new device.
  GX.SwitchToWindow(640, 480, {}, 0, D3DSWAPEFFECT_DISCARD, D3DMULTISAMPLE_NONE, 0);
  EXPECT_TRUE(GX.Windowed);
  EXPECT_EQ(Image(Filled), FilledPixels);
  EXPECT_EQ(Image(Loaded), kPicture);
  EXPECT_EQ(Image(Keyed), KeyedPixels);
  std::remove(File.c_str());  // the keyed copy lives in its backup, the other is read again
  WriteTestFile("gx_real_device.bmp", BMP32(3, 2, std::vector<uint32_t>(6, 0xFF0000FF)));
  FullScreen(GX);
  EXPECT_EQ(Image(Filled), FilledPixels);
  EXPECT_EQ(Image(Loaded), std::vector<uint32_t>(6, 0xFF0000FF));
  EXPECT_EQ(Image(Keyed), KeyedPixels);
  EXPECT_EQ(Filled.ContentSource, gxsMemory);
  EXPECT_EQ(Loaded.ContentSource, gxsFile);
  EXPECT_EQ(Keyed.ContentSource, gxsMemory);
  std::remove(File.c_str());
}

// The saver's options: a failure would write its line and end this program, so
// finishing with no log at all shows a run in which every check passed.
TEST_F(GXRealDeviceTest, ARunWithTheSaversOptionsWritesNoLog) {
  const std::string Archive =
      WriteTestFile("gx_real_device.orx", ORXArchive({{"road.bmp", BMP32(3, 2, kPicture)},
                                                      {"Leaf.bmp", BMP32(2, 2, {0xFF00FF00, 0xFF000000, 0, 0})}}));
  TTestWindow Window(640, 480);
  {
    TGXQuoxa GX(&Window);
    GX.SetDebugOption(gxoHaltOnError | gxoDebugMessage);
    GX.UseREFDevice = false;
    GX.UseSoftwareVertexProcessing = false;
    GX.Loaded();
    FullScreen(GX);
    auto Road = std::make_unique<TGXTexture>(&GX, GXAlphaFormats, 0, D3DPOOL_MANAGED, 0, "");
    Road->LoadBMP("road.bmp", Archive);
    EXPECT_EQ(Image(*Road), kPicture);
    auto Leaf = std::make_unique<TGXTexture>(&GX, GXAlphaFormats, 0, D3DPOOL_MANAGED, 0, "");
    Leaf->LoadBMP("LEAF.BMP", Archive);
    Leaf->SetColorKey({0, 0, 2, 2}, 0x000000);
    EXPECT_EQ(Image(*Leaf), (std::vector<uint32_t>{0xFF00FF00, 0x00000000, 0x00000000, 0x00000000}));
    auto Text = std::make_unique<TGXTexture>(&GX, GXAlphaFormats, 0, D3DPOOL_MANAGED, 1, "");
    Text->SetSize(100, 20);
    Text->FillRect({0, 0, 100, 20}, 0x00FFFFFF, false);
    // One texture is left for the component to free, as an owner that forgot it.
    Road.reset();
    Leaf.reset();
    (void)Text.release();
  }
  EXPECT_FALSE(LogExists());
  std::remove(Archive.c_str());
}

}  // namespace
