#include "scene/KXRenderingQueue.h"

#include "tests/scene/SceneFixture.h"

namespace {

using TKXRenderingQueueTest = TSceneFixture;

// The records of one opaque-queue pass that draws a single untextured,
// point-filtered sprite in mode b after the pass start.
TCallList OneSpritePass(int32_t Mode, bool BlendOp) {
  TCallList Pass = QueueStart();
  Append(Pass, ReadFilters());
  Append(Pass, SetFilters(D3DTEXF_POINT));
  struct Row {
    bool Blend;
    DWORD Src, Dest;
    bool Test;
    DWORD Func;
  };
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
    if (R.Blend) {
      Append(Pass, {RenderState(D3DRS_ALPHABLENDENABLE, TRUE), RenderState(D3DRS_ZWRITEENABLE, FALSE),
                    RenderState(D3DRS_SRCBLEND, R.Src), RenderState(D3DRS_DESTBLEND, R.Dest)});
      if (BlendOp) Pass.push_back(RenderState(D3DRS_BLENDOP, D3DBLENDOP_ADD));
    } else {
      Append(Pass, {RenderState(D3DRS_ALPHABLENDENABLE, FALSE), RenderState(D3DRS_ZWRITEENABLE, TRUE)});
    }
    if (R.Test) Append(Pass, {RenderState(D3DRS_ALPHATESTENABLE, TRUE), RenderState(D3DRS_ALPHAFUNC, R.Func)});
  }
  Append(Pass, {RenderState(D3DRS_SPECULARENABLE, FALSE), RenderState(D3DRS_LIGHTING, FALSE), QuadFormat(),
                DrawQuad()});
  Append(Pass, SetFilters(D3DTEXF_POINT));
  return Pass;
}

TEST_F(TKXRenderingQueueTest, EachBlendModeSetsItsStatesOnce) {
  const TQuad Q(8, 8);
  for (bool BlendOp : {false, true}) {
    Scene->BlendOpSupported = BlendOp;
    for (int32_t Mode = 0; Mode < 6; ++Mode) {
      SCOPED_TRACE(testing::Message() << "mode " << Mode << " blendop " << BlendOp);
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
  Append(Expected, {RenderState(D3DRS_ALPHABLENDENABLE, FALSE), RenderState(D3DRS_ZWRITEENABLE, TRUE), QuadFormat(),
                    DrawQuad(), QuadFormat(), DrawQuad()});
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
    Scene->Render(nullptr);
    EXPECT_EQ(DrawnX(), c.DrawnX);
  }
}

TEST_F(TKXRenderingQueueTest, NegativeDepthSpriteChangesStatesOnlyInAnUnsortedPass) {
  TGXTexture* Texture = NewTexture();
  const TQuad Q(8, 8);
  for (bool Sort : {true, false}) {
    SCOPED_TRACE(Sort);
    Scene->TranslucentQueue->AddSprite(true, 1, MakeVector3(0, 0, -1), Texture, Q.V);
    ClearCalls();
    Scene->TranslucentQueue->Render(Sort, IdentityMatrix, Scene->Viewport);
    TCallList Expected = QueueStart();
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
    EXPECT_EQ(Scene->TranslucentQueue->SpriteCount, 0);
  }
}

}  // namespace
