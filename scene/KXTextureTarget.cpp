#include "scene/KXTextureTarget.h"

#include "graphics/GXTexture.h"

uint32_t TKXTextureTarget::ImageWidth() const { return Texture.Width; }

uint32_t TKXTextureTarget::ImageHeight() const { return Texture.Height; }

// The surface as Direct3D describes it: a texture whose surface is released at
// the moment has none, and gets nothing written.
bool TKXTextureTarget::GetSurfaceDesc(TKXSurfaceDesc& Desc) {
  if (!Texture.D3DTexture) return false;
  D3DSURFACE_DESC d{};
  if (FAILED(Texture.D3DTexture->GetLevelDesc(0, &d))) return false;
  Desc.Width = d.Width;
  Desc.Height = d.Height;
  Desc.Format = TGXFormat(d.Format);
  return true;
}

bool TKXTextureTarget::LockRect(const TGXRect& Rect, TGXLockedArea& Area) {
  D3DLOCKED_RECT locked{};
  if (!Texture.LockRect(0, Rect, 0, locked)) return false;
  if (!locked.pBits) {
    Texture.UnlockRect();
    return false;
  }
  Area.Pitch = locked.Pitch;
  Area.Bits = locked.pBits;
  return true;
}

void TKXTextureTarget::UnlockRect() { Texture.UnlockRect(); }
