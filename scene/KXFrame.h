// A node of the scene's tree of 3-D frames: a local transform, and optionally a
// mesh with its material, texture and blend mode or a drawing handler of its
// own. The scene's walk culls, transforms and queues frames; the routines here
// compute a frame's world outside the walk. Frames are plain data linked by
// their creator (Parent, Ancestors from the root to the parent, Children); the
// scene never owns them.
#pragma once
#include <d3d9.h>

#include <cstdint>
#include <functional>
#include <vector>

#include "scene/KXMath.h"

class TGXQuoxa;
class TGXTexture;
class TKXScene;
struct TKXMesh;
struct TKXFrame;

// Visibility of a frame (CullMode, or what OnCull writes).
enum : uint8_t {
  kxcShow = 0,          // drawn, children walked
  kxcHide = 1,          // the frame and its whole subtree are skipped
  kxcShowChildren = 2,  // not drawn itself, children walked
};

// Sort key of an item (DepthMode).
enum : uint8_t { kxdCentre = 0, kxdFarSide = 1, kxdNearSide = 2 };

using TKXDrawEvent = std::function<void(TKXFrame* Frame, TKXScene* Scene, TGXQuoxa* Quoxa)>;
using TKXDepthEvent =
    std::function<void(TKXFrame* Frame, TKXScene* Scene, TGXQuoxa* Quoxa, float& Key)>;
using TKXCullEvent =
    std::function<void(TKXFrame* Frame, TKXScene* Scene, TGXQuoxa* Quoxa, uint8_t& Visibility)>;

struct TKXFrame {
  TMatrix4 Local = IdentityMatrix;   // relative to the parent
  TMatrix4 Offset = IdentityMatrix;  // before World, for the frame's own drawing
  TGXTexture* Texture = nullptr;
  std::vector<TKXFrame*> Ancestors;  // root first, parent last
  std::vector<TKXFrame*> Children;
  TKXFrame* Parent = nullptr;
  uint8_t CullMode = kxcShow;
  bool HasOffset = false;
  bool IsIdentity = false;  // Local is taken as the identity
  bool Queued = false;
  bool WorldValid = false;
  TMatrix4 World = IdentityMatrix;
  TMatrix4 RenderMatrix = IdentityMatrix;  // what the mesh is drawn with
  uint8_t BillboardFlag = 0;
  bool SphereCull = false;  // cull the subtree by BoundingSphere
  TKXMesh* Mesh = nullptr;
  D3DMATERIAL9 Material{};
  int32_t BlendMode = 0;
  bool Lighting = false;
  bool Specular = false;
  uint32_t Wrap0 = 0;
  uint32_t FillMode = D3DFILL_SOLID;
  TKXDrawEvent OnDraw;
  TKXDepthEvent OnDepth;
  TKXCullEvent OnCull;
  TVector4 BoundingSphere{};  // local centre and radius, for the subtree
  uint8_t DepthMode = kxdCentre;
};

// The frame's world from its Ancestors (the root's own transform is not part of it).
TMatrix4 FrameWorldMatrix(const TKXFrame& Frame);
// The view of a camera frame: the inverse of its world.
TMatrix4 FrameViewMatrix(const TKXFrame& Frame);
// World from Local and the parent's World; RenderMatrix from World and Offset.
void UpdateFrame(TKXFrame& Frame);
// UpdateFrame over the ancestors not yet up to date, then the frame.
void UpdateFrameChain(TKXFrame& Frame);
// RenderMatrix from World and Offset; WorldValid set.
void SetRenderMatrix(TKXFrame& Frame);
