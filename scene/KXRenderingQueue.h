// A rendering queue collects one frame's drawings (screen-space sprites, frame
// items of the 3-D road, billboards) and draws them in one pass: a fixed set of
// initial device states, then every entry in list order or farthest first,
// changing blend mode, texture, sampler filters and a few render states only
// where they change, and leaving every list empty. Entries are stored by value
// in arrays that double when full and are reused from frame to frame. Uses the
// device of the scene's device component; owns no frame, mesh or texture.
#pragma once
#include <d3d9.h>

#include <cstdint>
#include <vector>

#include "scene/KXBillboard.h"
#include "scene/KXMath.h"
#include "scene/KXSpriteVertex.h"

class TGXQuoxa;
class TGXTexture;
class TKXScene;
struct TKXFrame;

struct TKXSpriteEntry {
  bool LinearFilter;
  int32_t BlendMode;
  TGXTexture* Texture;  // not owned
  TVector3 Position;    // screen pixels; Z the depth (0 for 2-D sprites)
  TKXSpriteVertex Vertices[4];
};

class TKXRenderingQueue {
public:
  TKXRenderingQueue(TGXQuoxa* Quoxa, TKXScene* Scene);

  void AddSprite(bool LinearFilter, int32_t BlendMode, const TVector3& Position,
                 TGXTexture* Texture, const TKXSpriteQuad& Vertices);
  void AddItem(TKXFrame* Item);
  // Draws every entry (farthest first when Sort) and empties the lists. Inside
  // the device's scene only.
  void Render(bool Sort, const TMatrix4& View, const D3DVIEWPORT9& Viewport);

  TGXQuoxa* Quoxa;  // not owned
  TKXScene* Scene;  // the owner; its blend modes, caps and screen matrix are read
  // Each list's length is its capacity; the counts say how many are in use.
  std::vector<TKXFrame*> Items;
  std::vector<TKXBillboard> Billboards;
  std::vector<TKXSpriteEntry> Sprites;
  // Draw order and keys of the last sort, as long as the three lists together.
  std::vector<int32_t> Order;
  std::vector<float> Keys;
  int32_t ItemCapacity = 0;
  int32_t BillboardCapacity = 0;
  int32_t SpriteCapacity = 0;
  int32_t ItemCount = 0;
  int32_t BillboardCount = 0;
  int32_t SpriteCount = 0;
  int32_t SortedBillboardCount = 0;
  int32_t SortedSpriteCount = 0;

private:
  void SetCapacities(int32_t Items, int32_t Billboards, int32_t Sprites);
  void SortAndDraw();
  float ItemKey(TKXFrame* Item);
  const TMatrix4& BillboardMatrix(TKXFrame* Frame);
  void DrawItem(TKXFrame* Item);
  void DrawBillboard(const TKXBillboard& Billboard, bool Transformed);
  void DrawSprite(const TKXSpriteEntry& Sprite);
  void DrawQuad();
  void ApplyEntryStates(int32_t BlendMode, TGXTexture* Texture, bool Specular, bool Lighting,
                        uint32_t Wrap0, uint32_t FillMode);
  void ApplyBlendMode(int32_t Index);
  void ChooseFilter(bool LinearFilter);
  void PutFiltersBack();
  void SetRenderStateIfChanged(D3DRENDERSTATETYPE State, DWORD Value, DWORD& Current);

  // What one Render pass holds, from its initial states to its end.
  struct TDrawState {
    IDirect3DDevice9* Device = nullptr;
    int32_t BlendMode = 0;
    TGXTexture* Texture = nullptr;
    DWORD Specular = 0, Lighting = 0, Wrap0 = 0, FillMode = 0;
    DWORD AlphaTest = 0;
    bool FiltersUntouched = true;
    DWORD SavedMagFilter = 0, SavedMinFilter = 0;
    bool LinearFilter = false;
    bool HaveBillboardMatrix = false;
    TKXFrame* BillboardFrame = nullptr;
    TMatrix4 BillboardMatrix{};
    TMatrix4 ViewProjectionScreen{};
    float HalfViewportWidth = 0;
    struct TVertex {
      float X, Y, Z, RHW;
      D3DCOLOR Diffuse, Specular;
      float U, V;
    } Vertices[4]{};
  } Draw;
};
