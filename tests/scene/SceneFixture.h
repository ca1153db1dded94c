// What the scene's tests share: a device component on the recording fake
// Direct3D 9 with a 640 x 480 owner, a scene on it, sprite quads, and the call
// records a queue's pass is expected to start with.
#pragma once
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "graphics/GXTexture.h"
#include "scene/KXScene.h"
#include "tests/fakes/FakeD3D9.h"

using TCallList = std::vector<std::string>;

// One vertex as the device received it.
struct TDrawnVertex {
  float X, Y, Z, RHW;
  uint32_t Diffuse, Specular;
  float U, V;
};

inline std::string RenderState(D3DRENDERSTATETYPE State, DWORD Value) {
  return FakeCall("SetRenderState", State, Value);
}

// A matrix as the device records show it.
inline const D3DMATRIX& AsD3D(const TMatrix4& M) { return *reinterpret_cast<const D3DMATRIX*>(&M); }

inline void Append(TCallList& To, const TCallList& More) { To.insert(To.end(), More.begin(), More.end()); }

// The records of a queue pass up to its first entry.
inline TCallList QueueStart() {
  return {
      FakeCall("GetTransform", D3DTS_PROJECTION),
      FakeCall("SetTexture", 0, nullptr),
      RenderState(D3DRS_SPECULARENABLE, TRUE),
      RenderState(D3DRS_LIGHTING, TRUE),
      RenderState(D3DRS_FILLMODE, D3DFILL_SOLID),
      RenderState(D3DRS_WRAP0, 0),
      RenderState(D3DRS_ALPHABLENDENABLE, FALSE),
      RenderState(D3DRS_ALPHATESTENABLE, FALSE),
      RenderState(D3DRS_ZENABLE, D3DZB_TRUE),
      RenderState(D3DRS_ZWRITEENABLE, TRUE),
      FakeCall("SetTextureStageState", 0, D3DTSS_COLORARG1, D3DTA_TEXTURE),
      FakeCall("SetTextureStageState", 0, D3DTSS_COLORARG2, D3DTA_DIFFUSE),
      FakeCall("SetTextureStageState", 0, D3DTSS_COLOROP, D3DTOP_MODULATE),
      FakeCall("SetTextureStageState", 0, D3DTSS_ALPHAARG1, D3DTA_TEXTURE),
      FakeCall("SetTextureStageState", 0, D3DTSS_ALPHAARG2, D3DTA_DIFFUSE),
      FakeCall("SetTextureStageState", 0, D3DTSS_ALPHAOP, D3DTOP_MODULATE),
  };
}

inline TCallList ReadFilters() {
  return {FakeCall("GetSamplerState", 0, D3DSAMP_MAGFILTER), FakeCall("GetSamplerState", 0, D3DSAMP_MINFILTER)};
}

inline TCallList SetFilters(DWORD Filter) {
  return {FakeCall("SetSamplerState", 0, D3DSAMP_MAGFILTER, Filter),
          FakeCall("SetSamplerState", 0, D3DSAMP_MINFILTER, Filter)};
}

inline std::string DrawQuad() { return FakeCall("DrawPrimitiveUP", D3DPT_TRIANGLESTRIP, 2, "data", 32); }
inline std::string QuadFormat() { return FakeCall("SetFVF", 0x1C4); }

// A W x H quad at the origin in one colour, covering the whole texture.
struct TQuad {
  TKXSpriteQuad V;
  TQuad(float W, float H, TGXColor Color = 0xFFFFFFFF) {
    V[0] = MakeSpriteVertex(Color, 0, 0, 0, 0);
    V[1] = MakeSpriteVertex(Color, W, 0, 1, 0);
    V[2] = MakeSpriteVertex(Color, 0, H, 0, 1);
    V[3] = MakeSpriteVertex(Color, W, H, 1, 1);
  }
};

class TSceneFixture : public ::testing::Test {
protected:
  void SetUp() override;
  void TearDown() override;

  // Device calls recorded since the last ClearCalls, as "Method(args)".
  static TCallList Calls() { return FakeD3D9().CallTexts("Device"); }
  static void ClearCalls() { FakeD3D9().ClearCalls(); }
  // The vertices of every quad drawn, in order.
  static std::vector<std::vector<TDrawnVertex>> DrawnQuads();
  // The X of the first vertex of every quad drawn: which sprite came when.
  static std::vector<float> DrawnX();
  // A texture of the fake device.
  TGXTexture* NewTexture();

  TGXQuoxa* Quoxa = nullptr;
  std::unique_ptr<TKXScene> Scene;

private:
  struct TPlatform;
  std::shared_ptr<TPlatform> Platform;
  std::vector<std::unique_ptr<TGXTexture>> Textures;
};
