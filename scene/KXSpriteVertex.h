// One corner of a screen-space sprite quad, as callers build it before handing
// the quad to the scene. Four corners in triangle-strip order (top-left,
// top-right, bottom-left, bottom-right) make one sprite. Plain data.
#pragma once
#include "graphics/GXTypes.h"

struct TKXSpriteVertex {
  float X;  // screen pixels, relative to the sprite's position
  float Y;
  TGXColor Color;  // modulates the texture
  float U;
  float V;
};

// A sprite is always exactly four corners; taking them as a fixed array means a
// short array cannot reach the queue.
using TKXSpriteQuad = TKXSpriteVertex[4];

TKXSpriteVertex MakeSpriteVertex(TGXColor Color, float X, float Y, float U, float V);
