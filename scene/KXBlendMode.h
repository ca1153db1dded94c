// One entry of the scene's blend-mode table. Drawings name a mode by its index;
// the rendering queue turns it into device render states. The comparison and
// blend values are Direct3D's numbers (D3DCMP, D3DBLEND, D3DBLENDOP), kept as
// plain integers so this record needs no platform header.
#pragma once
#include <cstdint>

struct TKXBlendMode {
  bool Sorted;  // non-2-D drawings of this mode go to the back-to-front queue
  bool AlphaTest;
  uint32_t AlphaFunc;
  bool AlphaBlend;
  uint32_t SrcBlend;
  uint32_t DestBlend;
  uint32_t BlendOp;  // applied only where the device supports blend operations
};

TKXBlendMode MakeBlendMode(bool Sorted, bool AlphaTest, uint32_t AlphaFunc, bool AlphaBlend,
                           uint32_t SrcBlend, uint32_t DestBlend, uint32_t BlendOp);
