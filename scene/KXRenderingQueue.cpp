/*
 * Entries are appended by AddSprite and AddItem into arrays that only grow, and Render consumes
 * them all in one pass. Render resets the per-pass Draw record, forms the view, projection and
 * screen product, and forces a known set of device states. It then either walks the lists in order
 * or lets SortAndDraw pack depth keys for SortByDepth and draw in the resulting order. Every entry
 * goes through ApplyEntryStates and ChooseFilter, which compare against Draw and touch the device
 * only on a change. Sampler filters changed for quads are put back before each frame item and at
 * the end of the pass.
 */
#include "scene/KXRenderingQueue.h"

#include <cmath>
#include <cstring>

#include "graphics/GXQuoxa.h"
#include "graphics/GXTexture.h"
#include "scene/KXDepthSort.h"
#include "scene/KXFrame.h"
#include "scene/KXMesh.h"
#include "scene/KXScene.h"

namespace {
// Pre-transformed vertices with a diffuse and a specular colour and one set of
// texture coordinates: 32 bytes each.
constexpr DWORD KXQuadFVF = D3DFVF_XYZRHW | D3DFVF_DIFFUSE | D3DFVF_SPECULAR | D3DFVF_TEX1;
// Slots per list at construction; each list doubles when an add finds it full.
constexpr int32_t KXInitialCapacity = 32;
// Every screen-space sprite vertex gets this fixed RHW, since sprites are not divided by depth.
constexpr float KXSpriteRHW = 0.5f;

// The reinterpret casts of TMatrix4 to D3DMATRIX below depend on this.
static_assert(sizeof(TMatrix4) == sizeof(D3DMATRIX), "matrices go to the device unchanged");

// A null texture yields null, which unbinds stage 0.
IDirect3DBaseTexture9* DeviceTextureOf(TGXTexture* Texture) {
  return Texture ? Texture->D3DTexture.Get() : nullptr;
}
}  // namespace

TKXRenderingQueue::TKXRenderingQueue(TGXQuoxa* Quoxa, TKXScene* Scene) : Quoxa(Quoxa), Scene(Scene) {
  SetCapacities(KXInitialCapacity, KXInitialCapacity, KXInitialCapacity);
}

// Resizing keeps the entries already held, so growing in the middle of a frame loses nothing;
// Order and Keys must hold every entry of all three lists at once for SortAndDraw.
void TKXRenderingQueue::SetCapacities(int32_t ItemSlots, int32_t BillboardSlots, int32_t SpriteSlots) {
  ItemCapacity = ItemSlots;
  BillboardCapacity = BillboardSlots;
  SpriteCapacity = SpriteSlots;
  Items.resize(ItemCapacity);
  Billboards.resize(BillboardCapacity);
  Sprites.resize(SpriteCapacity);
  const size_t Total = static_cast<size_t>(ItemCapacity) + BillboardCapacity + SpriteCapacity;
  Order.resize(Total);
  Keys.resize(Total);
}

void TKXRenderingQueue::AddSprite(bool LinearFilter, int32_t BlendMode, const TVector3& Position,
                                  TGXTexture* Texture, const TKXSpriteQuad& Vertices) {
  // Doubling keeps adds amortised constant; for example, the 33rd sprite grows the list from 32 to
  // 64 slots.
  if (SpriteCount == SpriteCapacity) SetCapacities(ItemCapacity, BillboardCapacity, SpriteCapacity * 2);
  TKXSpriteEntry& Entry = Sprites[SpriteCount++];
  Entry.LinearFilter = LinearFilter;
  Entry.BlendMode = BlendMode;
  Entry.Texture = Texture;
  Entry.Position = Position;
  // The quad is copied by value, so the caller's vertices need not outlive this call.
  std::memcpy(Entry.Vertices, Vertices, sizeof Entry.Vertices);
}

// Only the pointer is kept: the frame must stay alive until the next Render.
void TKXRenderingQueue::AddItem(TKXFrame* Item) {
  if (ItemCount == ItemCapacity) SetCapacities(ItemCapacity * 2, BillboardCapacity, SpriteCapacity);
  Items[ItemCount++] = Item;
}

void TKXRenderingQueue::Render(bool Sort, const TMatrix4& View, const D3DVIEWPORT9& Viewport) {
  IDirect3DDevice9* Device = Quoxa->Device.Get();
  // A fresh record forgets every cached state, so nothing from the previous pass is trusted.
  Draw = TDrawState();
  Draw.Device = Device;

  // If the device does not report a projection, the identity is used instead.
  TMatrix4 Projection = IdentityMatrix;
  Device->GetTransform(D3DTS_PROJECTION, reinterpret_cast<D3DMATRIX*>(&Projection));
  // Combined once per pass; ItemKey and BillboardMatrix build on it.
  Draw.ViewProjectionScreen = MultiplyMatrix(MultiplyMatrix(View, Projection), Scene->ScreenMatrix);
  // Scaled billboards size their corners in units of half the viewport width.
  Draw.HalfViewportWidth = static_cast<float>(Viewport.Width) / 2;

  // Matches Draw.Texture, which starts out null.
  Device->SetTexture(0, nullptr);

  // Every pass starts from these states whatever the device holds; the current
  // blend mode is taken as 0 because these states are what mode 0 sets.
  Device->SetRenderState(D3DRS_SPECULARENABLE, Draw.Specular = TRUE);
  Device->SetRenderState(D3DRS_LIGHTING, Draw.Lighting = TRUE);
  Device->SetRenderState(D3DRS_FILLMODE, Draw.FillMode = D3DFILL_SOLID);
  Device->SetRenderState(D3DRS_WRAP0, Draw.Wrap0 = 0);
  Device->SetRenderState(D3DRS_ALPHABLENDENABLE, FALSE);
  // An alpha-tested mode of an earlier pass must not reach into this one.
  Device->SetRenderState(D3DRS_ALPHATESTENABLE, Draw.AlphaTest = FALSE);
  Device->SetRenderState(D3DRS_ZENABLE, D3DZB_TRUE);
  Device->SetRenderState(D3DRS_ZWRITEENABLE, TRUE);

  Device->SetTextureStageState(0, D3DTSS_COLORARG1, D3DTA_TEXTURE);
  Device->SetTextureStageState(0, D3DTSS_COLORARG2, D3DTA_DIFFUSE);
  Device->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_MODULATE);
  Device->SetTextureStageState(0, D3DTSS_ALPHAARG1, D3DTA_TEXTURE);
  Device->SetTextureStageState(0, D3DTSS_ALPHAARG2, D3DTA_DIFFUSE);
  Device->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_MODULATE);

  if (Sort) {
    SortAndDraw();
  } else {
    for (int32_t k = 0; k < ItemCount; ++k) DrawItem(Items[k]);
    for (int32_t k = 0; k < BillboardCount; ++k) DrawBillboard(Billboards[k], false);
    for (int32_t k = 0; k < SpriteCount; ++k) DrawSprite(Sprites[k]);
  }

  // Filters changed by the last quads are restored, and the counts are cleared while the
  // capacities stay.
  if (!Draw.FiltersUntouched) PutFiltersBack();
  ItemCount = 0;
  BillboardCount = 0;
  SpriteCount = 0;
}

void TKXRenderingQueue::SortAndDraw() {
  // Every item takes part in the sort; its slot number is its own index.
  for (int32_t j = 0; j < ItemCount; ++j) {
    Order[j] = j;
    Keys[j] = ItemKey(Items[j]);
  }
  SortedBillboardCount = 0;
  for (int32_t k = 0; k < BillboardCount; ++k) {
    TKXBillboard& Billboard = Billboards[k];
    // The position is overwritten with its transformed value, so the draw below passes Transformed
    // and does not transform it a second time.
    Billboard.Position = TransformVector4(Billboard.Position, BillboardMatrix(Billboard.Frame));
    // Only billboards with positive W, in front of the camera, are sorted and drawn; the others
    // are skipped.
    if (Billboard.Position.W > 0) {
      const int32_t At = ItemCount + SortedBillboardCount++;
      Keys[At] = Billboard.Position.W;
      // Order values are offset by the full counts, not the sorted ones, so they map back to list
      // positions; with 3 items and 2 billboards, billboard 1 is stored as 4.
      Order[At] = ItemCount + k;
    }
  }
  SortedSpriteCount = 0;
  for (int32_t l = 0; l < SpriteCount; ++l) {
    // Sprites with negative Z are left out of the sort.
    if (Sprites[l].Position.Z >= 0) {
      const int32_t At = ItemCount + SortedBillboardCount + SortedSpriteCount++;
      Keys[At] = Sprites[l].Position.Z;
      Order[At] = ItemCount + BillboardCount + l;
    }
  }
  // Keys and Order are packed without gaps up to N, the number of entries that take part.
  const int32_t N = ItemCount + SortedBillboardCount + SortedSpriteCount;
  SortByDepth(Keys.data(), Order.data(), 0, N - 1);
  for (int32_t i = 0; i < N; ++i) {
    // The value's range tells which list it indexes: below ItemCount an item, then billboards,
    // then sprites, offset by ItemCount + BillboardCount.
    const int32_t t = Order[i];
    if (t < ItemCount)
      DrawItem(Items[t]);
    else if (t < ItemCount + BillboardCount)
      DrawBillboard(Billboards[t - ItemCount], true);
    else
      DrawSprite(Sprites[t - ItemCount - BillboardCount]);
  }
}

// A depth handler decides the key alone; a frame with no mesh and no handler sorts with key 0.
float TKXRenderingQueue::ItemKey(TKXFrame* Item) {
  if (Item->OnDepth) {
    float Key = 0;
    Item->OnDepth(Item, Scene, Quoxa, Key);
    return Key;
  }
  if (!Item->Mesh) return 0;
  const TMatrix4 M = MultiplyMatrix(Item->RenderMatrix, Draw.ViewProjectionScreen);
  // The view-space depth of a point: the W of its transform.
  auto Depth = [&M](const TVector3& P) -> long double { return TransformVector4(Vector3To4(P), M).W; };
  const TKXMesh& Mesh = *Item->Mesh;
  const TVector3 Centre = MakeVector3(Mesh.Sphere.X, Mesh.Sphere.Y, Mesh.Sphere.Z);
  // For example, with a centre depth of 10 and box corner depths of 14 and 8, the far side gives
  // 10 + 3 = 13 and the near side 7; an unknown mode gives 0.
  switch (Item->DepthMode) {
    case kxdCentre:
      return static_cast<float>(Depth(Centre));
    case kxdFarSide:
      return static_cast<float>(Depth(Centre) + std::fabs(Depth(Mesh.BoxMax) - Depth(Mesh.BoxMin)) / 2);
    case kxdNearSide:
      return static_cast<float>(Depth(Centre) - std::fabs(Depth(Mesh.BoxMax) - Depth(Mesh.BoxMin)) / 2);
    default:
      return 0;
  }
}

const TMatrix4& TKXRenderingQueue::BillboardMatrix(TKXFrame* Frame) {
  // Billboards sharing a frame one after another reuse one product.
  if (!Draw.HaveBillboardMatrix || Frame != Draw.BillboardFrame) {
    // Without a frame the position is taken to be in world space already.
    if (!Frame) {
      Draw.BillboardMatrix = Draw.ViewProjectionScreen;
    } else {
      // Brings the frame's World up to date first, since a scene visit marks it as not valid.
      if (!Frame->WorldValid) UpdateFrameChain(*Frame);
      Draw.BillboardMatrix = MultiplyMatrix(Frame->World, Draw.ViewProjectionScreen);
    }
    Draw.BillboardFrame = Frame;
    Draw.HaveBillboardMatrix = true;
  }
  return Draw.BillboardMatrix;
}

void TKXRenderingQueue::DrawItem(TKXFrame* Item) {
  // Frame items draw with the filters that were in force before the pass, so filters changed by
  // quads are restored first.
  if (!Draw.FiltersUntouched) {
    PutFiltersBack();
    Draw.FiltersUntouched = true;
  }
  ApplyEntryStates(Item->BlendMode, Item->Texture, Item->Specular, Item->Lighting, Item->Wrap0,
                   Item->FillMode);
  // RenderMatrix is the frame's world transform, set before the item was queued.
  Draw.Device->SetTransform(D3DTS_WORLD, reinterpret_cast<const D3DMATRIX*>(&Item->RenderMatrix));
  Draw.Device->SetMaterial(&Item->Material);
  if (Item->OnDraw) {
    Item->OnDraw(Item, Scene, Quoxa);
    // The handler may have bound a texture of its own.
    Draw.Device->SetTexture(0, DeviceTextureOf(Draw.Texture));
  } else if (Item->Mesh) {
    DrawMesh(*Item->Mesh);
  }
}

void TKXRenderingQueue::DrawBillboard(const TKXBillboard& Billboard, bool Transformed) {
  ChooseFilter(Billboard.LinearFilter);
  ApplyEntryStates(Billboard.BlendMode, Billboard.Texture, false, false, 0, D3DFILL_SOLID);
  // Untransformed positions go through the cached per-frame matrix here, in list order.
  const TVector4 P =
      Transformed ? Billboard.Position : TransformVector4(Billboard.Position, BillboardMatrix(Billboard.Frame));
  if (P.W > 0) {
    TVector4 Q{};
    // Q holds the divided position, with Q.W the reciprocal of the depth W.
    ProjectVector4(P, Q);
    for (int k = 0; k < 4; ++k) {
      const TKXSpriteVertex& V = Billboard.Vertices[k];
      auto& Out = Draw.Vertices[k];
      // Scaled corners shrink with distance; with W = 4, half width 400 and V.X = 0.5, the offset
      // is 0.5 x 400 x 0.25 = 50 pixels; unscaled offsets are plain pixels.
      if (Billboard.Scaled) {
        Out.X = static_cast<float>(Q.X + static_cast<long double>(V.X) * Draw.HalfViewportWidth * Q.W);
        Out.Y = static_cast<float>(Q.Y + static_cast<long double>(V.Y) * Draw.HalfViewportWidth * Q.W);
      } else {
        Out.X = Q.X + V.X;
        Out.Y = Q.Y + V.Y;
      }
      Out.Z = Q.Z;
      Out.RHW = Q.W;
      Out.Diffuse = V.Color;
      Out.Specular = 0;
      Out.U = V.U;
      Out.V = V.V;
    }
    DrawQuad();
  }
  // The frame's BillboardFlag is cleared whether or not the quad was drawn.
  if (Billboard.Frame) Billboard.Frame->BillboardFlag = 0;
}

void TKXRenderingQueue::DrawSprite(const TKXSpriteEntry& Sprite) {
  ChooseFilter(Sprite.LinearFilter);
  ApplyEntryStates(Sprite.BlendMode, Sprite.Texture, false, false, 0, D3DFILL_SOLID);
  // States are applied before this test, so a skipped sprite may still change them.
  if (Sprite.Position.Z < 0) return;
  for (int k = 0; k < 4; ++k) {
    const TKXSpriteVertex& V = Sprite.Vertices[k];
    auto& Out = Draw.Vertices[k];
    Out.X = Sprite.Position.X + V.X;
    Out.Y = Sprite.Position.Y + V.Y;
    Out.Z = Sprite.Position.Z;
    Out.RHW = KXSpriteRHW;
    Out.Diffuse = V.Color;
    Out.Specular = 0;
    Out.U = V.U;
    Out.V = V.V;
  }
  DrawQuad();
}

// Four vertices as a strip make two triangles, 0-1-2 and 1-2-3.
void TKXRenderingQueue::DrawQuad() {
  static_assert(sizeof Draw.Vertices[0] == 32, "the device reads 32-byte vertices");
  // Set for every quad, because DrawMesh sets each mesh's own vertex format in between.
  Draw.Device->SetFVF(KXQuadFVF);
  Draw.Device->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2, Draw.Vertices, sizeof Draw.Vertices[0]);
}

// Each state is compared with its copy in Draw, so runs of entries that share states cost no
// device calls.
void TKXRenderingQueue::ApplyEntryStates(int32_t BlendMode, TGXTexture* Texture, bool Specular,
                                         bool Lighting, uint32_t Wrap0, uint32_t FillMode) {
  ApplyBlendMode(BlendMode);
  if (Texture != Draw.Texture) {
    Draw.Device->SetTexture(0, DeviceTextureOf(Texture));
    Draw.Texture = Texture;
  }
  SetRenderStateIfChanged(D3DRS_SPECULARENABLE, Specular, Draw.Specular);
  SetRenderStateIfChanged(D3DRS_LIGHTING, Lighting, Draw.Lighting);
  SetRenderStateIfChanged(D3DRS_WRAP0, Wrap0, Draw.Wrap0);
  SetRenderStateIfChanged(D3DRS_FILLMODE, FillMode, Draw.FillMode);
}

// Current is the cached copy in Draw; it is updated only when the device is written.
void TKXRenderingQueue::SetRenderStateIfChanged(D3DRENDERSTATETYPE State, DWORD Value, DWORD& Current) {
  if (Value == Current) return;
  Draw.Device->SetRenderState(State, Value);
  Current = Value;
}

void TKXRenderingQueue::ApplyBlendMode(int32_t Index) {
  // Draw.BlendMode starts at 0, so mode 0 is never applied at first; Render's initial states stand
  // in for it.
  if (Index == Draw.BlendMode) return;
  // An index outside the table leaves the current mode in force.
  const TKXBlendMode* Mode = Scene->BlendModeAt(Index);
  // Draw.BlendMode is not updated here, so a bad index is looked up again on every call.
  if (!Mode) return;
  IDirect3DDevice9* Device = Draw.Device;
  // Blended modes stop depth writes, so translucent surfaces do not hide what is drawn behind
  // them.
  if (Mode->AlphaBlend) {
    Device->SetRenderState(D3DRS_ALPHABLENDENABLE, TRUE);
    Device->SetRenderState(D3DRS_ZWRITEENABLE, FALSE);
    Device->SetRenderState(D3DRS_SRCBLEND, Mode->SrcBlend);
    Device->SetRenderState(D3DRS_DESTBLEND, Mode->DestBlend);
    // The blend operation is set only when the device caps allow it; otherwise the device's
    // current operation stays in effect.
    if (Scene->BlendOpSupported) Device->SetRenderState(D3DRS_BLENDOP, Mode->BlendOp);
  } else {
    Device->SetRenderState(D3DRS_ALPHABLENDENABLE, FALSE);
    Device->SetRenderState(D3DRS_ZWRITEENABLE, TRUE);
  }
  if (Mode->AlphaTest) {
    Device->SetRenderState(D3DRS_ALPHATESTENABLE, Draw.AlphaTest = TRUE);
    Device->SetRenderState(D3DRS_ALPHAFUNC, Mode->AlphaFunc);
  } else if (Draw.AlphaTest) {
    // Texels of alpha 0 would be lost to a mode that does not test.
    Device->SetRenderState(D3DRS_ALPHATESTENABLE, Draw.AlphaTest = FALSE);
  }
  Draw.BlendMode = Index;
}

void TKXRenderingQueue::ChooseFilter(bool LinearFilter) {
  if (Draw.FiltersUntouched) {
    // The filters in force before the pass are read once and put back at its end.
    Draw.Device->GetSamplerState(0, D3DSAMP_MAGFILTER, &Draw.SavedMagFilter);
    Draw.Device->GetSamplerState(0, D3DSAMP_MINFILTER, &Draw.SavedMinFilter);
    Draw.FiltersUntouched = false;
  } else if (LinearFilter == Draw.LinearFilter) {
    return;
  }
  const DWORD Filter = LinearFilter ? D3DTEXF_LINEAR : D3DTEXF_POINT;
  Draw.Device->SetSamplerState(0, D3DSAMP_MAGFILTER, Filter);
  Draw.Device->SetSamplerState(0, D3DSAMP_MINFILTER, Filter);
  Draw.LinearFilter = LinearFilter;
}

// Draw.FiltersUntouched is not changed here; callers reset it themselves when the pass goes on.
void TKXRenderingQueue::PutFiltersBack() {
  Draw.Device->SetSamplerState(0, D3DSAMP_MAGFILTER, Draw.SavedMagFilter);
  Draw.Device->SetSamplerState(0, D3DSAMP_MINFILTER, Draw.SavedMinFilter);
}
