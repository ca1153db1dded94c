/*
 * Builds one sprite corner from a colour, a screen offset and texture coordinates.
 */
#include "scene/KXSpriteVertex.h"

TKXSpriteVertex MakeSpriteVertex(TGXColor Color, float X, float Y, float U, float V) {
  return TKXSpriteVertex{X, Y, Color, U, V};
}
