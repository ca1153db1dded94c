#include "scene/KXScene.h"

#include <cmath>
#include <unordered_set>

#include "graphics/GXDebugLog.h"
#include "graphics/GXTexture.h"
#include "scene/KXFrame.h"
#include "scene/KXMesh.h"

namespace {
constexpr float KXDefaultFieldOfView = 1.5707964f;  // pi / 2: 90 degrees vertically
constexpr float KXDefaultNearZ = 0.01f;
constexpr float KXDefaultFarZ = 10000.0f;
constexpr DWORD KXBlendOpCap = D3DPMISCCAPS_BLENDOP;

const D3DMATRIX* AsD3D(const TMatrix4& M) { return reinterpret_cast<const D3DMATRIX*>(&M); }
}  // namespace

TKXScene::TKXScene(TGXQuoxa* Quoxa, const std::string& Name) : Quoxa(Quoxa) {
  OpaqueQueue = std::make_unique<TKXRenderingQueue>(Quoxa, this);
  TranslucentQueue = std::make_unique<TKXRenderingQueue>(Quoxa, this);
  Queue2D = std::make_unique<TKXRenderingQueue>(Quoxa, this);
  StateRestorer = std::make_unique<TKXStateRestorer>(Quoxa);
  const TGXResourceEvent Restore = [this] { RestoreState(); };
  ResourceID = Quoxa->RegisterResource(this, Name, nullptr, Restore, nullptr, Restore);
  this->Name = Name;

  // Index order is what callers pass: 0 opaque, 1 additive, 2 alpha blending,
  // 3 darkening and 4 multiplying by the texel colour, 5 alpha-tested.
  AddBlendMode(MakeBlendMode(false, false, D3DCMP_ALWAYS, false, D3DBLEND_SRCALPHA, D3DBLEND_INVSRCALPHA, D3DBLENDOP_ADD));
  AddBlendMode(MakeBlendMode(true, false, D3DCMP_ALWAYS, true, D3DBLEND_SRCALPHA, D3DBLEND_ONE, D3DBLENDOP_ADD));
  AddBlendMode(MakeBlendMode(true, false, D3DCMP_ALWAYS, true, D3DBLEND_SRCALPHA, D3DBLEND_INVSRCALPHA, D3DBLENDOP_ADD));
  AddBlendMode(MakeBlendMode(true, false, D3DCMP_ALWAYS, true, D3DBLEND_ZERO, D3DBLEND_INVSRCCOLOR, D3DBLENDOP_ADD));
  AddBlendMode(MakeBlendMode(true, false, D3DCMP_ALWAYS, true, D3DBLEND_ZERO, D3DBLEND_SRCCOLOR, D3DBLENDOP_ADD));
  AddBlendMode(MakeBlendMode(false, true, D3DCMP_GREATER, false, D3DBLEND_SRCALPHA, D3DBLEND_INVSRCALPHA, D3DBLENDOP_ADD));

  Camera = nullptr;
  SortTranslucent = true;
  // Full screen, the picture is the whole back buffer, whatever the owner's client
  // area says; in a window the client area is what shows.
  const bool FullScreen = Quoxa->Device && !Quoxa->Windowed;
  const int32_t W = FullScreen ? int32_t(Quoxa->BackBufferWidth) : Quoxa->DeviceWindow->GetClientWidth();
  const int32_t H = FullScreen ? int32_t(Quoxa->BackBufferHeight) : Quoxa->DeviceWindow->GetClientHeight();
  SetViewport(0, 0, W, H);
  SetProjection(KXDefaultFieldOfView, static_cast<float>(static_cast<long double>(H) / W), KXDefaultNearZ,
                KXDefaultFarZ);
  CheckCaps();
}

TKXScene::~TKXScene() {
  RunWithoutEscape([this] { Quoxa->UnregisterResource(ResourceID); });
  StateRestorer.reset();
  TranslucentQueue.reset();
  OpaqueQueue.reset();
  Queue2D.reset();
}

void TKXScene::Render(TKXFrame* Root) {
  IDirect3DDevice9* Device = Quoxa->Device.Get();
  const TMatrix4 View = Camera ? FrameViewMatrix(*Camera) : IdentityMatrix;
  Device->SetTransform(D3DTS_VIEW, AsD3D(View));
  if (Root) WalkFrame(Root, Root->Parent ? FrameWorldMatrix(*Root->Parent) : IdentityMatrix);

  OpaqueQueue->Render(false, View, Viewport);
  TranslucentQueue->Render(SortTranslucent, View, Viewport);
  // 2-D sprites always pass the depth test and are drawn in the order added.
  Device->SetRenderState(D3DRS_ZENABLE, D3DZB_FALSE);
  Device->SetRenderState(D3DRS_ZWRITEENABLE, FALSE);
  Device->SetRenderState(D3DRS_ZFUNC, D3DCMP_ALWAYS);
  Queue2D->Render(false, View, Viewport);
  Device->SetRenderState(D3DRS_ZENABLE, D3DZB_TRUE);
  Device->SetRenderState(D3DRS_ZWRITEENABLE, TRUE);
  Device->SetRenderState(D3DRS_ZFUNC, D3DCMP_LESSEQUAL);
  Device->SetTexture(0, nullptr);
}

void TKXScene::Clear(DWORD Flags, D3DCOLOR Color, float Z, DWORD Stencil) {
  Quoxa->Device->Clear(0, nullptr, Flags, Color, Z, Stencil);
}

void TKXScene::SetProjection(float FieldOfView, float Aspect, float NearZ, float FarZ) {
  const long double F = FieldOfView, A = Aspect, N = NearZ, R = FarZ;
  const long double Q = R / (R - N);
  const long double Cot = std::cos(F / 2) / std::sin(F / 2);
  const long double XScale = A * Cot;
  const long double YScale = Cot;
  // Left-handed perspective for row vectors.
  Projection = IdentityMatrix;
  Projection.M[0][0] = static_cast<float>(XScale);
  Projection.M[1][1] = static_cast<float>(YScale);
  Projection.M[2][2] = static_cast<float>(Q);
  Projection.M[2][3] = 1.0f;
  Projection.M[3][2] = static_cast<float>(-Q * N);
  Projection.M[3][3] = 0.0f;
  Quoxa->Device->SetTransform(D3DTS_PROJECTION, AsD3D(Projection));
  this->FarZ = FarZ;
  this->NearZ = NearZ;
  this->FieldOfView = FieldOfView;
  HalfFovX = static_cast<float>(std::atan(1 / XScale));
  this->Aspect = Aspect;
}

void TKXScene::SetViewport(int32_t Left, int32_t Top, int32_t Right, int32_t Bottom) {
  Viewport.X = static_cast<DWORD>(Left);
  Viewport.Y = static_cast<DWORD>(Top);
  Viewport.Width = static_cast<DWORD>(Right - Left);
  Viewport.Height = static_cast<DWORD>(Bottom - Top);
  Viewport.MinZ = 0.0f;
  Viewport.MaxZ = 1.0f;
  const long double HalfWidth = static_cast<long double>(Viewport.Width) / 2;
  const long double HalfHeight = static_cast<long double>(Viewport.Height) / 2;
  ScreenMatrix = IdentityMatrix;
  ScreenMatrix.M[0][0] = static_cast<float>(HalfWidth);
  ScreenMatrix.M[1][1] = static_cast<float>(-HalfHeight);
  ScreenMatrix.M[2][2] = Viewport.MaxZ - Viewport.MinZ;
  ScreenMatrix.M[3][0] = static_cast<float>(Viewport.X + HalfWidth);
  ScreenMatrix.M[3][1] = static_cast<float>(Viewport.Y + HalfHeight);
  ScreenMatrix.M[3][2] = Viewport.MinZ;
  Quoxa->Device->SetViewport(&Viewport);
}

void TKXScene::RestoreState() {
  Quoxa->Device->SetViewport(&Viewport);
  Quoxa->Device->SetTransform(D3DTS_PROJECTION, AsD3D(Projection));
  CheckCaps();
}

void TKXScene::AddSprite(const TVector2& Pos, const TKXSpriteQuad& Vertices, TGXTexture* Texture,
                         int32_t BlendMode, bool LinearFilter, bool Is2D, float Z) {
  const TKXBlendMode* Mode = BlendModeAt(BlendMode);
  if (!Mode) return;
  TKXRenderingQueue* Queue;
  TVector3 Position;
  if (Is2D) {
    Position = MakeVector3(Pos.X, Pos.Y, 0);
    Queue = Queue2D.get();
  } else {
    Position = MakeVector3(Pos.X, Pos.Y, Z);
    Queue = Mode->Sorted ? TranslucentQueue.get() : OpaqueQueue.get();
  }
  Queue->AddSprite(LinearFilter, BlendMode, Position, Texture, Vertices);
}

int32_t TKXScene::AddBlendMode(const TKXBlendMode& Mode) {
  BlendModes.push_back(Mode);
  return static_cast<int32_t>(BlendModes.size()) - 1;
}

const TKXBlendMode* TKXScene::BlendModeAt(int32_t Index) const {
  if (Index < 0 || static_cast<size_t>(Index) >= BlendModes.size()) return nullptr;
  return &BlendModes[Index];
}

bool TKXScene::CheckCaps() {
  // A failed query leaves the caps empty: no blend operations.
  D3DCAPS9 Caps{};
  Quoxa->Direct3D->GetDeviceCaps(Quoxa->Adapter, Quoxa->DeviceType, &Caps);
  BlendOpSupported = (Caps.PrimitiveMiscCaps & KXBlendOpCap) != 0;
  return BlendOpSupported;
}

bool TKXScene::IsSphereVisible(const TMatrix4& Matrix, const TVector4& Sphere, float FarZ) {
  const long double R = Sphere.W;
  if (!(R > 0)) return false;
  const TMatrix4 View = Camera ? FrameViewMatrix(*Camera) : IdentityMatrix;
  const TVector3 C = TransformPoint(MakeVector3(Sphere.X, Sphere.Y, Sphere.Z), MultiplyMatrix(Matrix, View));
  if (C.Z < -R || C.Z > FarZ + R) return false;
  // The top and bottom planes lie at half the vertical field of view, the left
  // and right ones at half the horizontal field, which is wider on a screen
  // wider than high.
  const long double HalfY = static_cast<long double>(FieldOfView) / 2;
  const long double HalfX = HalfFovX;
  const long double SinY = std::sin(HalfY), CosY = std::cos(HalfY);
  const long double SinX = std::sin(HalfX), CosX = std::cos(HalfX);
  const long double X = C.X, Y = C.Y, Z = C.Z;
  if (X * CosX + Z * SinX < -R) return false;
  if (-X * CosX + Z * SinX < -R) return false;
  if (-Y * CosY + Z * SinY < -R) return false;
  if (Y * CosY + Z * SinY < -R) return false;
  return true;
}

bool TKXScene::QueueItem(TKXFrame* Frame) {
  // A frame naming a blend mode outside the table is not drawn.
  const TKXBlendMode* Mode = BlendModeAt(Frame->BlendMode);
  if (!Mode) return false;
  (Mode->Sorted ? TranslucentQueue : OpaqueQueue)->AddItem(Frame);
  return true;
}

bool TKXScene::VisitFrame(TKXFrame* Frame, const TMatrix4& ParentWorld) {
  Frame->Queued = false;
  Frame->WorldValid = false;

  uint8_t Visibility = Frame->CullMode;
  if (Frame->OnCull) {
    Frame->OnCull(Frame, this, Quoxa, Visibility);
  } else if (Visibility != kxcHide && Frame->SphereCull &&
             !IsSphereVisible(MultiplyMatrix(Frame->Local, ParentWorld), Frame->BoundingSphere, FarZ)) {
    Visibility = kxcHide;
  }
  if (Visibility == kxcHide) return false;
  // Leaves with nothing to draw return before any matrix is formed.
  if (Frame->Children.empty() && ((!Frame->Mesh && !Frame->OnDraw) || Visibility == kxcShowChildren)) return false;

  Frame->World = Frame->IsIdentity ? ParentWorld : MultiplyMatrix(Frame->Local, ParentWorld);
  SetRenderMatrix(*Frame);

  bool Drawn = false;
  if (Visibility == kxcShow) {
    if (Frame->Mesh && !Frame->OnCull) {
      if (IsSphereVisible(Frame->World, Frame->Mesh->Sphere, FarZ)) Drawn = QueueItem(Frame);
      Frame->Queued = true;
    } else if (Frame->OnDraw) {
      if (Frame->Mesh || Frame->OnDepth) Drawn = QueueItem(Frame);
      Frame->Queued = true;
    }
  }
  return Drawn || !Frame->Children.empty();
}

void TKXScene::WalkFrame(TKXFrame* Root, const TMatrix4& RootParentWorld) {
  // Depth first, each frame before its children, as a recursion would go, but on
  // a stack of our own: a tree of any depth is walked to its leaves. A frame
  // counts as walked once a visit has drawn it or entered its children; met
  // again (a loop, or a frame linked under several parents) it is passed over,
  // so a loop ends and nothing is drawn twice. A frame that one parent culls is
  // still visited under the next, and drawn under the first that shows it.
  struct TStep {
    TKXFrame* Frame;
    size_t NextChild;
  };
  std::vector<TStep> Path;
  std::unordered_set<const TKXFrame*> Walked;
  auto Visit = [&](TKXFrame* Frame, const TMatrix4& ParentWorld) {
    if (VisitFrame(Frame, ParentWorld)) {
      Walked.insert(Frame);
      Path.push_back({Frame, 0});
    }
  };
  Visit(Root, RootParentWorld);
  while (!Path.empty()) {
    TKXFrame* Parent = Path.back().Frame;
    // The list is read afresh on every step: a cull handler may grow it.
    if (Path.back().NextChild >= Parent->Children.size()) {
      Path.pop_back();
      continue;
    }
    TKXFrame* Child = Parent->Children[Path.back().NextChild++];
    // The offset is the frame's own; children build on World.
    if (!Walked.count(Child)) Visit(Child, Parent->World);
  }
}
