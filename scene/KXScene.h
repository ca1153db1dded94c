// The scene: the drawing front of the scene library. It owns three rendering
// queues (opaque, back-to-front translucent, 2-D), the blend-mode table that
// every drawing names by index, the device's viewport and projection, and a
// state restorer. Callers queue screen-space sprites between the device's
// BeginScene and Render; Render draws the queues in a fixed order with fixed
// depth rules and leaves them empty. It can also walk a tree of 3-D frames,
// culling by bounding spheres, and queue their meshes. Device calls go through
// the device component's IDirect3DDevice9; their results are not looked at.
#pragma once
#include <d3d9.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "graphics/GXQuoxa.h"
#include "scene/KXBlendMode.h"
#include "scene/KXMath.h"
#include "scene/KXRenderingQueue.h"
#include "scene/KXSpriteVertex.h"
#include "scene/KXStateRestorer.h"

class TGXTexture;
struct TKXFrame;

class TKXScene : public TGXResourceOwner {
public:
  // Needs a device already created; registers with the device component. The
  // viewport is the back buffer of a full-screen device, else the owner's client
  // area.
  TKXScene(TGXQuoxa* Quoxa, const std::string& Name);
  ~TKXScene() override;
  std::string ClassName() const override { return "TKXScene"; }
  TKXScene(const TKXScene&) = delete;
  TKXScene& operator=(const TKXScene&) = delete;

  // Draws and empties every queue; Root, when given, is walked first.
  void Render(TKXFrame* Root);
  void Clear(DWORD Flags, D3DCOLOR Color, float Z, DWORD Stencil);
  void SetProjection(float FieldOfView, float Aspect, float NearZ, float FarZ);
  void SetViewport(int32_t Left, int32_t Top, int32_t Right, int32_t Bottom);
  // Puts the viewport and projection on a new device and reads its caps again.
  void RestoreState();
  // A sprite naming a blend mode outside the table is refused.
  void AddSprite(const TVector2& Pos, const TKXSpriteQuad& Vertices, TGXTexture* Texture,
                 int32_t BlendMode, bool LinearFilter, bool Is2D, float Z);
  int32_t AddBlendMode(const TKXBlendMode& Mode);
  bool CheckCaps();
  bool IsSphereVisible(const TMatrix4& Matrix, const TVector4& Sphere, float FarZ);
  // The mode at Index, or null outside the table.
  const TKXBlendMode* BlendModeAt(int32_t Index) const;

  std::unique_ptr<TKXStateRestorer> StateRestorer;
  TKXFrame* Camera = nullptr;  // its inverted world is the view; not owned
  TGXQuoxa* Quoxa;             // not owned
  int32_t ResourceID = -1;
  std::string Name;
  TMatrix4 Projection{};
  TMatrix4 ScreenMatrix{};  // clip space to screen pixels
  D3DVIEWPORT9 Viewport{};
  float FieldOfView = 0;  // vertical, radians
  float HalfFovX = 0;
  float Aspect = 0;  // height / width
  float NearZ = 0;
  float FarZ = 0;
  std::unique_ptr<TKXRenderingQueue> Queue2D;
  std::unique_ptr<TKXRenderingQueue> OpaqueQueue;
  std::unique_ptr<TKXRenderingQueue> TranslucentQueue;
  bool BlendOpSupported = false;
  bool SortTranslucent = true;
  std::vector<TKXBlendMode> BlendModes;

private:
  // Queues the visible frames of the tree below Root, each walked at most once.
  void WalkFrame(TKXFrame* Root, const TMatrix4& RootParentWorld);
  // One frame of the walk: its flags, visibility, matrices and queuing; true
  // when it was queued or its children are to be walked.
  bool VisitFrame(TKXFrame* Frame, const TMatrix4& ParentWorld);
  // False when the frame's blend mode is not in the table.
  bool QueueItem(TKXFrame* Frame);
};
