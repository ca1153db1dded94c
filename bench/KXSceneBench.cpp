// Benchmark, not a test: one frame of 200 2-D sprites as the saver draws them
// (a linearly filtered wallpaper, then point-filtered sprites over 20 textures,
// all in mode 2) queued and rendered on the recording fake Direct3D 9. Prints
// the time per frame and the device calls per frame. The time includes the
// fake's recording of every call, which costs far more than the scene itself.
#include <chrono>
#include <cstdio>
#include <memory>
#include <vector>

#include "graphics/GXQuoxa.h"
#include "graphics/GXTexture.h"
#include "scene/KXScene.h"
#include "tests/fakes/FakeD3D9.h"
#include "tests/scene/FixedOwner.h"

namespace {

constexpr int SpritesPerFrame = 200;
constexpr int Frames = 2000;

}  // namespace

int main() {
  TGXQuoxa::SetDirect3DCreate(FakeDirect3DCreate9);
  TFixedOwner Owner(640, 480);
  TGXQuoxa Quoxa(&Owner);
  Quoxa.SetDebugOption(gxoHaltOnError);
  Quoxa.Loaded();
  std::vector<std::unique_ptr<TGXTexture>> Textures;
  for (int k = 0; k < 21; ++k) {
    Textures.push_back(std::make_unique<TGXTexture>(&Quoxa, GXAlphaFormats, 0, D3DPOOL_MANAGED, 1, ""));
    Textures.back()->SetSize(32, 32);
  }
  auto Scene = std::make_unique<TKXScene>(&Quoxa, "");
  TKXSpriteQuad V;
  V[0] = MakeSpriteVertex(0xFFFFFFFF, 0, 0, 0, 0);
  V[1] = MakeSpriteVertex(0xFFFFFFFF, 32, 0, 1, 0);
  V[2] = MakeSpriteVertex(0xFFFFFFFF, 0, 32, 0, 1);
  V[3] = MakeSpriteVertex(0xFFFFFFFF, 32, 32, 1, 1);

  auto Frame = [&] {
    Scene->AddSprite(MakeVector2(0, 0), V, Textures[0].get(), 2, true, true, 0);
    for (int k = 1; k < SpritesPerFrame; ++k)
      Scene->AddSprite(MakeVector2(float(k % 20 * 32), float(k / 20 * 32)), V, Textures[1 + k % 20].get(), 2, false,
                       true, 0);
    Scene->Render(nullptr);
  };

  Frame();  // the queue's arrays reach their size
  FakeD3D9().ClearCalls();
  Frame();
  const size_t CallsPerFrame = FakeD3D9().Calls().size();
  size_t Draws = 0;
  for (const TFakeCall& Call : FakeD3D9().Calls()) Draws += Call.Method == "DrawPrimitiveUP";

  const auto Start = std::chrono::steady_clock::now();
  for (int f = 0; f < Frames; ++f) {
    FakeD3D9().ClearCalls();
    Frame();
  }
  const std::chrono::duration<double, std::micro> Elapsed = std::chrono::steady_clock::now() - Start;
  std::printf("%d sprites per frame: %.1f us per frame (AddSprite + Render, fake device recording included)\n",
              SpritesPerFrame, Elapsed.count() / Frames);
  std::printf("device calls per frame: %zu (%zu draws)\n", CallsPerFrame, Draws);

  Quoxa.Device->SetTexture(0, nullptr);
  Scene.reset();
  Textures.clear();
  return 0;
}
