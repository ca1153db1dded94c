#include "scene/KXFrame.h"

#include "scene/KXMesh.h"
#include "tests/scene/SceneFixture.h"

namespace {

using TKXFrameTest = TSceneFixture;

void Link(TKXFrame& Parent, TKXFrame& Child) {
  Child.Parent = &Parent;
  Child.Ancestors = Parent.Ancestors;
  Child.Ancestors.push_back(&Parent);
  Parent.Children.push_back(&Child);
}

TMatrix4 Translation(float X, float Y, float Z) {
  TMatrix4 M = IdentityMatrix;
  M.M[3][0] = X;
  M.M[3][1] = Y;
  M.M[3][2] = Z;
  return M;
}

bool SameMatrix(const TMatrix4& A, const TMatrix4& B) { return std::memcmp(&A, &B, sizeof A) == 0; }

// The device records of the given methods only, as "Method(args)".
TCallList CallsOf(const std::vector<std::string>& Methods) {
  TCallList Texts;
  for (const std::string& Full : FakeD3D9().CallsOf(Methods)) Texts.push_back(Full.substr(Full.find('.') + 1));
  return Texts;
}

// A mesh in front of the eye, visible with the scene's default view.
struct TMeshFixture {
  TKXMesh Mesh;
  explicit TMeshFixture(TGXQuoxa* Quoxa) {
    Mesh.Quoxa = Quoxa;
    Mesh.VertexBuffer.FVF = D3DFVF_XYZ | D3DFVF_DIFFUSE;
    Mesh.VertexBuffer.Stride = 16;
    Mesh.VertexBuffer.VertexCount = 12;
    Quoxa->Device->CreateVertexBuffer(12 * 16, 0, Mesh.VertexBuffer.FVF, D3DPOOL_MANAGED,
                                      Mesh.VertexBuffer.Buffer.Put(), nullptr);
    Mesh.IndexBuffer.IndexCount = 9;
    Quoxa->Device->CreateIndexBuffer(12 * 2, 0, D3DFMT_INDEX16, D3DPOOL_MANAGED, Mesh.IndexBuffer.Buffer.Put(),
                                     nullptr);
    Mesh.Sphere = TVector4{0, 0, 10, 1};
    Mesh.BoxMin = MakeVector3(-1, -1, 8);
    Mesh.BoxMax = MakeVector3(1, 1, 14);
    Mesh.MaxPrimitives = 100;
  }
};

// What DrawMesh binds before it draws.
TCallList MeshSources(const TKXMesh& Mesh) {
  return {FakeCall("SetFVF", Mesh.VertexBuffer.FVF), FakeCall("SetIndices", Mesh.IndexBuffer.Buffer.Get()),
          FakeCall("SetStreamSource", 0, Mesh.VertexBuffer.Buffer.Get(), 0, Mesh.VertexBuffer.Stride)};
}

TEST_F(TKXFrameTest, MeshIsDrawnInChunksOfAtMostMaxPrimitives) {
  struct Case {
    uint32_t Indices, MaxPrimitives;
    std::vector<std::pair<UINT, UINT>> Draws;  // start index, triangles
  };
  const Case Cases[] = {
      {9, 2, {{0, 2}, {6, 1}}},
      {9, 3, {{0, 3}}},
      {10, 1, {{0, 1}, {3, 1}, {6, 1}}},
      {11, 5, {{0, 3}}},
      {2, 5, {}},
      {9, 0, {}},  // could never advance: not drawn at all
  };
  TMeshFixture F(Quoxa);
  for (const Case& c : Cases) {
    SCOPED_TRACE(testing::Message() << c.Indices << " indices, " << c.MaxPrimitives << " per call");
    F.Mesh.IndexBuffer.IndexCount = c.Indices;
    F.Mesh.MaxPrimitives = c.MaxPrimitives;
    ClearCalls();
    DrawMesh(F.Mesh);
    TCallList Expected;
    if (c.MaxPrimitives > 0) Expected = MeshSources(F.Mesh);
    for (const auto& d : c.Draws)
      Expected.push_back(FakeCall("DrawIndexedPrimitive", D3DPT_TRIANGLELIST, 0, 0, 12, d.first, d.second));
    EXPECT_EQ(CallsOf({"SetFVF", "SetIndices", "SetStreamSource", "DrawIndexedPrimitive"}), Expected);
    if (c.MaxPrimitives == 0) {
      EXPECT_TRUE(Calls().empty());
    }
  }
}

TEST_F(TKXFrameTest, WalkQueuesVisibleMeshesAndSkipsHiddenSubtrees) {
  TMeshFixture F(Quoxa);
  TKXFrame Root, Middle, A, B, Empty, Grand;
  Link(Root, Middle);
  Link(Middle, A);
  Link(Middle, B);
  Link(Root, Empty);
  Link(B, Grand);
  Middle.Mesh = A.Mesh = B.Mesh = Grand.Mesh = &F.Mesh;
  B.BlendMode = 2;  // sorted

  // Middle is not drawn, its children are.
  Middle.CullMode = kxcShowChildren;
  Scene->Render(&Root);
  EXPECT_FALSE(Middle.Queued);
  EXPECT_TRUE(A.Queued);
  EXPECT_TRUE(B.Queued);
  EXPECT_TRUE(Grand.Queued);
  EXPECT_TRUE(Middle.WorldValid);
  // A leaf with nothing to draw forms no matrices.
  EXPECT_FALSE(Empty.WorldValid);
  const TCallList Worlds = CallsOf({"SetTransform"});
  // View, then the world of each drawn item: A and Grand opaque, B translucent.
  EXPECT_EQ(Worlds.size(), 4u);

  // Hidden: nothing below is visited.
  Middle.CullMode = kxcHide;
  A.Queued = B.Queued = Grand.Queued = true;
  ClearCalls();
  Scene->Render(&Root);
  EXPECT_TRUE(A.Queued);
  EXPECT_TRUE(Grand.Queued);
  EXPECT_EQ(CallsOf({"SetTransform"}).size(), 1u);
  EXPECT_EQ(CallsOf({"DrawIndexedPrimitive"}).size(), 0u);
}

TEST_F(TKXFrameTest, WorldsFollowTheTreeAndIdentityFramesTakeTheirParents) {
  TKXFrame Root, Parent, Child, Same;
  Link(Root, Parent);
  Link(Parent, Child);
  Link(Parent, Same);
  TMeshFixture F(Quoxa);
  Child.Mesh = Same.Mesh = &F.Mesh;
  Root.Local = Translation(100, 0, 0);  // the walk starts from the root's parent
  Parent.Local = Translation(1, 2, 3);
  Child.Local = Translation(10, 20, 30);
  Same.Local = Translation(50, 50, 50);
  Same.IsIdentity = true;
  Child.HasOffset = true;
  Child.Offset = Translation(0, 0, -1);
  Scene->Render(&Root);

  EXPECT_TRUE(SameMatrix(Child.World, Translation(111, 22, 33)));
  EXPECT_TRUE(SameMatrix(Child.RenderMatrix, Translation(111, 22, 32)));
  EXPECT_TRUE(SameMatrix(Same.World, Parent.World));
  // Outside the walk the world is built from the ancestors, leaving out the root.
  EXPECT_TRUE(SameMatrix(FrameWorldMatrix(Child), Translation(11, 22, 33)));
}

TEST_F(TKXFrameTest, AFrameLinkedBackIntoItsOwnTreeIsVisitedOnce) {
  // A frame whose children are itself, twice over: walked as links go, its
  // visits would double with every level.
  TKXFrame Loop;
  Loop.Children = {&Loop, &Loop};
  int Visits = 0, Drawn = 0;
  // Hides the frame after many visits, so that a walk that revisits still ends.
  Loop.OnCull = [&Visits](TKXFrame*, TKXScene*, TGXQuoxa*, uint8_t& Visibility) {
    Visibility = ++Visits > 100 ? kxcHide : kxcShow;
  };
  Loop.OnDraw = [&Drawn](TKXFrame*, TKXScene*, TGXQuoxa*) { ++Drawn; };
  Loop.OnDepth = [](TKXFrame*, TKXScene*, TGXQuoxa*, float& Key) { Key = 1; };
  Scene->Render(&Loop);
  EXPECT_EQ(Visits, 1);
  EXPECT_EQ(Drawn, 1);
  EXPECT_TRUE(Loop.Queued);

  // Two frames that name each other.
  TKXFrame A, B;
  A.Children = {&B};
  B.Children = {&A, &B};
  int VisitsA = 0, VisitsB = 0;
  A.OnCull = [&VisitsA](TKXFrame*, TKXScene*, TGXQuoxa*, uint8_t& V) { V = ++VisitsA > 100 ? kxcHide : kxcShow; };
  B.OnCull = [&VisitsB](TKXFrame*, TKXScene*, TGXQuoxa*, uint8_t& V) { V = ++VisitsB > 100 ? kxcHide : kxcShow; };
  Scene->Render(&A);
  EXPECT_EQ(VisitsA, 1);
  EXPECT_EQ(VisitsB, 1);
}

TEST_F(TKXFrameTest, AFrameUnderTwoParentsIsDrawnOnceUnderTheFirstThatShowsIt) {
  struct Case {
    const char* Name;
    bool SubtreeSphere;  // culled by its own bounding sphere, else by its mesh's
    float FirstShift;    // how far the first parent moves it sideways
    float DrawnShift;    // the world it is drawn with, or none
  };
  const float Far = 1000, None = -1;
  const Case Cases[] = {
      {"mesh out of view under the first", false, Far, 0},
      {"subtree out of view under the first", true, Far, 0},
      {"in view under both", false, 1, 1},
      {"subtree in view under both", true, 1, 1},
      {"out of view under both", false, Far, None},
  };
  TMeshFixture F(Quoxa);
  for (const Case& c : Cases) {
    SCOPED_TRACE(c.Name);
    TKXFrame Root, First, Second, Shared;
    Link(Root, First);
    Link(Root, Second);
    Link(First, Shared);
    Second.Children.push_back(&Shared);
    Shared.Mesh = &F.Mesh;
    Shared.SphereCull = c.SubtreeSphere;
    Shared.BoundingSphere = F.Mesh.Sphere;
    First.Local = Translation(c.FirstShift, 0, 0);
    if (c.DrawnShift == None) Second.Local = Translation(Far, 0, 0);
    ClearCalls();
    Scene->Render(&Root);
    EXPECT_EQ(CallsOf({"DrawIndexedPrimitive"}).size(), c.DrawnShift == None ? 0u : 1u);
    if (c.DrawnShift != None) {
      EXPECT_TRUE(SameMatrix(Shared.World, Translation(c.DrawnShift, 0, 0)));
    }
  }
}

TEST_F(TKXFrameTest, AVeryDeepTreeIsWalkedToItsLeafAndKeepsNoFlagOfAnEarlierWalk) {
  std::vector<TKXFrame> Chain(100000);
  for (size_t k = 1; k < Chain.size(); ++k) Chain[k - 1].Children.push_back(&Chain[k]);
  int Drawn = 0;
  Chain.back().OnDraw = [&Drawn](TKXFrame*, TKXScene*, TGXQuoxa*) { ++Drawn; };
  Chain.back().OnDepth = [](TKXFrame*, TKXScene*, TGXQuoxa*, float& Key) { Key = 1; };
  // As an earlier walk, or an update outside the walk, could have left them.
  for (TKXFrame& F : Chain) F.Queued = F.WorldValid = true;
  Scene->Render(&Chain[0]);
  EXPECT_EQ(Drawn, 1);
  EXPECT_TRUE(Chain.back().Queued);
  EXPECT_TRUE(Chain.back().WorldValid);
  size_t Stale = 0, Invalid = 0;
  for (size_t k = 0; k + 1 < Chain.size(); ++k) {
    Stale += Chain[k].Queued;  // nothing to draw: not queued
    Invalid += !Chain[k].WorldValid;  // has children: its matrices were formed
  }
  EXPECT_EQ(Stale, 0u);
  EXPECT_EQ(Invalid, 0u);
}

TEST_F(TKXFrameTest, SphereTestAgainstTheViewVolume) {
  struct Case {
    TVector4 Sphere;
    bool Visible;
  };
  const Case Cases[] = {
      {{0, 0, -5, 4}, false},   // wholly behind the eye
      {{0, 0, -5, 6}, true},    // reaches in front of it
      {{0, 0, 10, 0}, false},   // no radius
      {{0, 0, 10, -1}, false},
      {{0, 0, 10011, 10}, false},  // beyond the far distance
      {{0, 0, 10009, 10}, true},
      {{30, 0, 10, 1}, false},  // off to the side of the 90-degree volume
      {{0, -30, 10, 1}, false},
      {{9, 9, 10, 1}, true},
      // The side planes lie at half the horizontal field of view, 53.13 degrees
      // on a screen of 640 x 480: at x 608 of 640, and just past the right edge.
      {{12, 0, 10, 0.5f}, true},
      {{-12, 0, 10, 0.5f}, true},
      {{14.5f, 0, 10, 0.5f}, false},
      // The top and bottom ones at half the vertical field, 45 degrees.
      {{0, 12, 10, 0.5f}, false},
      {{0, -9.5f, 10, 0.5f}, true},
  };
  for (const Case& c : Cases) {
    SCOPED_TRACE(testing::Message() << c.Sphere.X << " " << c.Sphere.Y << " " << c.Sphere.Z << " r " << c.Sphere.W);
    EXPECT_EQ(Scene->IsSphereVisible(IdentityMatrix, c.Sphere, Scene->FarZ), c.Visible);
  }
  // The camera's view moves the volume.
  TKXFrame Camera;
  Camera.Local = Translation(0, 0, -20);
  Scene->Camera = &Camera;
  EXPECT_TRUE(Scene->IsSphereVisible(IdentityMatrix, TVector4{0, 0, -5, 4}, Scene->FarZ));
}

TEST_F(TKXFrameTest, CameraFrameGivesTheView) {
  TKXFrame Camera;
  Camera.Local = Translation(5, -2, 7);
  Scene->Camera = &Camera;
  Scene->Render(nullptr);
  const TMatrix4 View = Translation(-5, 2, -7);
  EXPECT_EQ(CallsOf({"SetTransform"}),
            TCallList{FakeCall("SetTransform", D3DTS_VIEW, AsD3D(View))});
}

TEST_F(TKXFrameTest, ItemKeysByDepthMode) {
  TMeshFixture F(Quoxa);
  TKXFrame Item;
  Item.Mesh = &F.Mesh;
  Item.BlendMode = 1;
  Item.WorldValid = true;
  for (const auto& c : std::vector<std::pair<uint8_t, float>>{{kxdCentre, 15}, {kxdFarSide, 18}, {kxdNearSide, 12}, {3, 0}}) {
    Item.DepthMode = c.first;
    Item.RenderMatrix = Translation(0, 0, 5);
    Scene->TranslucentQueue->AddItem(&Item);
    Scene->Render(nullptr);
    EXPECT_FLOAT_EQ(Scene->TranslucentQueue->Keys[0], c.second) << int(c.first);
  }
}

TEST_F(TKXFrameTest, ItemPutsTheFiltersBackAndDrawsItsMeshWithItsStates) {
  TMeshFixture F(Quoxa);
  TKXFrame Item;
  Item.Mesh = &F.Mesh;
  Item.BlendMode = 1;
  Item.Specular = true;
  Item.Lighting = false;
  Item.Wrap0 = D3DWRAP_U;
  Item.FillMode = D3DFILL_WIREFRAME;
  Item.Material.Diffuse = {1, 0.5f, 0.25f, 1};
  Item.Material.Power = 8;
  Item.RenderMatrix = Translation(0, 0, 5);
  Item.OnDepth = [](TKXFrame*, TKXScene*, TGXQuoxa*, float& Key) { Key = 1; };
  Scene->BlendOpSupported = false;
  Scene->TranslucentQueue->AddItem(&Item);
  const TQuad Q(8, 8);
  Scene->TranslucentQueue->AddSprite(true, 1, MakeVector3(0, 0, 5), nullptr, Q.V);  // farther: first
  ClearCalls();
  Scene->TranslucentQueue->Render(true, IdentityMatrix, Scene->Viewport);

  TCallList Expected = QueueStart();
  Append(Expected, ReadFilters());
  Append(Expected, SetFilters(D3DTEXF_LINEAR));
  Append(Expected, {RenderState(D3DRS_ALPHABLENDENABLE, TRUE), RenderState(D3DRS_ZWRITEENABLE, FALSE),
                    RenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA), RenderState(D3DRS_DESTBLEND, D3DBLEND_ONE),
                    RenderState(D3DRS_SPECULARENABLE, FALSE), RenderState(D3DRS_LIGHTING, FALSE), QuadFormat(),
                    DrawQuad()});
  Append(Expected, SetFilters(D3DTEXF_POINT));  // put back before the item
  Append(Expected, {RenderState(D3DRS_SPECULARENABLE, TRUE), RenderState(D3DRS_WRAP0, D3DWRAP_U),
                    RenderState(D3DRS_FILLMODE, D3DFILL_WIREFRAME),
                    FakeCall("SetTransform", D3DTS_WORLD, AsD3D(Item.RenderMatrix)),
                    FakeCall("SetMaterial", Item.Material)});
  Append(Expected, MeshSources(F.Mesh));
  Expected.push_back(FakeCall("DrawIndexedPrimitive", D3DPT_TRIANGLELIST, 0, 0, 12, 0, 3));
  // The filters are untouched again at the end: nothing more.
  TCallList Got = Calls();
  EXPECT_EQ(Got, Expected);
}

TEST_F(TKXFrameTest, DrawHandlerReplacesTheMeshAndTheQueueRebindsItsTexture) {
  TGXTexture* Texture = NewTexture();
  TKXFrame Item;
  Item.Texture = Texture;
  int Drawn = 0;
  Item.OnDraw = [&Drawn](TKXFrame*, TKXScene*, TGXQuoxa* Q) {
    ++Drawn;
    Q->Device->SetTexture(0, nullptr);
  };
  Scene->OpaqueQueue->AddItem(&Item);
  ClearCalls();
  Scene->OpaqueQueue->Render(false, IdentityMatrix, Scene->Viewport);
  EXPECT_EQ(Drawn, 1);
  const TCallList Textures = CallsOf({"SetTexture"});
  EXPECT_EQ(Textures, (TCallList{FakeCall("SetTexture", 0, nullptr), FakeCall("SetTexture", 0, Texture->D3DTexture.Get()),
                                 FakeCall("SetTexture", 0, nullptr), FakeCall("SetTexture", 0, Texture->D3DTexture.Get())}));
}

TEST_F(TKXFrameTest, BillboardsAreProjectedFromTheirAnchor) {
  TKXFrame Anchor;
  Anchor.Local = Translation(0, 0, 5);
  Anchor.BillboardFlag = 1;
  auto Board = [](TKXFrame* Frame, float Z, bool Scaled) {
    TKXBillboard B{};
    B.Scaled = Scaled;
    B.BlendMode = 0;
    B.Frame = Frame;
    B.Position = TVector4{0, 0, Z, 1};
    B.Vertices[0] = MakeSpriteVertex(0xFF00FF00, -8, -8, 0, 0);
    B.Vertices[1] = MakeSpriteVertex(0xFF00FF00, 8, -8, 1, 0);
    B.Vertices[2] = MakeSpriteVertex(0xFF00FF00, -8, 8, 0, 1);
    B.Vertices[3] = MakeSpriteVertex(0xFF00FF00, 8, 8, 1, 1);
    return B;
  };
  for (bool Sort : {false, true}) {
    SCOPED_TRACE(Sort);
    TKXRenderingQueue& Queue = *Scene->OpaqueQueue;
    Queue.Billboards[0] = Board(nullptr, 10, false);
    Queue.Billboards[1] = Board(&Anchor, 5, true);  // 10 in the frame's world
    Queue.Billboards[2] = Board(nullptr, -4, false);  // behind the eye
    Queue.BillboardCount = 3;
    Anchor.WorldValid = false;
    ClearCalls();
    Queue.Render(Sort, IdentityMatrix, Scene->Viewport);
    const auto Quads = DrawnQuads();
    ASSERT_EQ(Quads.size(), 2u);
    for (const auto& Quad : Quads) {
      EXPECT_FLOAT_EQ(Quad[0].RHW, 0.1f);
      EXPECT_NEAR(Quad[0].Z, (10 - 0.01) * (10000 / (10000 - 0.01)) / 10, 1e-6);
      EXPECT_EQ(Quad[3].Diffuse, 0xFF00FF00u);
      EXPECT_EQ(Quad[3].U, 1.0f);
    }
    // Equal keys in a sorted pass of two come out the other way round.
    const auto& Plain = Quads[Sort ? 1 : 0];
    const auto& Scaled = Quads[Sort ? 0 : 1];
    // Unscaled: pixel offsets; scaled: offsets of half the viewport width at depth 1.
    EXPECT_FLOAT_EQ(Plain[0].X, 312);
    EXPECT_FLOAT_EQ(Plain[3].Y, 248);
    EXPECT_FLOAT_EQ(Scaled[0].X, 320 - 8 * 32);
    EXPECT_FLOAT_EQ(Scaled[3].Y, 240 + 8 * 32);
    EXPECT_TRUE(Anchor.WorldValid);
    EXPECT_EQ(Anchor.BillboardFlag, 0);
    Anchor.BillboardFlag = 1;
    EXPECT_EQ(Queue.BillboardCount, 0);
  }
}

}  // namespace
