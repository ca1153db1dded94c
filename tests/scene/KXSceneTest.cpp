/*
 * Tests the scene against the fixture's fake Direct3D 9 device by comparing the recorded device
 * calls and drawn vertices with expected lists. The fixture supplies a scene on a 640 by 480 owner
 * (Scene), its graphics object (Quoxa) and helpers that build expected calls. ClearCalls drops
 * what was recorded so far, so a test sees only the calls that follow it. Rendering walks the
 * opaque, translucent and 2-D queues in that order and empties them. EmptyFrame is that walk with
 * nothing queued, and tests splice their own expected passes into it.
 */
#include "scene/KXScene.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "graphics/GXDebugLog.h"
#include "tests/scene/FixedOwner.h"
#include "tests/scene/SceneFixture.h"

namespace {

using TKXSceneTest = TSceneFixture;

// Render with nothing queued, from the view transform to the unbound stage 0.
TCallList EmptyFrame() {
  // With no camera passed, the view transform is the identity before any queue is walked.
  TCallList Calls{FakeCall("SetTransform", D3DTS_VIEW, AsD3D(IdentityMatrix))};
  Append(Calls, QueueStart());  // opaque
  Append(Calls, QueueStart());  // translucent
  // Before the 2-D queue, depth testing and depth writing are switched off with ZFUNC ALWAYS, so
  // 2-D sprites draw over whatever is already there.
  Append(Calls, {RenderState(D3DRS_ZENABLE, D3DZB_FALSE), RenderState(D3DRS_ZWRITEENABLE, FALSE),
                 RenderState(D3DRS_ZFUNC, D3DCMP_ALWAYS)});
  Append(Calls, QueueStart());  // 2-D
  // These last four calls restore depth testing with LESSEQUAL and unbind stage 0. Tests that
  // expect a 2-D pass insert it in front of exactly these four calls.
  Append(Calls, {RenderState(D3DRS_ZENABLE, D3DZB_TRUE), RenderState(D3DRS_ZWRITEENABLE, TRUE),
                 RenderState(D3DRS_ZFUNC, D3DCMP_LESSEQUAL), FakeCall("SetTexture", 0, nullptr)});
  return Calls;
}

TEST_F(TKXSceneTest, CreatedOnA640By480OwnerWithItsViewportProjectionAndModes) {
  EXPECT_EQ(Scene->Viewport.X, 0u);
  EXPECT_EQ(Scene->Viewport.Y, 0u);
  EXPECT_EQ(Scene->Viewport.Width, 640u);
  EXPECT_EQ(Scene->Viewport.Height, 480u);
  EXPECT_EQ(Scene->Viewport.MinZ, 0.0f);
  EXPECT_EQ(Scene->Viewport.MaxZ, 1.0f);
  // The screen matrix maps clip space to pixels. It scales x by half the width and shifts it by
  // 320, and scales y by minus half the height, so clip (1, 1) lands at (640, 0).
  const float Screen[16] = {320, 0, 0, 0, 0, -240, 0, 0, 0, 0, 1, 0, 320, 240, 0, 1};
  EXPECT_EQ(std::memcmp(&Scene->ScreenMatrix, Screen, sizeof Screen), 0);
  // Aspect is height over width: 480 / 640 = 0.75.
  EXPECT_EQ(Scene->Aspect, 0.75f);
  EXPECT_EQ(Scene->FieldOfView, 1.5707964f);
  EXPECT_EQ(Scene->NearZ, 0.01f);
  EXPECT_EQ(Scene->FarZ, 10000.0f);
  const float* P = &Scene->Projection.M[0][0];
  // The projection is left-handed perspective. P[0] is Aspect times cot(FieldOfView / 2) = 0.75 ×
  // 1, and P[5] is cot(pi/4) = 1. P[10] is Far/(Far−Near) and P[14] is −Near·Far/(Far−Near), with
  // w taken from z (P[11] = 1). So depth maps to 0 at NearZ and to 1 at FarZ.
  EXPECT_FLOAT_EQ(P[0], 0.75f);
  EXPECT_FLOAT_EQ(P[5], 1.0f);
  EXPECT_FLOAT_EQ(P[10], 10000.0f / (10000.0f - 0.01f));
  EXPECT_EQ(P[11], 1.0f);
  EXPECT_FLOAT_EQ(P[14], -0.01f * 10000.0f / (10000.0f - 0.01f));
  EXPECT_EQ(P[15], 0.0f);
  // At depth 1 the x extent reaching clip edge 1 is 1/P[0] = 4/3, so the horizontal half-angle is
  // atan(4/3).
  EXPECT_FLOAT_EQ(Scene->HalfFovX, std::atan(1 / 0.75f));
  EXPECT_EQ(Scene->Camera, nullptr);
  EXPECT_TRUE(Scene->SortTranslucent);
  ASSERT_EQ(Scene->BlendModes.size(), 6u);

  struct Row {
    bool Sorted, AlphaTest;
    DWORD AlphaFunc;
    bool AlphaBlend;
    DWORD Src, Dest;
  };
  // Sorted marks the modes whose depth sprites go to the translucent queue: modes 1 to 4, which
  // blend as additive, usual alpha, and two multiplicative forms with a zero source factor. Mode 0
  // is unsorted without blending, and mode 5 alpha-tests with GREATER instead of blending.
  const Row Modes[6] = {
      {false, false, D3DCMP_ALWAYS, false, D3DBLEND_SRCALPHA, D3DBLEND_INVSRCALPHA},
      {true, false, D3DCMP_ALWAYS, true, D3DBLEND_SRCALPHA, D3DBLEND_ONE},
      {true, false, D3DCMP_ALWAYS, true, D3DBLEND_SRCALPHA, D3DBLEND_INVSRCALPHA},
      {true, false, D3DCMP_ALWAYS, true, D3DBLEND_ZERO, D3DBLEND_INVSRCCOLOR},
      {true, false, D3DCMP_ALWAYS, true, D3DBLEND_ZERO, D3DBLEND_SRCCOLOR},
      {false, true, D3DCMP_GREATER, false, D3DBLEND_SRCALPHA, D3DBLEND_INVSRCALPHA},
  };
  for (int b = 0; b < 6; ++b) {
    const TKXBlendMode& M = Scene->BlendModes[b];
    SCOPED_TRACE(b);
    EXPECT_EQ(M.Sorted, Modes[b].Sorted);
    EXPECT_EQ(M.AlphaTest, Modes[b].AlphaTest);
    EXPECT_EQ(M.AlphaFunc, Modes[b].AlphaFunc);
    EXPECT_EQ(M.AlphaBlend, Modes[b].AlphaBlend);
    EXPECT_EQ(M.SrcBlend, Modes[b].Src);
    EXPECT_EQ(M.DestBlend, Modes[b].Dest);
    EXPECT_EQ(M.BlendOp, static_cast<uint32_t>(D3DBLENDOP_ADD));
  }
  // AddBlendMode appends a copy and returns its index, so the first added mode follows the six
  // built-in ones.
  EXPECT_EQ(Scene->AddBlendMode(Scene->BlendModes[2]), 6);
}

// Full screen, the picture is the whole back buffer even where the owner's
// client area is smaller (a frame left on the window); in a window it is the
// client area.
TEST_F(TKXSceneTest, ViewportIsTheFullScreenBackBufferOrTheWindowsClientArea) {
  // The fixture's scene is dropped so that the scenes built here use this test's own 634 by 474
  // owner.
  Scene.reset();
  TFixedOwner Framed(634, 474);
  TGXQuoxa GX(&Framed);
  GX.SetDebugOption(gxoHaltOnError);
  GX.Loaded();
  {
    TKXScene Windowed(&GX, "");
    EXPECT_EQ(Windowed.Viewport.Width, 634u);
    EXPECT_EQ(Windowed.Viewport.Height, 474u);
  }
  // Full screen at 640 by 480 makes the back buffer larger than the client area. The viewport,
  // screen matrix and aspect then follow the back buffer.
  GX.SwitchToFullScreen(640, 480, D3DFMT_A8R8G8B8, {}, 0, D3DPRESENT_INTERVAL_IMMEDIATE, D3DSWAPEFFECT_DISCARD,
                        D3DMULTISAMPLE_NONE, 0);
  TKXScene Full(&GX, "");
  EXPECT_EQ(Full.Viewport.Width, 640u);
  EXPECT_EQ(Full.Viewport.Height, 480u);
  const float Screen[16] = {320, 0, 0, 0, 0, -240, 0, 0, 0, 0, 1, 0, 320, 240, 0, 1};
  EXPECT_EQ(std::memcmp(&Full.ScreenMatrix, Screen, sizeof Screen), 0);
  EXPECT_EQ(Full.Aspect, 0.75f);
}

TEST_F(TKXSceneTest, CreationSetsViewportAndProjectionAndReadsTheCaps) {
  ClearCalls();
  Scene.reset();
  Scene = std::make_unique<TKXScene>(Quoxa, "");
  const TCallList Device = Calls();
  // Construction makes exactly two device calls, viewport then projection, and one caps query on
  // the Direct3D object. Destroying the previous scene adds none.
  ASSERT_EQ(Device.size(), 2u);
  EXPECT_EQ(Device[0], FakeCall("SetViewport", Scene->Viewport));
  EXPECT_EQ(Device[1], FakeCall("SetTransform", D3DTS_PROJECTION,
                                AsD3D(Scene->Projection)));
  EXPECT_EQ(FakeD3D9().CallTexts("Direct3D"),
            TCallList{FakeCall("GetDeviceCaps", Quoxa->Adapter, Quoxa->DeviceType)});

  // The registry's rebuild puts the same on a device again.
  ClearCalls();
  // RestoreState repeats the same two device calls but does not query the caps again.
  Scene->RestoreState();
  EXPECT_EQ(Calls(), Device);
  EXPECT_EQ(FakeD3D9().CallTexts("Direct3D").size(), 1u);
}

// A new device gets the scene's viewport and projection from the registry's
// rebuild walk, and the scene reads the new device's caps.
TEST_F(TKXSceneTest, RegistryRebuildPutsTheSceneOnTheNewDevice) {
  // Non-default viewport and projection must reach the new device. BlendOpSupported is forced true
  // so the caps read on the new device is seen clearing it.
  Scene->SetViewport(10, 20, 330, 260);
  Scene->SetProjection(1.0f, 0.5f, 1, 100);
  Scene->BlendOpSupported = true;
  // The new device is a reference device without blend operations.
  FakeD3D9().Config.HalAvailable = false;
  FakeD3D9().Config.RefCaps.PrimitiveMiscCaps = 0;
  ClearCalls();
  // Without a HAL the switch creates device #2 as a reference device. The rebuild sets the scene's
  // viewport and projection on it and reads the caps for D3DDEVTYPE_REF.
  Quoxa->SwitchToWindow(640, 480, {}, 0, D3DSWAPEFFECT_DISCARD, D3DMULTISAMPLE_NONE, 0);
  ASSERT_EQ(Quoxa->DeviceType, D3DDEVTYPE_REF);
  EXPECT_EQ(FakeD3D9().CallsOf({"SetViewport", "SetTransform"}),
            (TCallList{"Device#2." + FakeCall("SetViewport", Scene->Viewport),
                       "Device#2." + FakeCall("SetTransform", D3DTS_PROJECTION, AsD3D(Scene->Projection))}));
  EXPECT_EQ(FakeD3D9().CallsOf({"GetDeviceCaps"}).back(),
            "Direct3D#1." + FakeCall("GetDeviceCaps", 0, D3DDEVTYPE_REF));
  EXPECT_FALSE(Scene->BlendOpSupported);
}

TEST_F(TKXSceneTest, BlendOperationsFollowTheCaps) {
  // The BLENDOP bit of PrimitiveMiscCaps decides both CheckCaps's result and the flag. Both values
  // are tried on one scene, so the flag follows every read, not just the first.
  for (bool Supported : {false, true}) {
    FakeD3D9().Config.HalCaps.PrimitiveMiscCaps = Supported ? D3DPMISCCAPS_BLENDOP : 0;
    EXPECT_EQ(Scene->CheckCaps(), Supported);
    EXPECT_EQ(Scene->BlendOpSupported, Supported);
  }
}

TEST_F(TKXSceneTest, EmptyRenderSetsEveryPassStateAndDrawsNothing) {
  Scene->Render(nullptr);
  EXPECT_EQ(Calls(), EmptyFrame());
}

TEST_F(TKXSceneTest, ClearCoversTheWholeTarget) {
  // A rect count of 0 with a null list is how Direct3D 9 clears the whole viewport.
  Scene->Clear(D3DCLEAR_TARGET, 0x00123456, 1.0f, 0);
  EXPECT_EQ(Calls(), TCallList{FakeCall("Clear", 0, nullptr, D3DCLEAR_TARGET, 0x00123456, 1.0f, 0)});
}

// A frame as the saver draws it: 2-D sprites of mode 2, the wallpaper filtered
// linearly, the rest by points; two textures shared between sprites.
TEST_F(TKXSceneTest, SaverFrameSwitchesOnlyWhatChanges) {
  TGXTexture* Wallpaper = NewTexture();
  TGXTexture* Leaf = NewTexture();
  const TQuad Big(640, 480), Small(32, 32);
  // The fifth argument selects linear filtering (wallpaper) or point filtering (leaf). The sixth
  // puts every sprite here in the 2-D queue.
  Scene->AddSprite(MakeVector2(0, 0), Big.V, Wallpaper, 2, true, true, 0);
  Scene->AddSprite(MakeVector2(10, 10), Small.V, Leaf, 2, false, true, 0);
  Scene->AddSprite(MakeVector2(50, 10), Small.V, Leaf, 2, false, true, 0);
  Scene->AddSprite(MakeVector2(90, 10), Small.V, Wallpaper, 2, true, true, 0);
  ClearCalls();
  Scene->Render(nullptr);

  const bool BlendOp = Scene->BlendOpSupported;
  // The filters are read once when the pass starts. After that the filters are set only when a
  // sprite's filtering differs from the previous one, and the texture only when it changes. Mode
  // 2's blend states are set once because every sprite shares that mode.
  TCallList Pass = QueueStart();
  Append(Pass, ReadFilters());
  Append(Pass, SetFilters(D3DTEXF_LINEAR));
  Append(Pass, {RenderState(D3DRS_ALPHABLENDENABLE, TRUE), RenderState(D3DRS_ZWRITEENABLE, FALSE),
                RenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA), RenderState(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA)});
  // BLENDOP is only set when the caps reported blend operations.
  if (BlendOp) Pass.push_back(RenderState(D3DRS_BLENDOP, D3DBLENDOP_ADD));
  Append(Pass, {FakeCall("SetTexture", 0, Wallpaper->D3DTexture.Get()), RenderState(D3DRS_SPECULARENABLE, FALSE),
                RenderState(D3DRS_LIGHTING, FALSE), QuadFormat(), DrawQuad()});
  Append(Pass, SetFilters(D3DTEXF_POINT));
  Append(Pass, {FakeCall("SetTexture", 0, Leaf->D3DTexture.Get()), QuadFormat(), DrawQuad()});
  // The third sprite repeats the leaf texture and point filtering, so only the vertex format and
  // the draw are issued.
  Append(Pass, {QuadFormat(), DrawQuad()});
  Append(Pass, SetFilters(D3DTEXF_LINEAR));
  Append(Pass, {FakeCall("SetTexture", 0, Wallpaper->D3DTexture.Get()), QuadFormat(), DrawQuad()});
  // The filters in force before the pass (the device's defaults) come back.
  Append(Pass, SetFilters(D3DTEXF_POINT));

  const TCallList Got = Calls();
  const TCallList Empty = EmptyFrame();
  // The 2-D pass stands where the empty frame has its bare start.
  TCallList Expected(Empty.begin(), Empty.end() - 4 - QueueStart().size());
  Append(Expected, Pass);
  Append(Expected, TCallList(Empty.end() - 4, Empty.end()));
  EXPECT_EQ(Got, Expected);
}

TEST_F(TKXSceneTest, SpritesGoToTheirQueueAndAreDrawnOnce) {
  const TQuad Q(8, 8);
  // Opaque modes in the order added, sorted modes farthest first (one with a
  // negative depth not at all), then the 2-D sprites at depth 0 in order.
  Scene->AddSprite(MakeVector2(1, 0), Q.V, nullptr, 0, false, false, 0.5f);
  Scene->AddSprite(MakeVector2(2, 0), Q.V, nullptr, 5, false, false, 0.9f);
  Scene->AddSprite(MakeVector2(3, 0), Q.V, nullptr, 1, false, false, 0.2f);
  Scene->AddSprite(MakeVector2(4, 0), Q.V, nullptr, 4, false, false, 0.7f);
  Scene->AddSprite(MakeVector2(5, 0), Q.V, nullptr, 2, false, false, -1.0f);
  Scene->AddSprite(MakeVector2(6, 0), Q.V, nullptr, 3, false, false, 0.4f);
  Scene->AddSprite(MakeVector2(7, 0), Q.V, nullptr, 2, false, true, 0.8f);
  Scene->AddSprite(MakeVector2(8, 0), Q.V, nullptr, 0, false, true, -3.0f);
  // The opaque queue holds the depth sprites of unsorted modes 0 and 5 (x 1, 2). The translucent
  // queue holds the four of sorted modes 1 to 4, including the one at depth −1. The 2-D queue
  // holds the two flagged sprites whatever their mode or depth.
  EXPECT_EQ(Scene->OpaqueQueue->SpriteCount, 2);
  EXPECT_EQ(Scene->TranslucentQueue->SpriteCount, 4);
  EXPECT_EQ(Scene->Queue2D->SpriteCount, 2);
  ClearCalls();
  Scene->Render(nullptr);
  // Opaque sprites come in addition order, then translucent ones farthest first: 4 (0.7), 6 (0.4),
  // 3 (0.2). Sprite 5 at depth −1 is queued but not drawn. The 2-D sprites 7 and 8 come last.
  EXPECT_EQ(DrawnX(), (std::vector<float>{1, 2, 4, 6, 3, 7, 8}));
  const auto Quads = DrawnQuads();
  // An opaque sprite keeps its depth, while the 2-D sprites below were added at 0.8 and −3 and are
  // drawn at Z 0.
  EXPECT_EQ(Quads[0][0].Z, 0.5f);
  EXPECT_EQ(Quads[5][0].Z, 0.0f);
  EXPECT_EQ(Quads[6][0].Z, 0.0f);

  // Rendering empties all three queues, so a second render is exactly the empty frame.
  EXPECT_EQ(Scene->OpaqueQueue->SpriteCount + Scene->TranslucentQueue->SpriteCount + Scene->Queue2D->SpriteCount, 0);
  ClearCalls();
  Scene->Render(nullptr);
  EXPECT_EQ(Calls(), EmptyFrame());
}

TEST_F(TKXSceneTest, SpriteVerticesReachTheDeviceOffsetByThePosition) {
  TKXSpriteQuad V = {MakeSpriteVertex(0x80FF0000, -1.5f, -2, 0.125f, 0.25f),
                     MakeSpriteVertex(0x8000FF00, 30, -2, 0.75f, 0.25f),
                     MakeSpriteVertex(0x800000FF, -1.5f, 40, 0.125f, 0.5f),
                     MakeSpriteVertex(0xFFFFFFFF, 30, 40, 0.75f, 0.5f)};
  // The position is added to every vertex: −1.5 + 100 = 98.5 and 40 + 200 = 240. Z is 0 for a 2-D
  // sprite, the fourth field is 0.5, and the colours and texture coordinates pass through
  // unchanged.
  Scene->AddSprite(MakeVector2(100, 200), V, nullptr, 2, false, true, 0);
  V[0].X = 999;  // the queue holds its own copy
  Scene->Render(nullptr);
  const auto Quads = DrawnQuads();
  ASSERT_EQ(Quads.size(), 1u);
  const TDrawnVertex Expected[4] = {{98.5f, 198, 0, 0.5f, 0x80FF0000, 0, 0.125f, 0.25f},
                                    {130, 198, 0, 0.5f, 0x8000FF00, 0, 0.75f, 0.25f},
                                    {98.5f, 240, 0, 0.5f, 0x800000FF, 0, 0.125f, 0.5f},
                                    {130, 240, 0, 0.5f, 0xFFFFFFFF, 0, 0.75f, 0.5f}};
  EXPECT_EQ(std::memcmp(Quads[0].data(), Expected, sizeof Expected), 0);
}

TEST_F(TKXSceneTest, SpriteNamingNoModeOfTheTableIsRefused) {
  const TQuad Q(8, 8);
  // Modes −1, 6 and 1000 lie outside the six-entry table. They are refused both as 2-D and as
  // depth sprites.
  for (int32_t Mode : {-1, 6, 1000}) {
    Scene->AddSprite(MakeVector2(0, 0), Q.V, nullptr, Mode, false, true, 0);
    Scene->AddSprite(MakeVector2(0, 0), Q.V, nullptr, Mode, false, false, 1);
  }
  EXPECT_EQ(Scene->OpaqueQueue->SpriteCount + Scene->TranslucentQueue->SpriteCount + Scene->Queue2D->SpriteCount, 0);
  // A mode added later is in the table.
  Scene->AddBlendMode(Scene->BlendModes[0]);
  // Index 6 now exists, and since it is a copy of unsorted mode 0 the depth sprite goes to the
  // opaque queue.
  Scene->AddSprite(MakeVector2(0, 0), Q.V, nullptr, 6, false, false, 1);
  EXPECT_EQ(Scene->OpaqueQueue->SpriteCount, 1);
}

TEST_F(TKXSceneTest, ThirtyThirdSpriteDoublesTheCapacity) {
  const TQuad Q(8, 8);
  TKXRenderingQueue& Queue = *Scene->Queue2D;
  // The 33rd sprite overflows a capacity of 32, which doubles to 64. Order and Keys hold two
  // entries per capacity slot, 128.
  for (int k = 0; k < 33; ++k) Scene->AddSprite(MakeVector2(float(k), 0), Q.V, nullptr, 2, false, true, 0);
  EXPECT_EQ(Queue.SpriteCapacity, 64);
  EXPECT_EQ(Queue.Order.size(), 128u);
  EXPECT_EQ(Queue.Keys.size(), 128u);
  Scene->Render(nullptr);
  const std::vector<float> X = DrawnX();
  ASSERT_EQ(X.size(), 33u);
  // The 2-D queue draws in addition order, and rendering does not shrink its capacity.
  for (int k = 0; k < 33; ++k) EXPECT_EQ(X[k], float(k));
  EXPECT_EQ(Queue.SpriteCapacity, 64);
}

// The scene's unregistering writes a log line when it is freed: a log that
// cannot be written then ends the program with the error reported and exit
// status 1, as a failing log ends it elsewhere, and never by an abort.
TEST_F(TKXSceneTest, ALogFailureWhileTheSceneIsFreedEndsWithCodeOne) {
  const std::string Path = DebugLogPath();
  // This runs in a death-test child. Detailed logging is switched on, then a directory replaces
  // the log file so that writing the log fails. Freeing the scene must then exit with code 1 and
  // the expected stderr text. Reaching the fprintf and exit(7) fails the test.
  EXPECT_EXIT(
      {
        Quoxa->SetDebugOption(gxoDebugMessage | gxoDetailedLog);
        std::remove(Path.c_str());
        CreateDirectoryA(Path.c_str(), nullptr);
        Scene.reset();
        std::fprintf(stderr, "still running\n");
        std::exit(7);
      },
      ::testing::ExitedWithCode(1), "入出力.*GXQuoxa_DebugLog\\.txt");
  // The directory is removed in the parent, after the child has ended.
  RemoveDirectoryA(Path.c_str());
}

}  // namespace
