/*
 * These tests check the device calls one rendering-queue pass makes, as the scene fixture's fake
 * Direct3D 9 device records them. A pass opens with the queue start and reads the two texture
 * filters in force. It sets point or linear filtering per sprite and changes blend and alpha-test
 * states only when the blend-mode index changes. It then draws each quad and finally writes the
 * saved filters back. Sorted passes draw farthest first and never draw sprites of negative depth.
 * Alpha testing belongs to mode 5 alone, within a pass, across passes and across frames.
 */
#include "scene/KXRenderingQueue.h"

#include "scene/KXFrame.h"
#include "tests/scene/SceneFixture.h"

namespace {

using TKXRenderingQueueTest = TSceneFixture;

// The records of one opaque-queue pass that draws a single untextured,
// point-filtered sprite in mode b after the pass start.
TCallList OneSpritePass(int32_t Mode, bool BlendOp) {
  TCallList Pass = QueueStart();
  Append(Pass, ReadFilters());
  Append(Pass, SetFilters(D3DTEXF_POINT));
  // One row per blend mode: whether blending is on, its source and destination factors, whether
  // the alpha test is on, and its compare function.
  struct Row {
    bool Blend;
    DWORD Src, Dest;
    bool Test;
    DWORD Func;
  };
  // Mode 1 adds source times alpha and mode 2 mixes by alpha. Mode 3 scales the target by the
  // inverse source colour, mode 4 by the source colour. Mode 5 is unblended with an alpha test of
  // GREATER.
  const Row Rows[6] = {
      {false, 0, 0, false, 0},
      {true, D3DBLEND_SRCALPHA, D3DBLEND_ONE, false, 0},
      {true, D3DBLEND_SRCALPHA, D3DBLEND_INVSRCALPHA, false, 0},
      {true, D3DBLEND_ZERO, D3DBLEND_INVSRCCOLOR, false, 0},
      {true, D3DBLEND_ZERO, D3DBLEND_SRCCOLOR, false, 0},
      {false, 0, 0, true, D3DCMP_GREATER},
  };
  const Row& R = Rows[Mode];
  // Mode 0 is what every pass starts in, so it changes nothing.
  if (Mode != 0) {
    // Entering a blended mode also stops depth writes; an unblended mode turns them back on.
    if (R.Blend) {
      Append(Pass, {RenderState(D3DRS_ALPHABLENDENABLE, TRUE), RenderState(D3DRS_ZWRITEENABLE, FALSE),
                    RenderState(D3DRS_SRCBLEND, R.Src), RenderState(D3DRS_DESTBLEND, R.Dest)});
      // BLENDOP is written only when the device supports it, and then always as ADD.
      if (BlendOp) Pass.push_back(RenderState(D3DRS_BLENDOP, D3DBLENDOP_ADD));
    } else {
      Append(Pass, {RenderState(D3DRS_ALPHABLENDENABLE, FALSE), RenderState(D3DRS_ZWRITEENABLE, TRUE)});
    }
    // Only mode 5 writes test states here; a test-off state already opens every pass, as the
    // alpha-test case below shows.
    if (R.Test) Append(Pass, {RenderState(D3DRS_ALPHATESTENABLE, TRUE), RenderState(D3DRS_ALPHAFUNC, R.Func)});
  }
  Append(Pass, {RenderState(D3DRS_SPECULARENABLE, FALSE), RenderState(D3DRS_LIGHTING, FALSE), QuadFormat(),
                DrawQuad()});
  // The filters read at the start are written back; here they already were point.
  Append(Pass, SetFilters(D3DTEXF_POINT));
  return Pass;
}

TEST_F(TKXRenderingQueueTest, EachBlendModeSetsItsStatesOnce) {
  const TQuad Q(8, 8);
  for (bool BlendOp : {false, true}) {
    Scene->BlendOpSupported = BlendOp;
    for (int32_t Mode = 0; Mode < 6; ++Mode) {
      SCOPED_TRACE(testing::Message() << "mode " << Mode << " blendop " << BlendOp);
      // False asks for point filtering. Render empties the queue, so each iteration draws exactly
      // one sprite.
      Scene->OpaqueQueue->AddSprite(false, Mode, MakeVector3(0, 0, 0), nullptr, Q.V);
      ClearCalls();
      Scene->OpaqueQueue->Render(false, IdentityMatrix, Scene->Viewport);
      EXPECT_EQ(Calls(), OneSpritePass(Mode, BlendOp));
    }
  }
}

TEST_F(TKXRenderingQueueTest, ModeChangesBetweenSpritesAreAppliedOnlyWhenTheIndexChanges) {
  const TQuad Q(8, 8);
  Scene->BlendOpSupported = false;
  // The index changes at the first 2, at the first 0 and at the 1; the repeated 2 and 0 reuse the
  // states already set.
  for (int32_t Mode : {2, 2, 0, 0, 1}) Scene->OpaqueQueue->AddSprite(false, Mode, MakeVector3(0, 0, 0), nullptr, Q.V);
  ClearCalls();
  Scene->OpaqueQueue->Render(false, IdentityMatrix, Scene->Viewport);
  TCallList Expected = QueueStart();
  Append(Expected, ReadFilters());
  Append(Expected, SetFilters(D3DTEXF_POINT));
  Append(Expected, {RenderState(D3DRS_ALPHABLENDENABLE, TRUE), RenderState(D3DRS_ZWRITEENABLE, FALSE),
                    RenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA), RenderState(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA),
                    RenderState(D3DRS_SPECULARENABLE, FALSE), RenderState(D3DRS_LIGHTING, FALSE), QuadFormat(),
                    DrawQuad(), QuadFormat(), DrawQuad()});
  // Going from mode 2 to mode 0 only turns blending off and depth writes on; no blend factors are
  // written.
  Append(Expected, {RenderState(D3DRS_ALPHABLENDENABLE, FALSE), RenderState(D3DRS_ZWRITEENABLE, TRUE), QuadFormat(),
                    DrawQuad(), QuadFormat(), DrawQuad()});
  // Mode 1 writes both factors again, although SRCBLEND already holds SRCALPHA.
  Append(Expected, {RenderState(D3DRS_ALPHABLENDENABLE, TRUE), RenderState(D3DRS_ZWRITEENABLE, FALSE),
                    RenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA), RenderState(D3DRS_DESTBLEND, D3DBLEND_ONE),
                    QuadFormat(), DrawQuad()});
  Append(Expected, SetFilters(D3DTEXF_POINT));
  EXPECT_EQ(Calls(), Expected);
}

TEST_F(TKXRenderingQueueTest, SortedPassDrawsFarthestFirstWithItsOrderOfEqualKeys) {
  struct Case {
    std::vector<float> Depths;  // of sprites a, b, c ... (their X is 0, 1, 2 ...)
    std::vector<float> DrawnX;
  };
  // Equal keys come out in a fixed order that is not their insertion order: two and three are
  // reversed, four give 2, 3, 0, 1. The last case drops depths −1 and −0.5 but keeps depth 0.
  const Case Cases[] = {
      {{0.5f, 0.5f}, {1, 0}},
      {{0.5f, 0.5f, 0.5f}, {2, 1, 0}},
      {{0.5f, 0.5f, 0.5f, 0.5f}, {2, 3, 0, 1}},
      {{0.5f, 0.25f, 0.5f, 0.75f}, {3, 2, 0, 1}},
      {{-1.0f, 0.0f, -0.5f, 2.0f}, {3, 1}},
  };
  const TQuad Q(8, 8);
  for (const Case& c : Cases) {
    for (size_t k = 0; k < c.Depths.size(); ++k)
      Scene->AddSprite(MakeVector2(float(k), 0), Q.V, nullptr, 2, false, false, c.Depths[k]);
    ClearCalls();
    // With no frame tree, only the queued sprites are rendered.
    Scene->Render(nullptr);
    EXPECT_EQ(DrawnX(), c.DrawnX);
  }
}

TEST_F(TKXRenderingQueueTest, NegativeDepthSpriteChangesStatesOnlyInAnUnsortedPass) {
  TGXTexture* Texture = NewTexture();
  const TQuad Q(8, 8);
  for (bool Sort : {true, false}) {
    SCOPED_TRACE(Sort);
    // Negative depth, linear filtering and a texture.
    Scene->TranslucentQueue->AddSprite(true, 1, MakeVector3(0, 0, -1), Texture, Q.V);
    ClearCalls();
    Scene->TranslucentQueue->Render(Sort, IdentityMatrix, Scene->Viewport);
    TCallList Expected = QueueStart();
    // Sorted, the sprite is dropped before any state changes. Unsorted, its filters, blend states
    // and texture are applied, yet no quad is drawn.
    if (!Sort) {
      Append(Expected, ReadFilters());
      Append(Expected, SetFilters(D3DTEXF_LINEAR));
      Append(Expected, {RenderState(D3DRS_ALPHABLENDENABLE, TRUE), RenderState(D3DRS_ZWRITEENABLE, FALSE),
                        RenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA), RenderState(D3DRS_DESTBLEND, D3DBLEND_ONE)});
      if (Scene->BlendOpSupported) Expected.push_back(RenderState(D3DRS_BLENDOP, D3DBLENDOP_ADD));
      Append(Expected, {FakeCall("SetTexture", 0, Texture->D3DTexture.Get()), RenderState(D3DRS_SPECULARENABLE, FALSE),
                        RenderState(D3DRS_LIGHTING, FALSE)});
      Append(Expected, SetFilters(D3DTEXF_POINT));
    }
    EXPECT_EQ(Calls(), Expected);
    // In both passes the queue is empty afterwards.
    EXPECT_EQ(Scene->TranslucentQueue->SpriteCount, 0);
  }
}

// Alpha testing follows the mode of each drawing, within a pass, from one pass
// to the next and from one frame to the next: a mode that does not test never
// inherits the test of mode 5.
TEST_F(TKXRenderingQueueTest, AlphaTestIsOnForTheAlphaTestedModeOnly) {
  const TQuad Q(8, 8);
  const std::string TestOn = RenderState(D3DRS_ALPHATESTENABLE, TRUE);
  const std::string TestOff = RenderState(D3DRS_ALPHATESTENABLE, FALSE);
  const std::string Greater = RenderState(D3DRS_ALPHAFUNC, D3DCMP_GREATER);
  // The alpha-test states and the draws, in the order the device received them.
  auto AlphaTestCalls = [&] {
    // Keeps only the alpha-test states and the draws, in device order.
    TCallList Got;
    for (const std::string& C : Calls())
      if (C == TestOn || C == TestOff || C == Greater || C == DrawQuad()) Got.push_back(C);
    return Got;
  };

  // Frame 1: opaque modes 5 then 0, translucent mode 3, a 2-D sprite of mode 5 last.
  Scene->AddSprite(MakeVector2(0, 0), Q.V, nullptr, 5, false, false, 0.5f);
  Scene->AddSprite(MakeVector2(0, 0), Q.V, nullptr, 0, false, false, 0.5f);
  Scene->AddSprite(MakeVector2(0, 0), Q.V, nullptr, 3, false, false, 0.5f);
  // The true marks the 2-D sprite; it comes after the queued passes.
  Scene->AddSprite(MakeVector2(0, 0), Q.V, nullptr, 5, false, true, 0);
  ClearCalls();
  Scene->Render(nullptr);
  // Each pass opens with the test off. Mode 5 turns it on, and the next mode that does not test
  // turns it off again before drawing.
  EXPECT_EQ(AlphaTestCalls(), (TCallList{TestOff, TestOn, Greater, DrawQuad(), TestOff, DrawQuad(),  // opaque
                                         TestOff, DrawQuad(),                                       // translucent
                                         TestOff, TestOn, Greater, DrawQuad()}));                  // 2-D
  // The frame ends with the test still on in the device, which is why frame 2 must switch it off
  // before its first draw.
  EXPECT_EQ(AsFakeDevice(Quoxa->Device.Get())->RenderState(D3DRS_ALPHATESTENABLE), DWORD(TRUE));

  // Frame 2: an opaque sprite of mode 0 and a 2-D one of mode 4 draw without the test.
  Scene->AddSprite(MakeVector2(0, 0), Q.V, nullptr, 0, false, false, 0.5f);
  Scene->AddSprite(MakeVector2(0, 0), Q.V, nullptr, 4, false, true, 0);
  ClearCalls();
  Scene->Render(nullptr);
  // The empty translucent pass still writes its opening test-off.
  EXPECT_EQ(AlphaTestCalls(), (TCallList{TestOff, DrawQuad(), TestOff, TestOff, DrawQuad()}));
  EXPECT_EQ(AsFakeDevice(Quoxa->Device.Get())->RenderState(D3DRS_ALPHATESTENABLE), DWORD(FALSE));
}

// The filters in force before a pass are not the ones a pass sets: putting back
// a constant, or the two filters the wrong way round, shows.
TEST_F(TKXRenderingQueueTest, FiltersInForceBeforeThePassComeBackBeforeAnItemAndAtTheEnd) {
  TFakeDevice* Device = AsFakeDevice(Quoxa->Device.Get());
  // The pass itself never sets these two filters, so writing back a constant, or swapping the two,
  // would show.
  Quoxa->Device->SetSamplerState(0, D3DSAMP_MAGFILTER, D3DTEXF_ANISOTROPIC);
  Quoxa->Device->SetSamplerState(0, D3DSAMP_MINFILTER, D3DTEXF_LINEAR);
  TKXFrame Item;
  Item.BlendMode = 1;
  // Key 2 puts the item between the sprites at depths 3 and 1.
  Item.OnDepth = [](TKXFrame*, TKXScene*, TGXQuoxa*, float& Key) { Key = 2; };
  const TQuad Q(8, 8);
  // Drawn farthest first: the point-filtered sprite, the item, the linear sprite.
  Scene->TranslucentQueue->AddSprite(false, 1, MakeVector3(0, 0, 3), nullptr, Q.V);
  Scene->TranslucentQueue->AddItem(&Item);
  // True selects linear filtering for this nearer sprite.
  Scene->TranslucentQueue->AddSprite(true, 1, MakeVector3(0, 0, 1), nullptr, Q.V);
  ClearCalls();
  Scene->TranslucentQueue->Render(true, IdentityMatrix, Scene->Viewport);

  const TCallList Before = {FakeCall("SetSamplerState", 0, D3DSAMP_MAGFILTER, D3DTEXF_ANISOTROPIC),
                            FakeCall("SetSamplerState", 0, D3DSAMP_MINFILTER, D3DTEXF_LINEAR)};
  TCallList Expected = ReadFilters();
  Append(Expected, SetFilters(D3DTEXF_POINT));
  Append(Expected, Before);  // before the item
  // After the item the filters are read again before the linear sprite sets its own, so whatever
  // the item left is what comes back at the end.
  Append(Expected, ReadFilters());
  Append(Expected, SetFilters(D3DTEXF_LINEAR));
  Append(Expected, Before);  // at the end
  TCallList Got;
  // Strips the prefix up to the first dot so records compare as "Method(args)".
  for (const std::string& C : FakeD3D9().CallsOf({"GetSamplerState", "SetSamplerState"}))
    Got.push_back(C.substr(C.find('.') + 1));
  EXPECT_EQ(Got, Expected);
  // The device ends with the filters it had before the pass.
  EXPECT_EQ(Device->SamplerState(0, D3DSAMP_MAGFILTER), DWORD(D3DTEXF_ANISOTROPIC));
  EXPECT_EQ(Device->SamplerState(0, D3DSAMP_MINFILTER), DWORD(D3DTEXF_LINEAR));
}

}  // namespace
