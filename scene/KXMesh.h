// An indexed triangle list of the scene's 3-D road, drawn with the device's
// current states in as few calls as its per-call limit allows. How a mesh's
// buffers come to exist is the creator's affair; the mesh owns them and draws them.
#pragma once
#include <d3d9.h>

#include <cstdint>

#include "graphics/GXComRef.h"
#include "scene/KXMath.h"

class TGXQuoxa;

struct TKXVertexBuffer {
  TGXComRef<IDirect3DVertexBuffer9> Buffer;
  uint32_t Stride = 0;                       // bytes per vertex
  uint32_t VertexCount = 0;
  uint32_t FVF = 0;  // flexible vertex format code
};

struct TKXIndexBuffer {
  TGXComRef<IDirect3DIndexBuffer9> Buffer;
  uint32_t IndexCount = 0;
};

struct TKXMesh {
  TGXQuoxa* Quoxa = nullptr;
  TKXVertexBuffer VertexBuffer;
  TKXIndexBuffer IndexBuffer;
  TVector3 BoxMin{};  // two opposite corners of the bounding box
  TVector3 BoxMax{};
  TVector4 Sphere{};  // bounding sphere: centre X, Y, Z and radius W
  uint32_t MaxPrimitives = 1;  // most triangles drawn by one call; at least 1
};

// A mesh whose MaxPrimitives is 0 could never advance through its indices and
// is not drawn at all.
void DrawMesh(const TKXMesh& Mesh);
