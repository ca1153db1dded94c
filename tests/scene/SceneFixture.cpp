/*
 * Builds each scene test's setting: the recording fake is reset and installed as the Direct3D
 * create function, a device component comes up with a 640 x 480 owner, and a scene is made on it.
 * TearDown unbinds what the device still holds and frees everything, then checks that no resources
 * or fake objects remain. DrawnQuads and DrawnX read vertices back out of the recorded
 * DrawPrimitiveUP calls.
 */
#include "tests/scene/SceneFixture.h"

#include "tests/scene/FixedOwner.h"

// Owner is declared first, so it is built before Quoxa, which takes its address, and destroyed
// after it.
struct TSceneFixture::TPlatform {
  TFixedOwner Owner{640, 480};
  TGXQuoxa Quoxa{&Owner};
};

void TSceneFixture::SetUp() {
  FakeD3D9().Reset();
  TGXQuoxa::SetDirect3DCreate(FakeDirect3DCreate9);
  Platform = std::make_shared<TPlatform>();
  Quoxa = &Platform->Quoxa;
  // A failed check ends the test program; nothing is logged.
  Quoxa->SetDebugOption(gxoHaltOnError);
  Quoxa->Loaded();
  ASSERT_NE(AsFakeDevice(Quoxa->Device.Get()), nullptr);
  Scene = std::make_unique<TKXScene>(Quoxa, "");
  // Drops the calls made by device start and scene creation, so each test sees only its own.
  ClearCalls();
}

void TSceneFixture::TearDown() {
  // What the device still holds bound would outlive its owner's release.
  Quoxa->Device->SetTexture(0, nullptr);
  Quoxa->Device->SetStreamSource(0, nullptr, 0, 0);
  Quoxa->Device->SetIndices(nullptr);
  // The scene and textures go while the component still exists, so its Resources can be checked
  // empty before the platform is freed.
  Scene.reset();
  Textures.clear();
  EXPECT_TRUE(Quoxa->Resources.empty());
  Platform.reset();
  TGXQuoxa::SetDirect3DCreate(nullptr);
  EXPECT_EQ(FakeD3D9().Live(), 0);
}

std::vector<std::vector<TDrawnVertex>> TSceneFixture::DrawnQuads() {
  std::vector<std::vector<TDrawnVertex>> Quads;
  for (const TFakeCall& Call : FakeD3D9().Calls()) {
    if (Call.Method != "DrawPrimitiveUP") continue;
    // Data holds the raw vertices, and dividing by the 32-byte vertex gives the count. For
    // example, 128 bytes give one four-vertex strip.
    std::vector<TDrawnVertex> Quad(Call.Data.size() / sizeof(TDrawnVertex));
    std::memcpy(Quad.data(), Call.Data.data(), Quad.size() * sizeof(TDrawnVertex));
    Quads.push_back(Quad);
  }
  return Quads;
}

std::vector<float> TSceneFixture::DrawnX() {
  std::vector<float> X;
  for (const auto& Quad : DrawnQuads()) X.push_back(Quad.at(0).X);
  return X;
}

TGXTexture* TSceneFixture::NewTexture() {
  Textures.push_back(std::make_unique<TGXTexture>(Quoxa, GXAlphaFormats, 0, D3DPOOL_MANAGED, 1, ""));
  Textures.back()->SetSize(16, 16);
  return Textures.back().get();
}
