// A texture's level 0 as the target of text drawing: its image size, its
// surface description from Direct3D, and locks through the texture itself (so
// that failures go through the texture's own error check).
#pragma once
#include "scene/KXTextTarget.h"

class TGXTexture;

class TKXTextureTarget : public TKXTextTarget {
 public:
  explicit TKXTextureTarget(TGXTexture& Texture) : Texture(Texture) {}
  uint32_t ImageWidth() const override;
  uint32_t ImageHeight() const override;
  bool GetSurfaceDesc(TKXSurfaceDesc& Desc) override;
  bool LockRect(const TGXRect& Rect, TGXLockedArea& Area) override;
  void UnlockRect() override;

 private:
  TGXTexture& Texture;
};
