// The device component against the fake Direct3D: what it asks Direct3D for,
// which device it chooses, the order and counts of its releases, and its log.
#include "graphics/GXQuoxa.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "graphics/GXDebugLog.h"
#include "tests/fakes/FakeD3D9.h"
#include "tests/graphics/GXTestSupport.h"

namespace {

using Lines = std::vector<std::string>;

class GXQuoxaTest : public TFakeDeviceTest {
protected:
  // The fake owner has a 320 x 200 client area, and 6 and 25 are the width and height its frame
  // adds. The Bounds checks below show the frame added to each client size.
  TFakeOwnerWindow Owner{320, 200, 6, 25};
};

TEST_F(GXQuoxaTest, LoadedMakesAWindowedDeviceAtTheClientSizeAndFitsTheWindow) {
  {
    TGXQuoxa GX(&Owner);
    GX.SetDebugOption(Verbose);
    GX.Loaded();
    // Exactly one Direct3DCreate9 call, with the argument recorded by the fake.
    EXPECT_EQ(FakeD3D9().CreateVersions, std::vector<UINT>{31});
    ASSERT_TRUE(GX.Device);
    TFakeDevice* Device = AsFakeDevice(GX.Device.Get());
    const D3DPRESENT_PARAMETERS& P = Device->PresentParameters();
    EXPECT_TRUE(P.Windowed);
    EXPECT_EQ(P.BackBufferWidth, 320u);
    EXPECT_EQ(P.BackBufferHeight, 200u);
    EXPECT_EQ(P.BackBufferFormat, D3DFMT_X8R8G8B8);  // the desktop's
    EXPECT_FALSE(P.EnableAutoDepthStencil);
    EXPECT_EQ(P.SwapEffect, D3DSWAPEFFECT_DISCARD);
    EXPECT_EQ(P.PresentationInterval, UINT(D3DPRESENT_INTERVAL_DEFAULT));
    EXPECT_EQ(P.hDeviceWindow, Owner.GetHandle());
    EXPECT_EQ(GX.BackBufferCount, 1);  // 0 asked for
    EXPECT_EQ(GX.GetBackBuffer(0), Device->BackBuffers()[0]);
    // Indexes outside the back buffers, on either side, give nullptr.
    EXPECT_EQ(GX.GetBackBuffer(1), nullptr);
    EXPECT_EQ(GX.GetBackBuffer(-1), nullptr);
    EXPECT_FALSE(GX.DepthStencilSurface);
    EXPECT_TRUE(GX.Windowed);
    EXPECT_EQ(GX.DeviceType, D3DDEVTYPE_HAL);
    EXPECT_EQ(GX.BackBufferFormat, D3DFMT_X8R8G8B8);
    // Bounds are left, top, width, height. The client size of 320 x 200 plus the 6 x 25 frame
    // gives 326 x 225, and the window stays at 10, 20.
    EXPECT_EQ(Owner.Bounds, (std::vector<TFakeOwnerWindow::TBounds>{{10, 20, 326, 225}}));

    // A client area of 640 x 480 inside a frame of 6 x 25.
    GX.SwitchToWindow(640, 480, {}, 0, D3DSWAPEFFECT_DISCARD, D3DMULTISAMPLE_NONE, 0);
    EXPECT_EQ(Owner.Bounds.back(), (TFakeOwnerWindow::TBounds{10, 20, 646, 505}));
  }
  const Lines Log = LogLines();
  const Lines Startup = {
      "",
      "■■■起動時の初期化をします■■■",
      "  Direct3Dを生成します",
      "  ウィンドウのクライアント領域のサイズに合わせて初期化を開始します",
      "  ",
      "  ■■■Windowモードへ移行します■■■",
      "    ",
      "    ■■■Direct3Dデバイスを解放します■■■",
      "      全てのGXQuoxaリソースを解放します",
      "    ■■■Direct3Dデバイスを解放しました■■■",
      "    ",
      "    ",
      "    ■■■画面モードを初期化します■■■",
      "      Driver : fake_d3d9.dll",
      "      Description : Fake Direct3D 9 adapter",
      "      VendorID : 00000001, DeviceID : 00000002, SubSysID : 00000003, Revision : 00000004",
      "      ウィンドウモード 320x200で初期化します",
      "      ハードウェアアクセラレーションを利用します",
      "      希望のデプスステンシルサーフェスのフォーマットが見つかりませんでした",
      "      デプスステンシルサーフェスのフォーマット...UNKNOWN",
      "      ハードウェアT&Lを利用します",
      "      Direct3DDeviceオブジェクトの生成を行います",
      "      全てのGXQuoxaリソースを再構築します",
      "    ■■■画面モードを初期化しました■■■",
      "    ",
      "  ■■■Windowモードへ移行しました■■■",
      "  ",
      "■■■GXQuoxa 起動しました■■■",
      "",
  };
  // The log starts with an empty line, and each nested block adds two spaces of indentation. This
  // is why the same release block appears four spaces deep here but two spaces deep in the
  // shutdown lines.
  EXPECT_EQ(Head(Log, Startup.size()), Startup);
  const Lines End = {
      "",
      "■■■お別れの時がやってまいりました■■■",
      "  GXQuoxaオブジェクトの解放に伴い、全ての関連オブジェクトを解放します",
      "  ",
      "  ■■■Direct3Dデバイスを解放します■■■",
      "    全てのGXQuoxaリソースを解放します",
      "    バックバッファを解放します",
      "    Direct3DDeviceオブジェクトの解放を行います",
      "  ■■■Direct3Dデバイスを解放しました■■■",
      "  ",
      "  Direct3Dオブジェクトの解放を行います",
      "■■■それではごきげんよう■■■",
      "",
  };
  EXPECT_EQ(Tail(Log, End.size()), End);
}

struct TDeviceChoice {
  bool Hal;
  DWORD DevCaps;
  bool UseREF;
  bool UseSoftwareVP;
  D3DDEVTYPE Type;
  DWORD Flags;
  // Hal and DevCaps configure the fake adapter. UseREF and UseSoftwareVP are the component's
  // requests. Type and Flags are the device type and creation flags expected in the CreateDevice
  // call.
  const char* Line;  // the line after "...利用します" of the device kind, or of the vertex processing
};

class GXQuoxaDeviceChoiceTest : public GXQuoxaTest, public ::testing::WithParamInterface<TDeviceChoice> {};

TEST_P(GXQuoxaDeviceChoiceTest, ChoosesTheDeviceTypeAndVertexProcessing) {
  const TDeviceChoice& C = GetParam();
  FakeD3D9().Config.HalAvailable = C.Hal;
  FakeD3D9().Config.HalCaps.DevCaps = C.DevCaps;
  {
    TGXQuoxa GX(&Owner);
    GX.SetDebugOption(Verbose);
    GX.UseREFDevice = C.UseREF;
    GX.UseSoftwareVertexProcessing = C.UseSoftwareVP;
    GX.Loaded();
    ASSERT_TRUE(GX.Device);
    EXPECT_EQ(GX.DeviceType, C.Type);
    EXPECT_EQ(FakeD3D9().CallsOf({"CreateDevice"}).size(), 1u);
    const Lines Created = FakeD3D9().CallsOf({"CreateDevice"});
    // rfind at position 0 checks that the recorded text starts with this prefix: adapter 0, the
    // expected type, the focus value the fake records, then the expected flags.
    EXPECT_EQ(Created[0].rfind("Direct3D#1.CreateDevice(0, " + std::to_string(C.Type) + ", 17185, " +
                                   std::to_string(C.Flags) + ", ",
                               0),
              0u)
        << Created[0];
  }
  const Lines Log = LogLines();
  // Six spaces, because Loaded logs these lines two blocks deep, as in the startup lines of the
  // first test.
  EXPECT_NE(std::find(Log.begin(), Log.end(), std::string("      ") + C.Line), Log.end());
}

// Hardware T&L capability alone picks hardware vertex processing. A software request or missing
// capability gives software processing. UseREF forces the REF device even when HAL exists, and a
// missing HAL falls back to REF. Both REF cases use software processing.
INSTANTIATE_TEST_SUITE_P(
    Cases, GXQuoxaDeviceChoiceTest,
    ::testing::Values(
        TDeviceChoice{true, D3DDEVCAPS_HWTRANSFORMANDLIGHT, false, false, D3DDEVTYPE_HAL,
                      D3DCREATE_HARDWARE_VERTEXPROCESSING, "ハードウェアT&Lを利用します"},
        TDeviceChoice{true, D3DDEVCAPS_HWTRANSFORMANDLIGHT, false, true, D3DDEVTYPE_HAL,
                      D3DCREATE_SOFTWARE_VERTEXPROCESSING, "ソフトウェアT&Lを利用します"},
        TDeviceChoice{true, 0, false, false, D3DDEVTYPE_HAL, D3DCREATE_SOFTWARE_VERTEXPROCESSING,
                      "ソフトウェアT&Lを利用します"},
        TDeviceChoice{true, D3DDEVCAPS_HWTRANSFORMANDLIGHT, true, false, D3DDEVTYPE_REF,
                      D3DCREATE_SOFTWARE_VERTEXPROCESSING, "ソフトウェアエミュレーションを利用します"},
        TDeviceChoice{false, D3DDEVCAPS_HWTRANSFORMANDLIGHT, false, false, D3DDEVTYPE_REF,
                      D3DCREATE_SOFTWARE_VERTEXPROCESSING, "ソフトウェアエミュレーションを利用します"}));

struct TDepthCase {
  // Asked is the depth list handed to SwitchToWindow; Accepted is what the fake reports as
  // matching the back buffer. AutoDepth and Chosen are the expected automatic depth fields of the
  // creation parameters.
  std::vector<D3DFORMAT> Asked;
  std::vector<D3DFORMAT> Accepted;
  BOOL AutoDepth;
  D3DFORMAT Chosen;
  bool NotFoundLine;
  bool Created;
};

class GXQuoxaDepthTest : public GXQuoxaTest, public ::testing::WithParamInterface<TDepthCase> {};

// Loaded makes the first device and the switch makes the second, so the switch's parameters are in
// Created[1].
TEST_P(GXQuoxaDepthTest, TakesTheFirstDepthFormatThatMatchesTheBackBuffer) {
  const TDepthCase& C = GetParam();
  FakeD3D9().Config.DepthFormats = C.Accepted;
  {
    TGXQuoxa GX(&Owner);
    GX.SetDebugOption(Verbose);
    GX.Loaded();
    StartLog();
    // The lines checked below are four spaces deep, the depth inside SwitchToWindow's own blocks,
    // not the six they carry under Loaded.
    GX.SwitchToWindow(320, 200, C.Asked, 0, D3DSWAPEFFECT_DISCARD, D3DMULTISAMPLE_NONE, 0);
    EXPECT_EQ(bool(GX.Device), C.Created);
    const Lines Created = FakeD3D9().CallsOf({"CreateDevice"});
    ASSERT_EQ(Created.size(), 2u);
    // The automatic depth fields of the parameters handed to Direct3D.
    const std::string Fields = ", " + std::to_string(C.AutoDepth) + ", " + std::to_string(C.Chosen) + ", 0, 0, 0]";
    EXPECT_NE(Created[1].find(Fields), std::string::npos) << Created[1];
    if (C.Created) {
      EXPECT_EQ(bool(GX.DepthStencilSurface), C.AutoDepth != FALSE);
    } else {
      EXPECT_FALSE(GX.DepthStencilSurface);
      EXPECT_EQ(GX.BackBufferCount, 0);
      EXPECT_EQ(GX.GetBackBuffer(0), nullptr);
    }
  }
  const Lines Log = LogLines();
  auto Has = [&](const std::string& L) { return std::find(Log.begin(), Log.end(), L) != Log.end(); };
  EXPECT_EQ(Has("    希望のデプスステンシルサーフェスのフォーマットが見つかりませんでした"), C.NotFoundLine);
  EXPECT_TRUE(Has("    デプスステンシルサーフェスのフォーマット..." + std::string(C.Chosen == D3DFMT_D16 ? "D16" : "UNKNOWN")));
  EXPECT_EQ(Has("    Direct3DDeviceオブジェクトの生成に失敗しました(Error Code = D3DERR_INVALIDCALL )"), !C.Created);
}

// With an empty list there is no automatic depth and the format stays UNKNOWN. D24S8 is skipped
// because the fake rejects it, and D16 is taken as the first match. When nothing matches,
// automatic depth stays on with UNKNOWN, and CreateDevice returns D3DERR_INVALIDCALL.
INSTANTIATE_TEST_SUITE_P(
    Cases, GXQuoxaDepthTest,
    ::testing::Values(TDepthCase{{}, {D3DFMT_D16}, FALSE, D3DFMT_UNKNOWN, true, true},
                      TDepthCase{{D3DFMT_D24S8, D3DFMT_D16}, {D3DFMT_D16}, TRUE, D3DFMT_D16, false, true},
                      // Nothing matches: creation is tried as asked and fails.
                      TDepthCase{{D3DFMT_D32}, {D3DFMT_D16}, TRUE, D3DFMT_UNKNOWN, true, false}));

// Counts the registry's walks, to see them around a change of device.
class TWalkCounter : public TGXResourceOwner {
public:
  std::string ClassName() const override { return "TWalkCounter"; }
  // Each callback appends one entry, in the order the registry calls them.
  std::vector<std::string> Events;
};

TEST_F(GXQuoxaTest, FullScreenReleasesTheWindowedDeviceFirstAndRebuildsAfter) {
  TWalkCounter Counter;
  {
    TGXQuoxa GX(&Owner);
    GX.SetDebugOption(Verbose);
    GX.Loaded();
    // Each event records whether GX still had a device at that moment. "release 1" shows the
    // release walk ran before the windowed device went, and "rebuild 1" shows the rebuild ran once
    // the new one existed.
    const int32_t ID = GX.RegisterResource(
        &Counter, "", [&] { Counter.Events.push_back("release " + std::to_string(bool(GX.Device))); },
        [&] { Counter.Events.push_back("rebuild " + std::to_string(bool(GX.Device))); }, nullptr, nullptr);
    StartLog();
    // Only the calls made by the switch are kept for the order check below.
    FakeD3D9().ClearCalls();
    GX.SwitchToFullScreen(640, 480, D3DFMT_A8R8G8B8, {}, 0, D3DPRESENT_INTERVAL_IMMEDIATE, D3DSWAPEFFECT_DISCARD,
                          D3DMULTISAMPLE_NONE, 0);
    EXPECT_EQ(Counter.Events, (Lines{"release 1", "rebuild 1"}));
    TFakeDevice* Device = AsFakeDevice(GX.Device.Get());
    ASSERT_NE(Device, nullptr);
    const D3DPRESENT_PARAMETERS& P = Device->PresentParameters();
    EXPECT_FALSE(P.Windowed);
    EXPECT_EQ(P.BackBufferFormat, D3DFMT_A8R8G8B8);
    EXPECT_EQ(P.FullScreen_RefreshRateInHz, 0u);
    EXPECT_EQ(P.PresentationInterval, UINT(D3DPRESENT_INTERVAL_IMMEDIATE));
    EXPECT_FALSE(GX.Windowed);
    EXPECT_EQ(GX.BackBufferWidth, 640u);
    EXPECT_EQ(GX.BackBufferHeight, 480u);
    EXPECT_EQ(Owner.Bounds.size(), 1u);  // only Loaded's switch to the window resized it
    // Frameless at the back buffer's size, so the back buffer is not stretched into a smaller client area.
    EXPECT_EQ(Owner.FullScreenSizes, (std::vector<TFakeOwnerWindow::TBounds>{{0, 0, 640, 480}}));
    // The old device's surfaces and the device went before the new one was made.
    EXPECT_EQ(FakeD3D9().CallsOf({"Release", "CreateDevice"}),
              (Lines{"Surface#1.Release()", "Device#1.Release()",
                     "Direct3D#1.CreateDevice(0, 1, 17185, 64, [640, 480, 21, 0, 0, 1, 17185, 0, 0, 0, 0, 0, "
                     "2147483648])"}));
    // Unregistered while GX is still whole, because both callbacks read GX.Device.
    GX.UnregisterResource(ID);
  }
  const Lines Log = LogLines();
  const Lines Switch = {
      "",
      "■■■フルスクリーンモードへ移行します■■■",
      "  ",
      "  ■■■画面モードを初期化します■■■",
      "    Driver : fake_d3d9.dll",
      "    Description : Fake Direct3D 9 adapter",
      "    VendorID : 00000001, DeviceID : 00000002, SubSysID : 00000003, Revision : 00000004",
      "    フルスクリーンモード 640x480 0Hz A8R8G8B8 で初期化します",
      "    ハードウェアアクセラレーションを利用します",
      "    希望のデプスステンシルサーフェスのフォーマットが見つかりませんでした",
      "    デプスステンシルサーフェスのフォーマット...UNKNOWN",
      "    ハードウェアT&Lを利用します",
      "    新しいデバイスの生成の前に、全ての関連オブジェクトを解放します",
      "    ",
      "    ■■■Direct3Dデバイスを解放します■■■",
      "      全てのGXQuoxaリソースを解放します",
      "      バックバッファを解放します",
      "      Direct3DDeviceオブジェクトの解放を行います",
      "    ■■■Direct3Dデバイスを解放しました■■■",
      "    ",
      "    Direct3DDeviceオブジェクトの生成を行います",
      "    全てのGXQuoxaリソースを再構築します",
      "  ■■■画面モードを初期化しました■■■",
      "  ",
      "■■■フルスクリーンモードへ移行しました■■■",
      "",
  };
  EXPECT_EQ(Head(Log, Switch.size()), Switch);
}

// Loaded made Device#1 with back buffer Surface#1, and the switch with D16 made Device#2. Teardown
// must release the depth surface, then the back buffer, then the device, then Direct3D. A result
// of 0 shows each release dropped the last reference.
TEST_F(GXQuoxaTest, ReleasesSurfacesThenDeviceThenDirect3DEachToZero) {
  {
    TGXQuoxa GX(&Owner);
    GX.SetDebugOption(Verbose);
    GX.Loaded();
    GX.SwitchToWindow(320, 200, {D3DFMT_D16}, 0, D3DSWAPEFFECT_DISCARD, D3DMULTISAMPLE_NONE, 0);
    ASSERT_TRUE(GX.DepthStencilSurface);
    // Cleared just before the block ends, so the loop below sees only the destructor's releases.
    FakeD3D9().ClearCalls();
    StartLog();
  }
  std::vector<std::string> Releases;
  for (const TFakeCall& C : FakeD3D9().Calls())
    if (C.Method == "Release") Releases.push_back(C.FullText() + " = " + std::to_string(C.Result));
  // Surface#3 is the depth-stencil surface of the second device, Surface#2 its back buffer.
  EXPECT_EQ(Releases, (Lines{"Surface#3.Release() = 0", "Surface#2.Release() = 0", "Device#2.Release() = 0",
                             "Direct3D#1.Release() = 0"}));
  const Lines Log = LogLines();
  EXPECT_NE(std::find(Log.begin(), Log.end(), "    デプスステンシルサーフェスを解放します"), Log.end());
}

// The kept texture holds a reference to the device, so the device's Release returns 1. That
// remaining count is what gets logged as the error code $00000001.
TEST_F(GXQuoxaTest, AReferenceLeftOnTheDeviceIsReportedWithItsCount) {
  IDirect3DTexture9* Kept = nullptr;
  {
    TGXQuoxa GX(&Owner);
    GX.SetDebugOption(Verbose);
    GX.Loaded();
    GX.Device->CreateTexture(4, 4, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &Kept, nullptr);
  }
  const Lines Log = LogLines();
  EXPECT_NE(std::find(Log.begin(), Log.end(),
                      "    Direct3DDeviceオブジェクトの解放に失敗しました(Error Code = UNKNOWN ERROR ... $00000001)"),
            Log.end());
  // The texture still holds the device, which holds the Direct3D object.
  EXPECT_NE(std::find(Log.begin(), Log.end(),
                      "  Direct3Dオブジェクトの解放に失敗しました(Error Code = UNKNOWN ERROR ... $00000001)"),
            Log.end());
  // Released only after GX is gone, so that the device and Direct3D releases above both see the
  // extra reference.
  Kept->Release();
}

// Any status other than 7 shows the process ended inside GX's destructor, before exit(7) was
// reached.
TEST_F(GXQuoxaTest, AReferenceLeftOnTheDeviceEndsTheProgramWithTheHaltSwitch) {
  // The halt comes from inside the component's destructor.
  EXPECT_EXIT(
      {
        {
          TGXQuoxa GX(&Owner);
          GX.SetDebugOption(gxoHaltOnError | gxoDebugMessage);
          GX.Loaded();
          IDirect3DTexture9* Kept = nullptr;
          GX.Device->CreateTexture(4, 4, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &Kept, nullptr);
        }
        std::fprintf(stderr, "still running\n");
        std::exit(7);
      },
      [](int Status) { return Status != 7; }, "");
  // Only the failure is written with the saver's options.
  EXPECT_EQ(LogLines(),
            (Lines{"    Direct3DDeviceオブジェクトの解放に失敗しました(Error Code = UNKNOWN ERROR ... $00000001)"}));
}

TEST_F(GXQuoxaTest, WithoutDirect3DLoadedReportsAndDestroyReleasesNothing) {
  // Creation of the Direct3D object fails with code 1, which is the code both log lines report.
  FakeD3D9().FailCall("Direct3DCreate9", 1);
  {
    TGXQuoxa GX(&Owner);
    GX.SetDebugOption(gxoDebugMessage);
    GX.Loaded();
    EXPECT_FALSE(GX.Direct3D);
    EXPECT_FALSE(GX.Device);
    // A later switch has nothing to make a device with.
    GX.SwitchToFullScreen(640, 480, D3DFMT_A8R8G8B8, {}, 0, 0, D3DSWAPEFFECT_DISCARD, D3DMULTISAMPLE_NONE, 0);
    EXPECT_FALSE(GX.Device);
  }
  EXPECT_EQ(LogLines(), (Lines{"  Direct3Dオプジェクトすら生成できません、論外(Error Code = UNKNOWN ERROR ... $00000001)",
                               // Loaded's block stays open after the failure.
                               "      Direct3Dオプジェクトすら生成できません、論外(Error Code = UNKNOWN ERROR ... $00000001)"}));
  // Nothing was created, so teardown releases nothing.
  EXPECT_EQ(FakeD3D9().CallsOf({"Release"}), Lines{});
}

// The release walk runs before creation is tried. Because the creation fails, the rebuild walk
// never runs, and Events holds only "release".
TEST_F(GXQuoxaTest, AFailedCreationLeavesNoDeviceAndRebuildsNothing) {
  TWalkCounter Counter;
  {
    TGXQuoxa GX(&Owner);
    GX.SetDebugOption(gxoDebugMessage);
    GX.Loaded();
    const int32_t ID = GX.RegisterResource(
        &Counter, "", [&] { Counter.Events.push_back("release"); }, [&] { Counter.Events.push_back("rebuild"); },
        nullptr, nullptr);
    FakeD3D9().FailCall("CreateDevice", D3DERR_OUTOFVIDEOMEMORY);
    GX.SwitchToFullScreen(640, 480, D3DFMT_A8R8G8B8, {}, 0, 0, D3DSWAPEFFECT_DISCARD, D3DMULTISAMPLE_NONE, 0);
    EXPECT_FALSE(GX.Device);
    EXPECT_EQ(GX.GetBackBuffer(0), nullptr);
    EXPECT_EQ(Counter.Events, Lines{"release"});
    GX.UnregisterResource(ID);
  }
  // With only gxoDebugMessage, the failure line is the only one written.
  EXPECT_EQ(LogLines(),
            Lines{"    Direct3DDeviceオブジェクトの生成に失敗しました(Error Code = D3DERR_OUTOFVIDEOMEMORY)"});
}

// The expected value differs from the loaded 0x037F only by bit 12 (0x1000). Loaded must therefore
// set that bit while leaving the six exception masks (0x3F) and both precision bits (0x300) set.
TEST_F(GXQuoxaTest, LoadedMasksEveryFloatingPointExceptionAtExtendedPrecision) {
  uint16_t Before = 0x037F;
  asm volatile("fldcw %0" : : "m"(Before));
  TGXQuoxa GX(&Owner);
  GX.SetDebugOption(0);
  GX.Loaded();
  uint16_t After = 0;
  asm volatile("fnstcw %0" : "=m"(After));
  // Bit 6 is reserved and reads back as 1 whatever was loaded.
  EXPECT_EQ(After & ~0x0040, 0x133F);
}

// Each call replaces all three switches; none is kept from the earlier option. GetDebugOption
// returns the last value set.
TEST_F(GXQuoxaTest, DebugOptionSetsTheEngineSwitches) {
  TGXQuoxa GX(&Owner);
  GX.SetDebugOption(gxoHaltOnError | gxoDetailedLog);
  EXPECT_TRUE(GXLogState().HaltOnError);
  EXPECT_FALSE(GXLogState().DebugMessage);
  EXPECT_TRUE(GXLogState().DetailedLog);
  GX.SetDebugOption(gxoDebugMessage);
  EXPECT_FALSE(GXLogState().HaltOnError);
  EXPECT_TRUE(GXLogState().DebugMessage);
  EXPECT_FALSE(GXLogState().DetailedLog);
  EXPECT_EQ(GX.GetDebugOption(), gxoDebugMessage);
}

// The log fails while the destructor is writing its lines, and that error cannot leave a
// destructor. The process ends with 1, and the message names the log file.
TEST_F(GXQuoxaTest, ALogFailureWhileTheComponentIsFreedEndsWithCodeOne) {
  EXPECT_EXIT(
      {
        {
          TGXQuoxa GX(&Owner);
          GX.SetDebugOption(Verbose);
          GX.Loaded();
          BlockLog();
        }
        std::fprintf(stderr, "still running\n");
        std::exit(7);
      },
      ::testing::ExitedWithCode(1), "入出力.*GXQuoxa_DebugLog\\.txt");
  // Undoes in this process what the child's BlockLog left behind, so later tests can write the log
  // again.
  UnblockLog();
}

}  // namespace
