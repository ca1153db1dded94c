// A billboard of a rendering queue: a screen-aligned quad anchored at a 3-D
// point, given in a frame's world or in world space. Stored by value.
#pragma once
#include <cstdint>

#include "scene/KXMath.h"
#include "scene/KXSpriteVertex.h"

class TGXTexture;
struct TKXFrame;

struct TKXBillboard {
  bool Scaled;  // the quad shrinks with distance
  bool LinearFilter;
  int32_t BlendMode;
  TKXFrame* Frame;  // null: Position is in world space
  TVector4 Position;  // W is 1 for a point
  TGXTexture* Texture;
  TKXSpriteVertex Vertices[4];  // offsets from the projected anchor, strip order
};
