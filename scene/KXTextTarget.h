// What text drawing needs of a texture: its image size, the size and format of
// its level-0 surface, and a lock of one rectangle of that surface. The
// texture glue supplies it in the program; tests supply a block of memory.
#pragma once
#include <cstdint>

#include "graphics/GXTypes.h"

struct TKXSurfaceDesc {
  uint32_t Width = 0, Height = 0;
  TGXFormat Format = GXFMT_UNKNOWN;
};

class TKXTextTarget {
 public:
  virtual ~TKXTextTarget() = default;
  // The image size the texture was sized to (0 x 0 before its first sizing).
  virtual uint32_t ImageWidth() const = 0;
  virtual uint32_t ImageHeight() const = 0;
  // False when there is no surface to write into.
  virtual bool GetSurfaceDesc(TKXSurfaceDesc& Desc) = 0;
  // False when nothing was locked; then UnlockRect is not called.
  virtual bool LockRect(const TGXRect& Rect, TGXLockedArea& Area) = 0;
  virtual void UnlockRect() = 0;
};
