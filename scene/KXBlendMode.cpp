/*
 * Builds one blend-mode entry by aggregate initialisation in TKXBlendMode's member order, storing
 * each argument unchanged.
 */
#include "scene/KXBlendMode.h"

TKXBlendMode MakeBlendMode(bool Sorted, bool AlphaTest, uint32_t AlphaFunc, bool AlphaBlend,
                           uint32_t SrcBlend, uint32_t DestBlend, uint32_t BlendOp) {
  return TKXBlendMode{Sorted, AlphaTest, AlphaFunc, AlphaBlend, SrcBlend, DestBlend, BlendOp};
}
